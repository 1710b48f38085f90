/*
 * Gives the fuzz targets a per-process scratch folder, a file writer, one shared engine and a
 * common way to fail. The folder and the engine are function statics made on first use, so the
 * engine starts once and successive inputs share it. The engine keeps its data and its extra
 * assets root inside the scratch folder, which must therefore outlive it.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/runtime/engine_host.h"
#include "game/battle/bMain.h"
#include "game/framework/Base.h"
#include "game/framework/_BGM.h"
#include "game/services/VorlBannerControl.h"
#include "game/types/register_game.h"

namespace fuzz {

namespace {

struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    // Memory-backed where there is such a folder: the targets rewrite their files on every
    // input, and a disk file system flushes a file truncated and written again.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs apart: process 4120 gets marrowfen-fuzz-4120.
    dir = base / ("marrowfen-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  ~Scratch() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

const std::filesystem::path& ScratchDir() { return TheScratch().dir; }

void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A failed open also leaves the stream in a failed state, so this one check covers both.
  if (!out) Fail("cannot write " + file.string());
}

const std::filesystem::path& ExtraAssets() {
  static const std::filesystem::path dir = ScratchDir() / "assets";
  return dir;
}

engine::EngineHost& GameHost() {
  // The lambda runs on the first call only; later calls get the engine as the last input left it,
  // so targets clear what they loaded.
  static std::unique_ptr<engine::EngineHost> host = [] {
    ScratchDir();  // made first, so it is removed after the host is gone
    Base::ResetStatics();
    bMain::ResetStatics();
    VorlBannerControl::ResetStatics();
    _BGM::DontDestroyEnabled = true;
    engine::HostOptions options;
    options.assetsDir = MARROWFEN_SOURCE_DIR "/assets";
    if (std::filesystem::is_directory(MARROWFEN_BINARY_DIR "/generated"))
      options.generatedDir = MARROWFEN_BINARY_DIR "/generated";
    options.dataDir = ScratchDir() / "data";
    options.language = "English";
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = registerGameTypes;
    std::string error;
    auto started = engine::EngineHost::start(options, &error);
    if (!started) Fail("the engine did not start: " + error);
    // The folder must exist before it is added as a root; targets fill it later and rescan.
    std::filesystem::create_directories(ExtraAssets());
    started->resources().addRoot(ExtraAssets());
    return started;
  }();
  return *host;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
  std::fflush(stderr);
  // abort runs no static destructors, so the scratch folder stays after a failure.
  std::abort();
}

}  // namespace fuzz
