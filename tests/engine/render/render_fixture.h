/*
 * Gives a render test its own asset folder, log and resources, and helpers that write files there
 * and judge pixels. SetUp must run before a file is written, and the writing helpers rescan
 * afterwards so that the new file can be looked up.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/rgb_image.h"
#include "tests/support/current_context.h"

namespace engine::test {

// A context with a log and resources over a fresh asset folder that a test fills with images.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("render_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same id may have left after ending without TearDown.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    resources_.addRoot(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // A PNG at `relative` (with extension) whose left part, `split` of the width, is `left` and
  // the rest `right` (ARGB words).
  void writeImage(const std::string& relative, int w, int h, Uint32 left, Uint32 right,
                  float split = 1) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The whole surface gets `right` first, then `left` covers its part: 100 px at split 0.5 gives
    // 50 columns of each, and the default split of 1 leaves no `right` visible.
    SDL_FillRect(s, nullptr, right);
    SDL_Rect part{0, 0, static_cast<int>(w * split), h};
    SDL_FillRect(s, &part, left);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    resources_.rescan();
  }
  void writeText(const std::string& relative, const std::string& text) {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // rescan.
    std::ofstream(file) << text;
    resources_.rescan();
  }
  int logLinesContaining(const std::string& part) const {
    int n = 0;
    // A line counts once however often it holds the text.
    for (const auto& line : log_.lines()) n += line.find(part) != std::string::npos;
    return n;
  }

  // The order matters: context_ is built from log_ and resources_, so it must come after them, and
  // it is destroyed before them.
  std::filesystem::path root_;
  Log log_;
  Resources resources_;
  test_support::CurrentContext context_{log_, resources_};
};

// Compares channel by channel; the tolerance absorbs rounding in blending and in the conversion
// from float colours.
inline bool near(RgbImage::Pixel p, int r, int g, int b, int tolerance = 3) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

inline std::string describe(RgbImage::Pixel p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

}  // namespace engine::test
