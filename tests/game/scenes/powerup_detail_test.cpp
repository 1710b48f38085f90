// The rules of the insect detail panel that the power-up scene and the insect lists share: which
// picture a slot or a leaf of each type shows, the fighting-type badge, and the stats it shows.
#include <gtest/gtest.h>

#include <string>

#include "game/scenes/powerup/InsectDetail.h"

namespace {

TEST(InsectDetail, SlotsShowAttackOnlyForTypeOneLeavesForAnyTypeButZero) {
  struct Case {
    int type;
    std::string slot, leaf;
  };
  const Case cases[] = {{0, "Sprites/love", "Sprites/love"},
                        {1, "Sprites/atack", "Sprites/atack"},
                        {2, "Sprites/love", "Sprites/atack"}};
  for (const Case& c : cases) {
    EXPECT_EQ(InsectDetail::SlotLook(c.type).sprite, c.slot) << c.type;
    EXPECT_EQ(InsectDetail::LeafLook(c.type).sprite, c.leaf) << c.type;
  }
  EXPECT_EQ(std::string(InsectDetail::SlotLook(0).color), "#00DCFF");
  EXPECT_EQ(std::string(InsectDetail::LeafLook(2).color), "#F33FC7");
}

TEST(InsectDetail, FightingBadgeByWholeReadingOfTheType) {
  const std::pair<const char*, const char*> cases[] = {
      {"1", "Sprites/icnsord"}, {"2", "Sprites/icnhart"}, {"3", "Sprites/icnsild"},
      {"0", "Sprites/_a1"},     {"1.5", "Sprites/_a1"},   {"", "Sprites/_a1"}};
  for (const auto& [type, icon] : cases)
    EXPECT_EQ(std::string(InsectDetail::FightingIcon(type)), icon) << type;
}

// Level stats by the decimal reading, plus the first leaf of each open slot; the bonus apart.
TEST(InsectDetail, StatsCountTheFirstLeafOfEachOpenSlot) {
  dDataBeetle db;
  dDataBeetle::BugInfo row;
  row.IMG = "btl42";
  row.BASE_STMN = "250";
  row.ADD_STMN = "8.5";
  row.BASE_OFFE = "73";
  row.ADD_OFFE = "29";
  row.BASE_RECV = "2.5";
  row.ADD_RECV = "1";
  db.Master = {row};
  dDataBeetle::MyBugs bug;
  bug.idx = 7;
  bug.lvl = 3;
  bug.keyIMG = "btl42";
  bug.bonusStmn = 100;
  bug.Leafs.resize(8);
  bug.Leafs[0] = {true, 0, 8};
  bug.Leafs[1] = {true, 1, 8};
  db.Leafs = {
      {1, 0, 40, 7, 0},  // life, slot 0
      {2, 1, 30, 7, 1},  // attack, slot 1
      {3, 1, 99, 7, 1},  // a second claim on slot 1: the first wins
      {4, 0, 50, 7, 2},  // slot 2 is closed
      {5, 0, 60, 8, 0},  // another insect's
      {6, 0, 70, 0, 0},  // nobody's
  };
  const InsectDetail::Stats s = InsectDetail::PanelStats(db, bug, row);
  EXPECT_EQ(s.life, 250 + 25 + 40);  // cut(8.5 x 3) = 25
  EXPECT_EQ(s.attack, 73 + 87 + 30);
  EXPECT_EQ(s.recv, 2 + 3) << "decimal reading: 2.5 cuts to 2";
  ASSERT_NE(InsectDetail::WornLeaf(db, 7, 1), nullptr);
  EXPECT_EQ(InsectDetail::WornLeaf(db, 7, 1)->lid, 2);
  EXPECT_EQ(InsectDetail::WornLeaf(db, 7, 3), nullptr);
}

}  // namespace
