// Every whole resource path the game's code names ("Prefab/boxr", "Audio/keihou",
// "Sprites/icons/coin"...) resolves among the shipped assets and the art and sound made at
// build time, as the running game looks them up. Scenes and templates are checked by
// check-data; a path written in code is met only when its line runs, so a typo there would
// otherwise wait for a player to find it. Paths built from a prefix ("Sprites/kinomi" + kind)
// are left to the tests of the code that builds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;

struct Named {
  std::string path;
  std::string where;  // file:line
};

std::vector<Named> pathsInCode(const fs::path& root) {
  // A literal of a resource family, not followed by '+' (a prefix completed at run time).
  static const std::regex literal(
      R"re("((?:Sprites|Image|Char|Audio|audio|Prefab|btls|MyTwet|Font)/[A-Za-z0-9_/.\-]*[A-Za-z0-9])"(\s*\+)?)re");
  std::vector<Named> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
        if ((*m)[2].matched) continue;
        found.push_back({(*m)[1].str(), fs::relative(entry.path(), root.parent_path()).string() +
                                            ":" + std::to_string(number)});
      }
    }
  }
  return found;
}

// A sprite of a sheet is named by the sheet's path and the sprite's name within it.
bool inSheet(const engine::Resources& resources, const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  static const std::string_view json[] = {".json"};
  auto sheet = resources.find(path.substr(0, slash), json);
  if (!sheet) return false;
  std::ifstream in(*sheet);
  std::stringstream text;
  text << in.rdbuf();
  return text.str().find("\"name\": \"" + path.substr(slash + 1) + "\"") != std::string::npos;
}

TEST(ResourcePathsInCode, EveryWholePathTheCodeNamesResolves) {
  fs::path generated = fs::path(MARROWFEN_BINARY_DIR) / "generated";
  if (!fs::is_directory(generated / "Sprites")) GTEST_SKIP() << "no generated art in this build";
  engine::Resources resources;
  resources.addRoot(fs::path(MARROWFEN_SOURCE_DIR) / "assets");
  resources.addRoot(generated);
  static const std::string_view any[] = {".json", ".png", ".wav", ".ogg", ".ttf", ".otf", ""};
  std::vector<Named> named = pathsInCode(fs::path(MARROWFEN_SOURCE_DIR) / "game");
  ASSERT_FALSE(named.empty()) << "the scan found no resource paths: is the pattern still right?";
  std::set<std::string> missing;
  for (const Named& n : named)
    if (!resources.find(n.path, any) && !inSheet(resources, n.path))
      missing.insert(n.path + " (" + n.where + ")");
  std::string list;
  for (const std::string& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "resource paths in the code that resolve to nothing:" << list;
}

}  // namespace
