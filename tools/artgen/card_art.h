#pragma once
#include "tools/artgen/art_canvas.h"

namespace artgen {

// The insect cards' badges: the fighting-type icons of a summary panel (plain, sword, heart,
// shield) and the white life and attack marks of the team editor's leaf slots, for tinting.
const std::vector<Picture>& cardPictures();

}  // namespace artgen
