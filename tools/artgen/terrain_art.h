#pragma once
#include <string>
#include <vector>

#include "tools/artgen/art_canvas.h"

namespace artgen {

// The areas' seamless ground tiles ("btls/ground1".."btls/ground11") and their decorations
// ("btls/deco/<name>").
const std::vector<Picture>& terrainPictures();

// The decorations alone: plants, rocks, water and the like, seen from above at a slant.
const std::vector<Picture>& decorationPictures();
const std::vector<Picture>& plantPictures();  // the plants among them

// A decoration's picture, at "btls/deco/<name>".
inline Picture deco(const std::string& name, int w, int h, void (*draw)(const Canvas&)) {
  return {"btls/deco/" + name, w, h, draw};
}

}  // namespace artgen
