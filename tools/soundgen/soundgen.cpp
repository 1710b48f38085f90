// Writes every sound clip the game plays as OUT/Audio/<name>.wav (16-bit PCM, mono, 22050 Hz).
//   soundgen OUT      synthesise all clips into OUT
//   soundgen --list   print the clip names, one a line
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/soundgen/effects.h"

int main(int argc, char** argv) {
  using namespace soundgen;
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto* list : {&effects(), &music()}) {
      for (const Clip& clip : *list) std::printf("%s\n", clip.name.c_str());
    }
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER | --list\n");
    return 2;
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]) / "Audio";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  int written = 0;
  for (const auto* list : {&effects(), &music()}) {
    for (const Clip& clip : *list) {
      Rng rng(hashName(clip.name));
      Sound sound = clip.make(rng);
      auto file = folder / (clip.name + ".wav");
      // Write beside, then rename, so that a reader never sees half a file.
      auto partial = file;
      partial += ".part";
      if (!sound.writeWav(partial) || (std::filesystem::rename(partial, file, ec), ec)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
        return 1;
      }
      ++written;
    }
  }
  std::ofstream(std::filesystem::path(argv[1]) / "soundgen.stamp") << written << " clips\n";
  std::printf("soundgen: %d clips in %s\n", written, folder.c_str());
  return 0;
}
