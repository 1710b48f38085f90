#pragma once
#include <string>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// A round skill badge whose colour and symbol tell the skill's family ("wz_claw", "wz_heal"...).
// A name it does not know still gets a badge, its colour drawn from the name.
void drawSkillIcon(const Canvas& canvas, const std::string& icon);

}  // namespace artgen
