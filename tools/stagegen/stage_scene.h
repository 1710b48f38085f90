#pragma once
// A whole battle scene: the shared battle screen over one area's field.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/stagegen/art_sizes.h"
#include "tools/stagegen/scene_json.h"
#include "tools/stagegen/stage_areas.h"

namespace stagegen {

// What is wrong with an area's table entry (points crowded by obstacles, too few or too many
// spawn points, markers off the field); empty when it can be built.
std::vector<std::string> checkArea(const Area& area);

Json stageScene(const Area& area, const ArtSizes& art);

// Writes <out>/scenes/Stage1.json ... Stage11.json, sizing pictures from the art under `art`.
// False, with the reasons in `problems`, when an area is unusable or a file cannot be written.
bool writeStages(const std::filesystem::path& out, const std::filesystem::path& art,
                 std::vector<std::string>& problems);

}  // namespace stagegen
