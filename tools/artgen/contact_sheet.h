#pragma once
#include <filesystem>
#include <vector>

#include "tools/artgen/master_tables.h"

namespace artgen {

// Lays the generated pictures out on labelled sheets in `sheets` (insects by kind, icons and
// sprites, terrain), to look over by eye.
bool writeContactSheets(const std::filesystem::path& generated, const std::filesystem::path& sheets,
                        const std::vector<InsectRow>& insects, const std::vector<SkillRow>& skills);

}  // namespace artgen
