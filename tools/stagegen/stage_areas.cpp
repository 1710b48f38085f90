/*
 * Holds the hand-written descriptions of the eleven battle areas. table() adds one entry for each,
 * in order of their number, and areas() hands the same list to every caller. The entries are
 * filled by position, so a value's place in the braces decides which member it sets. Each gives
 * colours, points, pieces at fixed spots, and scatters, which inside(), outside() and edge() make
 * for their region. The builders in battle_screen.cpp take an Area for its palette, start point
 * and music.
 */
#include "tools/stagegen/stage_areas.h"

namespace stagegen {

namespace {

// Sorting orders of decorations: flat things under upright ones, all under the fighters (10).
constexpr int kFlat = -45;
// Fern, reed, seaweed and bubble scatters sit here, over flat flowers and under bushes and rocks.
constexpr int kLow = -35;
constexpr int kUpright = -30;
// Used only by outside and edge scatters; nothing scattered inside is drawn this high.
constexpr int kTall = -20;

// w0 and w1 are the ends of a size range, the smaller first in every row of the table.
Scatter inside(std::string deco, int count, double w0, double w1, int order) {
  return {std::move(deco), Region::Inside, count, w0, w1, order};
}
Scatter outside(std::string deco, int count, double w0, double w1, int order) {
  return {std::move(deco), Region::Outside, count, w0, w1, order};
}
// The weight goes into the slot where the other two put a count, so the region decides how that
// number is read. The meadow's bush 3 and rock 1 are weights of 3 to 1, not three bushes and a
// rock.
Scatter edge(std::string deco, int weight, double w0, double w1, int order) {
  return {std::move(deco), Region::Edge, weight, w0, w1, order};
}

// Neighbouring values of the same type can be swapped without a compile error, so mind the order
// when adding a row. In every area y rises from the first point through the list to the single
// point after it: in the meadow -9.5, then -4.5, 0.5 and 5, then 9.
std::vector<Area> table() {
  std::vector<Area> a;

  // The fifth colour has eight digits in every area, the last two being its alpha: 66 is 102 of
  // 255, or 40%. Pieces that stop after the fourth value leave the rest at the members' defaults.
  a.push_back({1,
               "meadow",
               {"#FFFFFF", "#5E9E45", "#2F8A3C", "#EAF6DC", "#00000066", "#48C774"},
               {0, -9.5},
               {{-2.5, -4.5}, {2.5, 0.5}, {-2, 5}},
               {0.5, 9},
               {},
               false,
               "Audio/stage1bgm",
               {{"rock", {3.5, -7}, 1.2, 0.5},
                {"rock", {-4.5, -0.5}, 1.4, 0.6},
                {"rock", {4.5, 4.5}, 1.2, 0.5},
                {"bush", {-4.5, 9}, 1.6, 0.6}},
               {inside("flower", 16, 0.45, 0.65, kFlat), inside("grass", 18, 0.6, 0.9, kFlat),
                outside("bush", 14, 1.3, 1.9, kUpright), outside("flower", 14, 0.5, 0.7, kFlat),
                outside("grass", 12, 0.6, 0.9, kFlat), edge("bush", 3, 1.4, 1.9, kUpright),
                edge("rock", 1, 1.0, 1.3, kUpright)}});

  // The cactus at (-4.5, 4) spells out false only to reach the flag after it, since no position
  // can be skipped. Scattered cacti at -20 are drawn over rocks at -30 and dunes at -45.
  a.push_back({2,
               "desert",
               {"#FFFFFF", "#D9B36A", "#C0622A", "#FBF0D6", "#00000066", "#F0A040"},
               {-2.5, -9.5},
               {{2.5, -5.5}, {-3, -1}, {3, 3}, {-1.5, 7}},
               {1.5, 9.5},
               {},
               false,
               "",
               {{"cactus", {-0.5, -6.5}, 1.0, 0.35, -0.3},
                {"cactus", {5, -2}, 1.1, 0.38, -0.3},
                {"rock", {0.5, 1}, 1.3, 0.55},
                {"cactus", {-4.5, 4}, 1.0, 0.35, -0.3, false, true},
                {"rock", {4, 7.5}, 1.2, 0.5}},
               {inside("dune", 5, 2.4, 3.2, kFlat), inside("bones", 5, 0.8, 1.1, kFlat),
                outside("dune", 10, 2.5, 3.5, kFlat), outside("cactus", 10, 1.0, 1.4, kTall),
                outside("rock", 8, 1.0, 1.5, kUpright), outside("bones", 4, 0.8, 1.1, kFlat),
                edge("cactus", 2, 1.0, 1.3, kTall), edge("rock", 2, 1.0, 1.4, kUpright)}});

  // All six palms set the first flag, which no piece in the other areas does. The fifth colour is
  // a translucent white where the others use a dark one; the counters are painted black here, and
  // a dark backing would swallow them.
  a.push_back({3,
               "jungle",
               {"#FFFFFF", "#3D7F3A", "#1F7A4A", "#E4F3DA", "#FFFFFFA6", "#3CCB7F"},
               {0, -10},
               {{-3, -5}, {3, -1}, {-3, 3}, {2.5, 7}},
               {-0.5, 9.5},
               {},
               false,
               "",
               {{"palm", {3, -7}, 2.4, 0.4, 0, true},
                {"palm", {-0.2, -2.5}, 2.4, 0.4, 0, true, true},
                {"palm", {0, 1.5}, 2.6, 0.42, 0, true},
                {"palm", {5, 3.5}, 2.4, 0.4, 0, true, true},
                {"palm", {-4.5, 7}, 2.5, 0.4, 0, true},
                {"palm", {0.5, 5.2}, 2.3, 0.4, 0, true, true}},
               {inside("fern", 12, 0.9, 1.3, kLow), inside("flower", 10, 0.45, 0.65, kFlat),
                outside("palm", 10, 2.3, 2.9, kTall), outside("fern", 14, 1.0, 1.4, kLow),
                outside("bush", 10, 1.3, 1.8, kUpright), edge("fern", 2, 1.0, 1.4, kLow),
                edge("bush", 2, 1.4, 1.9, kUpright)}});

  // The oaks write 0 as their fifth value where the stumps leave it out; the two mean the same
  // only if the member's default is 0.
  a.push_back({4,
               "forest",
               {"#FFFFFF", "#2C4F30", "#3E6B2A", "#E8F0DC", "#00000070", "#8BC34A"},
               {-3.5, -10},
               {{0, -6}, {-3.5, -2}, {3, 1}, {-2.5, 4.5}, {2.5, 7.5}},
               {-1, 10},
               {},
               false,
               "",
               {{"oak", {3.5, -8}, 2.6, 0.6, 0},
                {"oak", {-4.5, -6}, 2.6, 0.6, 0, false, true},
                {"stump", {0.5, -2.5}, 1.0, 0.42},
                {"oak", {-0.5, 2}, 2.8, 0.62, 0},
                {"stump", {5, 4.5}, 1.0, 0.42},
                {"oak", {4.2, 10.5}, 2.6, 0.6, 0, false, true}},
               {inside("mushroom", 10, 0.5, 0.7, kFlat), inside("fern", 10, 0.9, 1.2, kLow),
                outside("oak", 14, 2.4, 3.0, kTall), outside("fern", 12, 1.0, 1.3, kLow),
                outside("mushroom", 8, 0.5, 0.7, kFlat), edge("oak", 1, 2.4, 2.9, kTall),
                edge("bush", 2, 1.4, 1.9, kUpright)}});

  // Every fixed pine has -1.0 as its fifth value, whatever its size, so a new pine should carry it
  // as well.
  a.push_back({5,
               "snow",
               {"#FFFFFF", "#CFE3F0", "#2E78B8", "#EAF4FB", "#1A355070", "#5BC0F0"},
               {0, -10},
               {{2.5, -5}, {-3, -1}, {2.5, 3}, {-2.5, 7}},
               {1.5, 9.5},
               {},
               false,
               "",
               {{"pine_snow", {-4, -7}, 2.0, 0.45, -1.0},
                {"ice_rock", {0, -2}, 1.4, 0.6},
                {"pine_snow", {5, 0}, 2.0, 0.45, -1.0, false, true},
                {"ice_rock", {-1, 4.5}, 1.3, 0.55, 0, false, true},
                {"pine_snow", {4.5, 7}, 2.1, 0.45, -1.0}},
               {inside("rock", 5, 0.8, 1.1, kUpright), outside("pine_snow", 16, 2.0, 2.6, kTall),
                outside("ice_rock", 8, 1.1, 1.6, kUpright), edge("pine_snow", 2, 1.9, 2.4, kTall),
                edge("ice_rock", 1, 1.1, 1.4, kUpright)}});

  // Puddles are left out of the inside scatters, so none lands there by chance; the three fixed
  // ones have their spots written out.
  a.push_back({6,
               "marsh",
               {"#FFFFFF", "#3E5A42", "#3C6E4E", "#E2EEDF", "#00000070", "#6CC6A0"},
               {1, -10},
               {{-3, -6}, {3, -3}, {-2.5, 0.5}, {3, 4}, {-2, 7.5}},
               {1.5, 10},
               {},
               false,
               "",
               {{"puddle", {2.5, -7}, 2.6, 0.9},
                {"puddle", {0, -1.5}, 2.4, 0.85},
                {"rock", {5, 1}, 1.2, 0.5},
                {"puddle", {0.5, 6}, 2.4, 0.85},
                {"rock", {-4.5, 10.5}, 1.2, 0.5}},
               {inside("reed", 12, 0.8, 1.2, kLow), inside("lilypad", 10, 0.6, 0.9, kFlat),
                inside("mushroom", 6, 0.5, 0.7, kFlat), outside("reed", 16, 0.9, 1.3, kLow),
                outside("puddle", 8, 1.8, 2.6, kFlat), outside("lilypad", 8, 0.6, 0.9, kFlat),
                edge("reed", 3, 1.0, 1.3, kLow), edge("rock", 1, 1.0, 1.3, kUpright)}});

  // A boulder's third and fourth values go together, 2.0 with 0.8, 1.8 with 0.72 and 1.9 with
  // 0.75, so resizing one means changing both.
  a.push_back({7,
               "autumn canyon",
               {"#FFFFFF", "#8C4A22", "#B5521F", "#F8EAD8", "#00000066", "#F08A3C"},
               {-1, -10},
               {{0, -6}, {3, -2}, {-3, 1.5}, {2.5, 5}, {-1.5, 8.5}},
               {2, 10},
               {},
               false,
               "",
               {{"boulder", {-4.5, -4}, 2.0, 0.8},
                {"boulder", {4.5, -6.5}, 2.0, 0.8, 0, false, true},
                {"boulder", {-0.5, -2.5}, 1.8, 0.72},
                {"boulder", {5, 1.5}, 1.9, 0.75, 0, false, true},
                {"maple", {-4.5, 5.5}, 2.4, 0.5, 0},
                {"rock", {0.5, 3.2}, 1.2, 0.5},
                {"boulder", {5, 9.5}, 1.9, 0.75}},
               {inside("rock", 6, 0.7, 1.0, kUpright), inside("stump", 3, 0.8, 1.0, kUpright),
                outside("maple", 12, 2.2, 2.8, kTall), outside("boulder", 10, 1.8, 2.4, kUpright),
                outside("rock", 8, 1.0, 1.4, kUpright), edge("boulder", 2, 1.7, 2.2, kUpright),
                edge("maple", 1, 2.2, 2.6, kTall)}});

  // The points alternate left and right of centre (x -3, 3, -3, 3, -3, 2) while both boulders
  // stand at x 0, between the two sides.
  a.push_back({8,
               "dusk grassland",
               {"#FFFFFF", "#5A3E62", "#8A4A7A", "#F4E4EC", "#00000070", "#F0907A"},
               {0, -10.5},
               {{-3, -6.5}, {3, -4}, {-3, -0.5}, {3, 2.5}, {-3, 5.5}, {2, 8.5}},
               {-1, 10.3},
               {},
               false,
               "",
               {{"boulder", {0, -2}, 1.8, 0.7},
                {"boulder", {0, 4.5}, 1.7, 0.68, 0, false, true},
                {"rock", {5, 6}, 1.2, 0.5}},
               {inside("grass", 22, 0.6, 0.9, kFlat), inside("flower", 10, 0.45, 0.6, kFlat),
                outside("grass", 18, 0.7, 1.0, kFlat), outside("bush", 12, 1.3, 1.8, kUpright),
                outside("boulder", 4, 1.8, 2.2, kUpright), edge("grass", 2, 0.8, 1.0, kFlat),
                edge("bush", 2, 1.4, 1.8, kUpright)}});

  // Set by name because the braces above don't include it. back() is the area just added, so this
  // has to come before the next push_back, or the tint lands on another area.
  a.back().decoTint = "#F0C8B4";

  // The only area that fills the slot after the last point. Its (0, 1.4) lies 1 above the
  // volcano's (0, 0.4), so moving one alone changes that gap. The listed points jump from y -4.5
  // to 3, leaving the middle to the volcano.
  a.push_back({9,
               "volcanic ash",
               {"#FFFFFF", "#2E2624", "#B23A1E", "#F2E2DC", "#00000080", "#FF6A3D"},
               {0, -10.3},
               {{-3, -6}, {3, -4.5}, {-3.5, 3}, {3.5, 4}, {-1, 8}},
               {1.5, 10},
               Point{0, 1.4},
               false,
               "",
               {{"volcano", {0, 0.4}, 3.4, 1.35, -0.4},
                {"lava", {4.5, -0.5}, 2.1, 0.8},
                {"lava", {-4.5, -1.5}, 2.1, 0.8},
                {"crystal", {2, 7.5}, 0.9, 0.4},
                {"rock", {-4.5, 6}, 1.2, 0.5}},
               {inside("crystal", 5, 0.6, 0.9, kUpright), inside("rock", 5, 0.7, 1.0, kUpright),
                outside("lava", 6, 1.8, 2.4, kFlat), outside("rock", 12, 1.0, 1.5, kUpright),
                outside("crystal", 8, 0.7, 1.1, kUpright), edge("rock", 2, 1.0, 1.4, kUpright),
                edge("crystal", 1, 0.8, 1.0, kUpright)}});

  a.back().decoTint = "#E0D4D0";

  // Clouds and scattered pillars share the order -20, so the sorting order alone doesn't decide
  // which of the two covers the other.
  a.push_back({10,
               "storm highland",
               {"#FFFFFF", "#3C465E", "#44558C", "#E4E8F4", "#00000080", "#8AA8FF"},
               {-1, -10.5},
               {{2.5, -7}, {-3, -4}, {3, -0.5}, {-3, 3}, {3, 6}, {-1.5, 9}},
               {1.5, 10.3},
               {},
               false,
               "",
               {{"pillar", {-0.5, -6.5}, 1.0, 0.45, -0.5},
                {"pillar", {5, -3.5}, 1.0, 0.45, -0.5},
                {"pillar", {0, -2}, 1.0, 0.45, -0.5},
                {"pillar", {-4.5, 0.5}, 1.0, 0.45, -0.5},
                {"pillar", {0.5, 4.5}, 1.0, 0.45, -0.5},
                {"pillar", {4.5, 9.5}, 1.0, 0.45, -0.5},
                {"rock", {-4.5, 7}, 1.2, 0.5}},
               {inside("grass", 12, 0.6, 0.9, kFlat), inside("rock", 4, 0.7, 1.0, kUpright),
                outside("cloud", 10, 2.6, 3.6, kTall), outside("rock", 10, 1.0, 1.5, kUpright),
                outside("pillar", 6, 0.9, 1.1, kTall), edge("rock", 2, 1.0, 1.4, kUpright),
                edge("grass", 1, 0.8, 1.0, kFlat)}});

  // The only area with this flag true. Its last point, at y 5.5, is well below the 9 to 10.3 of
  // the others.
  a.push_back({11,
               "seabed",
               {"#FFFFFF", "#1E5A86", "#1E6A9A", "#E0F2F8", "#00204070", "#4FD0E8"},
               {0, -10},
               {{0, -5}, {-0.5, 0}, {0.5, 4.5}},
               {0, 5.5},
               {},
               true,
               "",
               {{"coral", {4.5, -7.5}, 1.5, 0.6},
                {"coral", {-4.5, -2.5}, 1.5, 0.6, 0, false, true},
                {"coral", {4.5, 1.5}, 1.4, 0.58},
                {"coral", {-4, 6.5}, 1.5, 0.6, 0, false, true}},
               {inside("seaweed", 12, 0.8, 1.2, kLow), inside("shell", 10, 0.5, 0.7, kFlat),
                inside("bubble", 8, 0.4, 0.7, kLow), outside("coral", 14, 1.3, 1.8, kUpright),
                outside("seaweed", 16, 0.9, 1.3, kLow), outside("shell", 8, 0.5, 0.7, kFlat),
                edge("seaweed", 2, 1.0, 1.3, kLow), edge("coral", 1, 1.2, 1.5, kUpright)}});

  return a;
}

}  // namespace

const std::vector<Area>& areas() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Area n is at index n - 1 as long as table() adds them in number order.
  static const std::vector<Area> kAreas = table();
  return kAreas;
}

}  // namespace stagegen
