// The collection grounds' rules apart from the scene: what unlocking the next pot costs, which
// insects the paid draw offers and how often, the level of a drawn present, the share reward
// and the mark over a ready pot.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/scenes/grounds/ceMain.h"

namespace {

using Tsubo = dDataBeetle::Tsubo;

std::vector<Tsubo> potsWithStates(std::vector<int> states) {
  std::vector<Tsubo> pots;
  for (int st : states) pots.push_back(Tsubo{st, 1, 0, "", 0});
  return pots;
}

TEST(GroundsRules, UnlockingGetsDearerAsFewerPotsStayLocked) {
  struct Case {
    std::vector<int> states;
    int price;
  };
  const Case cases[] = {
      {{1, 0, 0, 0}, 5000},   // the first unlock of a new game
      {{1, 1, 0, 0}, 10000},  // two left
      {{1, 1, 1, 0}, 30000},  // the last one
      {{2, 0, 3, 0}, 10000},  // only locked pots count, whatever the others are doing
      {{1, 1, 1, 1}, 5000},   // none locked: nothing to pay for, the base price stands
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ceMain::KaihoPrice(potsWithStates(c.states)), c.price)
        << testing::PrintToString(c.states);
  }
}

dDataBeetle::BugInfo row(const std::string& id, const std::string& rare) {
  dDataBeetle::BugInfo b;
  b.TYPE_ID = id;
  b.RARE = rare;
  return b;
}

TEST(GroundsRules, TheDrawOffersRarityFourUpAndWeighsFourToSixDouble) {
  dDataBeetle db;
  db.Master = {row("a", "3"),   row("b", "4"), row("c", "6"), row("d", "7"),
               row("e", "6.5"), row("f", "x"), row("g", "9")};
  std::vector<std::string> ids;
  for (const auto* r : ceMain::GachaCandidates(db)) ids.push_back(r->TYPE_ID);
  // In table order; 6.5 reads as below 7 and weighs double, text that is no number reads as 0.
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "b", "c", "c", "d", "e", "e", "g"}));
  EXPECT_TRUE(ceMain::GachaCandidates(dDataBeetle()).empty());
}

TEST(GroundsRules, ADrawnPresentIsBornBetweenHalfAndAllOfTheStagesReached) {
  struct Case {
    int stages, low, high;
  };
  const Case cases[] = {{9, 4, 8}, {2, 1, 1}, {1, 0, 0}, {0, 0, 0}, {50, 25, 49}};
  engine::Random random(11);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int n = 0; n < 400; ++n) seen.insert(ceMain::GachaLevel(c.stages, random));
    EXPECT_EQ(*seen.begin(), c.low) << c.stages << " stages";
    EXPECT_EQ(*seen.rbegin(), c.high) << c.stages << " stages";
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1))
        << "every level of the range comes up, " << c.stages << " stages";
  }
}

TEST(GroundsRules, AShareRewardIsCoinsOneTimeInEightElseANutOfKindOneToSeven) {
  std::map<int, int> rewards;
  for (int draw = 0; draw <= 7; ++draw) ++rewards[ceMain::ShareReward(draw)];
  EXPECT_EQ(rewards,
            (std::map<int, int>{{-1, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}));
}

TEST(GroundsRules, AReadyPotShowsItsInsectsKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"3", "bicon_2"}, {"2", "bicon_0"}, {"1", ""}, {"", ""}, {"x", ""}};
  for (const auto& [type, icon] : cases) EXPECT_EQ(ceMain::KindIcon(type), icon) << type;
}

}  // namespace
