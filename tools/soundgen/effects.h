#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace soundgen {

struct Clip {
  std::string name;  // written as Audio/<name>.wav
  Sound (*make)(Rng& rng);
};

// Short effects: the named sounds the scenes play and the stock clips scenes hand to their fields.
const std::vector<Clip>& effects();
// Looping music: title, map and every stage.
const std::vector<Clip>& music();

}  // namespace soundgen
