#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class EngineHost;
}

// The entry points of the fuzz targets. Each takes one input as libFuzzer hands it over and
// answers 0; a fault shows as a crash, a sanitizer report or an abort. The fuzzing build
// (MARROWFEN_LIBFUZZER) makes each one a program's LLVMFuzzerTestOneInput; the replay test calls
// them on every kept input, so a fixed fault stays fixed in the ordinary builds.
namespace fuzz {

int SavedRecordInput(const uint8_t* data, size_t size);
int MasterTablesInput(const uint8_t* data, size_t size);
int SceneFileInput(const uint8_t* data, size_t size);
int DriverRequestInput(const uint8_t* data, size_t size);
int BannerListInput(const uint8_t* data, size_t size);
int QueryEncoderInput(const uint8_t* data, size_t size);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own for files the targets write, removed when the process ends.
const std::filesystem::path& ScratchDir();
void WriteFile(const std::filesystem::path& file, std::string_view text);

// One headless engine with every game type, over the shipped assets and an assets folder of
// the scratch dir (`extraAssets`, searched after them), made on first use and kept for the run.
engine::EngineHost& GameHost();
const std::filesystem::path& ExtraAssets();

// Stops the program the way a sanitizer report would: for a broken promise that is not a
// memory fault (a round trip that loses data, say).
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz

#ifdef MARROWFEN_LIBFUZZER
#define MARROWFEN_FUZZ_ENTRY(function)                                      \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    return function(data, size);                                            \
  }
#else
#define MARROWFEN_FUZZ_ENTRY(function)
#endif
