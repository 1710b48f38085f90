// The clips the build synthesised into generated/Audio, read back from disk as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/soundgen/effects.h"

namespace {

const std::filesystem::path kAudio =
    std::filesystem::path(MARROWFEN_BINARY_DIR) / "generated/Audio";

struct Clip {
  int rate = 0;
  std::vector<std::int16_t> samples;
};

// Combines the bytes from the last down to the first, so 0x44 0xAC gives 0xAC << 8 | 0x44 = 44100.
// The cast to unsigned char stops bytes of 0x80 and above from being sign-extended over the rest
// of the value. The caller must know that at + count lies within the string, and a count above 4
// would not fit the result.
std::uint32_t le(const std::string& bytes, size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Reads a 16-bit mono PCM WAV; none when the file is missing or in any other shape.
std::optional<Clip> readClip(const std::string& name) {
  const auto file = kAudio / (name + ".wav");
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  std::string bytes(size, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
  // The first 12 bytes are "RIFF", a length and "WAVE". The length field is passed over, as the
  // size of the file on disk is what bounds the walk.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return {};
  Clip clip;
  bool format = false;
  // Walks the chunks, each a 4-byte id and a 4-byte size ahead of its body. The condition makes
  // sure both header fields can be read, and ids other than the two handled here are skipped.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    size_t size = le(bytes, at + 4, 4);
    // A chunk that claims more bytes than are left rejects the whole file, which keeps the copy of
    // the samples inside the buffer.
    if (at + 8 + size > bytes.size()) return {};
    if (id == "fmt ") {
      // The body starts at + 8. Its first field must be 1 for PCM, the next is the channel count
      // and the one 14 bytes in is the bits per sample. The size test comes first so that these
      // three fields lie inside the chunk.
      format = size >= 16 && le(bytes, at + 8, 2) == 1 && le(bytes, at + 10, 2) == 1 &&
               le(bytes, at + 22, 2) == 16;
      clip.rate = static_cast<int>(le(bytes, at + 12, 4));
    } else if (id == "data") {
      // Halving turns bytes into samples and drops an odd last byte.
      clip.samples.resize(size / 2);
      // WAV samples are little-endian, so a host of the same order can copy them whole, while
      // other hosts must assemble each one.
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(clip.samples.data(), bytes.data() + at + 8, clip.samples.size() * 2);
      } else {
        for (size_t i = 0; i < clip.samples.size(); ++i) {
          clip.samples[i] = static_cast<std::int16_t>(le(bytes, at + 8 + 2 * i, 2));
        }
      }
    }
    // A chunk of odd size is followed by a padding byte that its size leaves out: a size of 5
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // Tested only after the walk, so the order of the two chunks does not matter.
  if (!format || clip.samples.empty()) return {};
  return clip;
}

// Every clip a battle plays, with the other named sounds of the scenes: the named sounds, the stock
// clips that scenes and templates hand to their sound fields, the warning siren and the stage
// music. The siren and the music loop.
struct BattleClip {
  const char* name;
  // Shown only in the failure trace, to tell what would fall silent.
  const char* use;
  // Read by loopingNames(), which decides how the ends of the clip are judged.
  bool loops;
};
const BattleClip kBattleClips[] = {
    {"monyu", "panels opening and closing, scene changes", false},
    {"bu", "a refusal", false},
    {"pichu", "a nut shown on the results panel", false},
    {"heal02", "heals, guards, boosts and a drain's heal", false},
    {"bishi", "thrusts, small blasts, the tumbleweed's hit", false},
    {"kyrin", "a power-up bought", false},
    {"coin2", "coins showered", false},
    {"cccoin", "the results' rewards", false},
    {"popopon", "a named sound of the scenes", false},
    {"zasyu", "claws", false},
    {"zusya", "pincers", false},
    {"bakuoon", "self-destruct and volcano bombs", false},
    {"mukukukuku", "beams, whirlwinds and wind charging", false},
    {"Cannon01-1", "blasts, presses and coconuts", false},
    {"Thunder-Synthetic01-1", "a thunder strike", false},
    {"dadann", "drain blasts", false},
    {"puni", "clicks and panels (audPuni)", false},
    {"syakin", "a leaf slot opening (audSyakin)", false},
    {"pon", "a leaf shown on the results panel (audPon)", false},
    {"lvlup", "a stock field the scenes fill (audLvlup)", false},
    {"atck", "melee and skill hits (audAtck)", false},
    {"start", "a battle starting and ending (audStart)", false},
    {"coin", "a payment (audCoin)", false},
    {"paku", "a nut picked up (audPaku)", false},
    {"button", "a skill button (btnSound)", false},
    {"pppn", "a boss bursting into rewards (audPppn)", false},
    {"peko", "a dropped nut landing (audPeko)", false},
    {"kyurin", "a level-up on the results panel (audKyurin)", false},
    {"kyurururu", "the experience bar filling (audKyurururu)", false},
    {"waza", "a skill object starting (audWaza)", false},
    {"honoo", "a flame skill object (audWaza)", false},
    {"kaze", "a wind skill object (audWaza)", false},
    {"mizu", "a water skill object (audWaza)", false},
    {"hanabi", "a firework bomb (audWaza)", false},
    {"hyun", "a thrown snowball or a flowing shot (audWaza)", false},
    {"keihou", "the warning siren, played as music", true},
    {"stage1bgm", "area 1, the meadow", true},
    {"stage2bgm", "area 2, the desert", true},
    {"stage3bgm", "area 3, the jungle", true},
    {"stage4bgm", "area 4, the forest", true},
    {"stage5bgm", "area 5, the snowfield", true},
    {"stage6bgm", "area 6, the rain marsh", true},
    {"stage7bgm", "area 7, the canyon", true},
    {"stage8bgm", "area 8, at dusk", true},
    {"stage9bgm", "area 9, the volcano", true},
    {"stage10bgm", "area 10, the storm", true},
    {"stage11bgm", "area 11, under the sea", true},
};

// Effects come first, then music. The names come from the generator's own lists, so the tests
// using them also cover clips absent from kBattleClips.
std::vector<std::string> everyGeneratedName() {
  std::vector<std::string> names;
  for (const auto* list : {&soundgen::effects(), &soundgen::music()}) {
    for (const soundgen::Clip& clip : *list) names.push_back(clip.name);
  }
  return names;
}

// Joins the generator's music with the table's looping entries, so a clip marked as looping in the
// table is judged as a loop even if music() does not list it. The set absorbs names found in both.
std::set<std::string> loopingNames() {
  std::set<std::string> names;
  for (const soundgen::Clip& clip : soundgen::music()) names.insert(clip.name);
  for (const BattleClip& clip : kBattleClips) {
    if (clip.loops) names.insert(clip.name);
  }
  return names;
}

// Looks at neighbouring pairs within [from, to), so {0, 5, -3} gives steps of 5 and 8 and the
// result 8. `to` must not exceed the size, and a range of fewer than two samples gives 0. The
// subtraction is done in int, so even opposite extremes do not overflow.
int largestStep(const std::vector<std::int16_t>& s, size_t from, size_t to) {
  int largest = 0;
  for (size_t i = from; i + 1 < to; ++i) largest = std::max(largest, std::abs(s[i + 1] - s[i]));
  return largest;
}

TEST(GeneratedClips, EveryClipTheBattlePlaysIsThere) {
  for (const BattleClip& expected : kBattleClips) {
    SCOPED_TRACE(std::string(expected.name) + ": " + expected.use);
    auto clip = readClip(expected.name);
    // Ends the test at the first clip that cannot be read, whereas a wrong rate is recorded and
    // the loop goes on.
    ASSERT_TRUE(clip) << "no readable 16-bit mono clip in " << kAudio;
    EXPECT_EQ(clip->rate, soundgen::kRate);
  }
}

// Audible, and never touching full scale, so nothing clips however the clip was mixed.
TEST(GeneratedClips, EveryClipIsAudibleWithHeadroom) {
  for (const std::string& name : everyGeneratedName()) {
    SCOPED_TRACE(name);
    auto clip = readClip(name);
    ASSERT_TRUE(clip);
    int peak = 0;
    double energy = 0;
    for (std::int16_t s : clip->samples) {
      // Widened to int before abs, so -32768 counts as 32768.
      peak = std::max(peak, std::abs(int(s)));
      energy += double(s) * s;
    }
    // The loudness as a share of full scale; readClip() never returns an empty clip, so the
    // division is sound. The limit of 0.02 is about 655 on the sample scale.
    double rms = std::sqrt(energy / double(clip->samples.size())) / 32767;
    EXPECT_GT(rms, 0.02) << "next to silent";
    EXPECT_LT(peak, 32767 * 0.95) << "no headroom left";
  }
}

// A loop's last sample leads into its first as smoothly as its neighbours lead into each other;
// a one-shot starts and ends at silence. Either way the player hears no click.
TEST(GeneratedClips, EndsMeetWithoutAClick) {
  const std::set<std::string> loops = loopingNames();
  constexpr size_t kAround = 256;  // about 12 ms, long enough to hold an edge of any wave we play
  for (const std::string& name : everyGeneratedName()) {
    SCOPED_TRACE(name);
    auto clip = readClip(name);
    ASSERT_TRUE(clip);
    const auto& s = clip->samples;
    // More than 512 samples means that the windows at the two ends cannot overlap and that
    // s.size() - kAround cannot wrap below zero.
    ASSERT_GT(s.size(), 2 * kAround);
    if (loops.count(name)) {
      // The step the player hears at the seam, held against the largest step near either end. A
      // clip that ends on 900 and starts on 950 has a wrap of 50, and passes if some neighbours
      // there differ by at least 50.
      int wrap = std::abs(s.front() - s.back());
      int around =
          std::max(largestStep(s, 0, kAround), largestStep(s, s.size() - kAround, s.size()));
      EXPECT_LE(wrap, around) << "the loop jumps from " << s.back() << " to " << s.front();
    } else {
      EXPECT_LE(std::abs(s.front()), 100);
      EXPECT_LE(std::abs(s.back()), 100);
    }
  }
}

TEST(GeneratedClips, EveryAreaHasMusicOfItsOwn) {
  // Keyed by the samples themselves, so emplace() fails exactly when an earlier area has identical
  // music, and `it` then names that area.
  std::map<std::vector<std::int16_t>, std::string> seen;
  for (int area = 1; area <= 11; ++area) {
    std::string name = "stage" + std::to_string(area) + "bgm";
    auto clip = readClip(name);
    ASSERT_TRUE(clip) << name;
    auto [it, fresh] = seen.emplace(clip->samples, name);
    EXPECT_TRUE(fresh) << name << " is the same music as " << it->second;
  }
}

}  // namespace
