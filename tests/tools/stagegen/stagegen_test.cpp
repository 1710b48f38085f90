// The battle scene generator: its output depends on nothing but its tables and the art, it
// refuses an area whose markers an obstacle crowds, and it reads picture sizes from PNG headers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/stagegen/art_sizes.h"
#include "tools/stagegen/stage_areas.h"
#include "tools/stagegen/stage_scene.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = fs::path(MARROWFEN_BINARY_DIR) / "generated";

// A temporary folder of its own for each instance, removed with its contents at the end of the
// scope, also when an ASSERT leaves the test early.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "stagegen-test-XXXXXX").string();
    // mkdtemp() writes the unique name over the X's in place, so it needs a writable buffer, and
    // `pattern` holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Scratch() {
    // With an error code, a failed clean-up is ignored rather than thrown out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened gives an empty string and no error, so callers must test for
// emptiness themselves.
std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Stagegen, TwoRunsWriteTheSameScenes) {
  Scratch a, b;
  std::vector<std::string> problems;
  ASSERT_TRUE(stagegen::writeStages(a.path(), kGenerated, problems));
  ASSERT_TRUE(stagegen::writeStages(b.path(), kGenerated, problems));
  for (int n = 1; n <= 11; ++n) {
    std::string name = "scenes/Stage" + std::to_string(n) + ".json";
    std::string first = bytes(a.path() / name);
    // Without this, two files that are both missing would compare as equal.
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, bytes(b.path() / name)) << name;
  }
}

TEST(Stagegen, AnAreaThatCannotBePlayedIsRefused) {
  using stagegen::Area;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(Area&);
    const char* reason;  // a part of the refusal; empty: accepted
  };
  const Case cases[] = {
      {"the meadow as it is", [](Area&) {}, ""},
      {"a rock on a spawn point",
       [](Area& a) {
         // Index 1 is reported as "point2": the messages count spawn points from 1.
         a.obstacles.push_back({"rock", a.points[1], 1.2, 0.5});
       },
       "crowds point2"},
      {"a palm next to the start",
       [](Area& a) {
         a.obstacles.push_back({"palm", {a.start.x + 1, a.start.y + 1.2}, 2.4, 0.4, -0.6, true});
       },
       "crowds startPos"},
      {"the boss beyond the wall",
       [](Area& a) {
         a.boss = {0, 12.5};
       },
       "pointBoss is not well inside"},
      {"no waves", [](Area& a) { a.points.clear(); }, "1 to 9 spawn points"},
      {"ten waves",
       [](Area& a) {
         // Ten is just past the upper limit of nine, as the cleared list above is just below the
         // lower limit of one.
         a.points.assign(10, {0, 0});
       },
       "1 to 9 spawn points"},
      {"a rock in the wall",
       [](Area& a) {
         a.obstacles.push_back({"rock", {6.8, 0}, 1.2, 0.5});
       },
       "stands in the wall"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so one change does not carry over into the next.
    Area area = stagegen::areas()[0];
    c.change(area);
    std::vector<std::string> problems = stagegen::checkArea(area);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    // An accepted case must yield no problem at all, while a refused one may list others besides
    // the one looked for.
    if (*c.reason == '\0') {
      EXPECT_TRUE(problems.empty()) << c.what << ":\n" << all;
    } else {
      EXPECT_NE(all.find(c.reason), std::string::npos) << c.what << ":\n" << all;
    }
  }
  for (const Area& area : stagegen::areas())
    EXPECT_TRUE(stagegen::checkArea(area).empty()) << "Stage" << area.number;
}

TEST(Stagegen, PictureSizesComeFromThePngHeader) {
  Scratch dir;
  // The temporary stream closes at the end of its statement, so the content is on disk before the
  // path is returned.
  auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream(dir.path() / name, std::ios::binary) << content;
    return dir.path() / name;
  };
  const std::string signature = "\x89PNG\r\n\x1A\n";
  // The explicit lengths keep the zero bytes, at which a plain literal would end. Sizes are
  // big-endian: 00 00 02 00 is 512 and 00 00 00 80 is 128. With the five bytes that follow, they
  // make up the 13 (0x0D) that the chunk declares.
  const std::string header = signature + std::string("\0\0\0\x0DIHDR", 8) +
                             std::string("\0\0\x02\x00\0\0\x00\x80", 8) + std::string(5, '\0');
  struct Case {
    const char* what;
    std::string content;
    int w, h;
  };
  // The cut at 20 bytes keeps the signature (8), the chunk's length and type (8) and the width
  // (4), but loses the height. Unusable files are expected to give 0 x 0.
  const Case cases[] = {
      {"a 512 x 128 picture", header, 512, 128},
      {"a file cut inside the header", header.substr(0, 20), 0, 0},
      {"a JPEG", "\xFF\xD8\xFF\xE0" + std::string(40, '\0'), 0, 0},
      {"a PNG whose first chunk is not the header",
       signature + std::string("\0\0\0\x0DIDAT", 8) + std::string(13, '\0'), 0, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    stagegen::PixelSize s = stagegen::pngSize(write("p" + std::to_string(i++) + ".png", c.content));
    EXPECT_EQ(s.w, c.w) << c.what;
    EXPECT_EQ(s.h, c.h) << c.what;
  }
  // Built before wide.png exists, so the check below passes only if sizes are looked up on demand.
  stagegen::ArtSizes art(dir.path());
  write("wide.png", header);
  EXPECT_EQ(art.of("wide", {64, 64}).w, 512);
  // A picture with no file gets the size passed as the fallback.
  EXPECT_EQ(art.of("not drawn yet", {64, 32}).h, 32);
}

}  // namespace
