#pragma once
// Every family of pictures the generator draws beside the insects and the skill badges, by name:
// the generator draws them all and the contact sheets lay each family out on a sheet of its own.
// A new family is one line in art_families.cpp.
#include <string>
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

struct Family {
  std::string name;  // the contact sheet's name
  const std::vector<Picture>* pictures;
};

const std::vector<Family>& pictureFamilies();

}  // namespace artgen
