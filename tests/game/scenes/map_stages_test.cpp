// The map's stage buttons against the battle's stage tables: every stage the map can hand over
// is one the battle knows, in the area whose scene it loads, and the last of each area is a boss.
#include <gtest/gtest.h>

#include <set>

#include "game/data/StageData.h"
#include "game/scenes/map/mMain.h"

namespace {

TEST(MapStages, EveryStageButtonHandsOverAStageOfItsOwnArea) {
  std::set<int> indices;
  for (int area = 1; area <= 11; ++area) {
    for (int j = 1; j <= mMain::StageCount(area); ++j) {
      SCOPED_TRACE("area " + std::to_string(area) + " stage " + std::to_string(j));
      int index = mMain::StageIndex(area, j);
      EXPECT_TRUE(indices.insert(index).second) << "two buttons hand over stage " << index;
      const StageData::Stage* stage = StageData::StageOf(index);
      ASSERT_NE(stage, nullptr) << "the battle has no stage " << index;
      EXPECT_EQ(stage->area, area);
      EXPECT_GT(mMain::StageLevel(area, j), 0);
    }
    if (area <= 10) {
      int boss = mMain::StageIndex(area, mMain::StageCount(area));
      EXPECT_NE(StageData::BossOf(boss), nullptr) << "area " << area << " ends without a boss";
    }
  }
  EXPECT_EQ(*indices.begin(), 0);
  EXPECT_EQ(*indices.rbegin(), 50);
  EXPECT_EQ(indices.size(), 51u);
  // A stage handed over from outside the eleven areas carries no level.
  for (int area : {0, -1, 12}) EXPECT_EQ(mMain::StageLevel(area, 1), 0) << area;
}

}  // namespace
