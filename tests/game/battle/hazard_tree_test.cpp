// A tree on the field: fighters of either side that come into its trigger area pick a way round
// it, on entering and while they stay; the stage's callback hears of each arrival once.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/battle/hazards/bTreeObj.h"
#include "tests/game/battle/hazard_fixture.h"

namespace hazard_test {
namespace {

class TreeTest : public HazardTest, public ::testing::WithParamInterface<int> {
 protected:
  // A palm as the battle scenes lay it out: a solid foot, a wider trigger and four empty
  // children marking the ways round.
  engine::GameObject tree(engine::Vec3 at) {
    engine::GameObject t = make("tree1");
    t.setTag("tree");
    t.setPosition(at);
    add<engine::Rigidbody2D>(t)->bodyType = engine::BodyType::Static;
    add<engine::CircleCollider2D>(t)->radius = 0.4f;
    auto* area = add<engine::CircleCollider2D>(t);
    area->radius = 1.0f;
    area->isTrigger = true;
    for (auto [name, x, y] : {std::tuple{"left", -1.3f, 0.0f}, std::tuple{"right", 1.3f, 0.0f},
                              std::tuple{"below", 0.0f, -1.3f}, std::tuple{"above", 0.0f, 1.3f}})
      make(name, t).setLocalPosition({x, y, 0});
    tree_ = add<bTreeObj>(t);
    return t;
  }
  // A still fighter just below the tree, inside its area, heading up and a little right.
  engine::GameObject walker(int side) {
    engine::GameObject f = stillOf(side, {0, -1.2f, 0});
    engine::GameObject goal = make("goal");
    goal.setPosition({1, 5, 0});
    fighter(f).trg = goal;
    return f;
  }
  bTreeObj* tree_ = nullptr;
};

TEST_P(TreeTest, AFighterComingCloseGoesRoundItAndTheCallbackHearsOnce) {
  engine::GameObject t = tree({0, 0, 0});
  std::vector<engine::GameObject> heard;
  tree_->_wcTOBack = [&](engine::GameObject g) { heard.push_back(g); };
  engine::GameObject f = walker(GetParam());

  step();
  EXPECT_EQ(fighter(f).MVKaihObj, t.findChild("right")) << "the way round on its side";
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], t);

  // Still inside: it picks again once its last choice is spent, and no second call comes.
  fighter(f).MVKaihObj = {};
  step(3);
  EXPECT_EQ(fighter(f).MVKaihObj, t.findChild("right"));
  EXPECT_EQ(heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, TreeTest, ::testing::Values(8, 9),
                         [](const auto& info) { return info.param == 8 ? "team" : "enemy"; });

TEST_F(TreeTest, WithoutACallbackItOnlyMakesFightersGoRound) {
  engine::GameObject t = tree({0, 0, 0});
  engine::GameObject f = walker(kTeam);
  step(3);
  EXPECT_EQ(fighter(f).MVKaihObj, t.findChild("right"));
  EXPECT_TRUE(copiesOf("yashi").empty());
}

TEST_F(TreeTest, WhatIsNoFighterPassesUnnoticed) {
  tree({0, 0, 0});
  int calls = 0;
  tree_->_wcTOBack = [&](engine::GameObject) { ++calls; };
  spawn("tanburu", {0, -1.1f, 0});
  step(3);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace hazard_test
