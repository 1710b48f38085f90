// Writes the battle scenes "Stage1" ... "Stage11" into a folder of resources.
//   stagegen OUTPUT_DIR   (pictures are sized from the art already drawn into OUTPUT_DIR)
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/stagegen/stage_areas.h"
#include "tools/stagegen/stage_scene.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: stagegen OUTPUT_DIR\n");
    return argc == 2 ? 0 : 2;
  }
  std::filesystem::path out = argv[1];
  std::vector<std::string> problems;
  if (!stagegen::writeStages(out, out, problems)) {
    for (const std::string& p : problems) std::fprintf(stderr, "stagegen: %s\n", p.c_str());
    return 1;
  }
  std::ofstream(out / "stagegen.stamp") << stagegen::areas().size() << " stages\n";
  std::printf("stagegen: %zu stages into %s\n", stagegen::areas().size(), argv[1]);
  return 0;
}
