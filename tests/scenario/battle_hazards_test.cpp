// The stage hazards on the shipped battle scenes, through the driver: the desert's tumbleweeds
// hurting both sides, a jungle palm dropping a coconut that bursts, snowmen throwing at the
// fighters in reach, thunder striking at the middle of the screen, volcano bombs bursting where
// the camera sees them, seaweed bubbling. Each battle runs only until its hazard has been seen;
// a picture of each goes to <build>/test-pictures/hazard_area<N>.png for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 30.0;

struct P {
  double x = 0, y = 0;
};
double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct HazardGame : BattleGame {
  explicit HazardGame(int area, int team = 300) : BattleGame(7) {
    saveTeam(team);
    mark_ = host->log().lines().size();
    start(area == 11 ? 50 : 5 * (area - 1), mapStageLevel(area, 1));
  }
  ~HazardGame() {
    std::vector<std::string> problems = problemsSince(host->log(), mark_);
    EXPECT_TRUE(problems.empty()) << joinLines(problems);
  }

  P at(const std::string& path) {
    Json f = find(path);
    if (f["found"] != true) return {NAN, NAN};
    return {f["position"][0].get<double>(), f["position"][1].get<double>()};
  }
  // The paths of the copies of template `name` among the root objects, in tree order.
  std::vector<std::string> copies(const std::string& name) { return named("", name + "(Clone)"); }
  std::vector<std::string> named(const std::string& parent, const std::string& name) {
    std::vector<std::string> out;
    int n = 0;
    Json answer = ok({{"cmd", "children"}, {"path", parent}});
    for (const Json& c : answer["children"])
      if (c["name"] == name)
        out.push_back((parent.empty() ? "" : parent + "/") + name + "[" + std::to_string(n++) +
                      "]");
    return out;
  }
  std::vector<P> positions(const std::vector<std::string>& paths) {
    std::vector<P> out;
    for (const std::string& p : paths) out.push_back(at(p));
    return out;
  }
  // Every fighter standing, with its side's component: the team first, then the enemies.
  std::vector<std::pair<std::string, const char*>> fighters() {
    std::vector<std::pair<std::string, const char*>> out;
    for (const std::string& p : paths("players")) out.emplace_back(p, "bPlayer");
    for (const std::string& p : paths("enemys")) out.emplace_back(p, "bEnemy");
    return out;
  }
  double life(const std::string& path, const char* component) {
    return fighter(path, component, "life").get<double>();
  }
  static bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }

  size_t mark_ = 0;
};

// A fighter struck for exactly `damage` this frame with a copy of `hazard` within `reach`:
// answers the fighter's component ("bPlayer" for the team, "bEnemy"), or nothing.
struct HitWatch {
  std::map<std::string, double> lives;
  std::vector<std::string> sides;  // one entry per hit seen

  void look(HazardGame& g, const std::string& hazard, double damage, double reach) {
    std::vector<P> near = g.positions(g.copies(hazard));
    for (auto [path, component] : g.fighters()) {
      double now = g.life(path, component);
      auto it = lives.find(path);
      if (it != lives.end() && std::fabs(it->second - now - damage) < 1e-3) {
        P f = g.at(path);
        if (std::any_of(near.begin(), near.end(), [&](P h) { return dist(f, h) < reach; }))
          sides.push_back(component);
      }
      lives[path] = now;
    }
  }
  bool saw(const std::string& component) const {
    return std::find(sides.begin(), sides.end(), component) != sides.end();
  }
};

TEST(BattleHazardsTest, TumbleweedsHurtEnemiesAndTheTeamAHundredAMeeting) {
  HazardGame g(2);
  int points = 0;
  for (int n = 1; n <= 9; ++n) points += g.find("point" + std::to_string(n))["found"] == true;
  EXPECT_EQ(g.copies("tanburu").size(), static_cast<size_t>(points)) << "one at each spawn point";
  HitWatch watch;
  bool pictured = false;
  for (int frame = 0; frame < 30 * 40 && !(watch.saw("bPlayer") && watch.saw("bEnemy")); ++frame) {
    // Now and then one of them is rolled at the first fighter, so the team meets one too.
    if (frame % 10 == 0) {
      P weed = g.at("tanburu(Clone)[0]"), f = g.at("player1");
      double d = dist(weed, f);
      if (d > 0.01 && !std::isnan(d))
        g.ok({{"cmd", "set"},
              {"path", "tanburu(Clone)[0]"},
              {"component", "Rigidbody2D"},
              {"field", "velocity"},
              {"value", {(f.x - weed.x) / d * 9, (f.y - weed.y) / d * 9}}});
    }
    g.step();
    size_t before = watch.sides.size();
    watch.look(g, "tanburu", 100, 1.3);
    if (!pictured && watch.sides.size() > before && watch.sides.back() == std::string("bPlayer")) {
      g.screenshot(picturePath("hazard_area2.png"));
      pictured = true;
    }
  }
  EXPECT_TRUE(watch.saw("bEnemy")) << "no enemy was hurt by a tumbleweed";
  EXPECT_TRUE(watch.saw("bPlayer")) << "no team fighter was hurt by a tumbleweed";
}

TEST(BattleHazardsTest, AJunglePalmDropsACoconutThatBursts) {
  HazardGame g(3);
  std::vector<P> trees;
  Json obstacles = g.ok({{"cmd", "children"}, {"path", "obstacles"}});
  for (const Json& c : obstacles["children"]) {
    Json f = g.find("obstacles/" + c["name"].get<std::string>());
    if (f["tag"] == "tree") trees.push_back({f["position"][0], f["position"][1]});
  }
  ASSERT_EQ(trees.size(), 6u);

  int dropped = 0, burst = 0, inView = 0;
  bool pictured = false;
  size_t coconuts = 0, blasts = 0;
  for (int frame = 0; frame < 30 * 60 && (burst == 0 || !pictured); ++frame) {
    g.step();
    std::vector<std::string> now = g.copies("yashi");
    size_t nowBlasts = g.copies("bakuha").size();
    if (now.size() > coconuts) {
      // The newest copy comes last. It drops where its palm stands, and the palm's foot has
      // pushed it out by the time it is first seen.
      P c = g.at(now.back());
      EXPECT_TRUE(std::any_of(trees.begin(), trees.end(), [&](P t) { return dist(c, t) < 1; }))
          << "a coconut at (" << c.x << ", " << c.y << "), under no palm";
      ++dropped;
    } else if (now.size() < coconuts && nowBlasts > blasts) {
      ++burst;  // gone in a blast
    }
    // The picture: a coconut that has been on screen for a few frames.
    P cam = g.at("Main Camera");
    std::vector<P> shown = g.positions(now);
    bool onScreen = std::any_of(shown.begin(), shown.end(), [&](P c) {
      return std::fabs(c.x - cam.x) < 3 && std::fabs(c.y - cam.y) < 4;
    });
    inView = onScreen ? inView + 1 : 0;
    if (!pictured && inView == 4) {
      g.screenshot(picturePath("hazard_area3.png"));
      pictured = true;
    }
    coconuts = now.size();
    blasts = nowBlasts;
  }
  EXPECT_GT(dropped, 0) << "no palm dropped a coconut";
  EXPECT_GT(burst, 0) << "no coconut burst";
}

TEST(BattleHazardsTest, SnowmenThrowAtTheFightersInReachAndHitBothSides) {
  HazardGame g(5);
  std::vector<P> snowmen = g.positions(g.copies("yukidama"));
  ASSERT_EQ(snowmen.size(), 4u);
  HitWatch watch;
  int thrown = 0;
  size_t balls = 0;
  bool pictured = false;
  for (int frame = 0; frame < 30 * 90 && !(watch.saw("bPlayer") && watch.saw("bEnemy")); ++frame) {
    g.step();
    std::vector<std::string> now = g.copies("yuki");
    if (now.size() > balls) {
      P b = g.at(now.back());
      EXPECT_TRUE(
          std::any_of(snowmen.begin(), snowmen.end(), [&](P s) { return dist(b, s) < 0.05; }))
          << "a snowball from (" << b.x << ", " << b.y << "), where no snowman stands";
      ++thrown;
    }
    balls = now.size();
    size_t before = watch.sides.size();
    watch.look(g, "yuki", 100, 1.2);
    if (!pictured && watch.sides.size() > before) {
      g.screenshot(picturePath("hazard_area5.png"));
      pictured = true;
    }
  }
  EXPECT_GT(thrown, 0);
  EXPECT_TRUE(watch.saw("bEnemy")) << "no enemy was hit by a snowball";
  EXPECT_TRUE(watch.saw("bPlayer")) << "no team fighter was hit by a snowball";
}

TEST(BattleHazardsTest, ThunderStrikesJustBelowTheMiddleOfTheScreenAndCrackles) {
  HazardGame g(6);
  int strikes = 0, sparks = 0, thunder = 0;
  size_t last = 0;
  std::vector<int> bornAt;  // frames the strikes on the field were born, oldest first
  bool pictured = false;
  for (int frame = 0; frame < 30 * 30 && strikes < 5; ++frame) {
    g.step();
    std::vector<std::string> now = g.copies("boxKaminari");
    if (now.size() > last) {
      P s = g.at(now.back()), cam = g.at("Main Camera");
      EXPECT_LT(s.y, cam.y) << "struck above the middle";
      EXPECT_GT(s.y, cam.y - 1.5) << "far below the middle";
      ++strikes;
      bornAt.push_back(frame);
    }
    // Strikes go in the order they came, each after a second.
    while (bornAt.size() > now.size()) bornAt.erase(bornAt.begin());
    if (!bornAt.empty()) {
      EXPECT_LE(frame - bornAt.front(), 32) << "a strike outlived its second";
    }
    last = now.size();
    sparks += static_cast<int>(g.copies("boxUp").size());
    std::vector<std::string> played = g.clips();
    thunder += static_cast<int>(
        std::count(played.begin(), played.end(), std::string("Audio/Thunder-Synthetic01-1")));
    if (!pictured && !now.empty() && frame - bornAt.back() == 5) {
      g.screenshot(picturePath("hazard_area6.png"));
      pictured = true;
    }
  }
  g.step(2);  // the last strike's roll comes with its start
  std::vector<std::string> played = g.clips();
  thunder += static_cast<int>(
      std::count(played.begin(), played.end(), std::string("Audio/Thunder-Synthetic01-1")));
  EXPECT_EQ(strikes, 5) << "the rain's thunderbolts never struck";
  EXPECT_EQ(thunder, strikes) << "one roll of thunder a strike";
  EXPECT_GT(sparks, 0) << "no sparks rose from a strike";
}

TEST(BattleHazardsTest, VolcanoBombsBurstIntoRocksWhereTheCameraSeesThem) {
  HazardGame g(9);
  P crater = g.at("kznpos");
  ASSERT_FALSE(std::isnan(crater.x));
  // The camera is taken to the crater, where the bombs fall.
  g.setMain("camObj", {{"path", "kznpos"}});
  int bursts = 0, heard = 0, pictureAt = -1;
  size_t bombs = 0;
  std::vector<size_t> counts;
  for (int frame = 0; frame < 30 * 25; ++frame) {
    g.step();
    std::vector<std::string> now = g.copies("boxkzn");
    if (now.size() > bombs) {
      P b = g.at(now.back());
      EXPECT_LT(dist(b, crater), 0.05) << "a bomb from somewhere else";
    }
    bombs = now.size();
    if (frame % 30 == 15) counts.push_back(now.size());
    std::vector<std::string> played = g.clips();
    bool bang = HazardGame::has(played, "Audio/bakuoon");
    heard += bang;
    if (bang && g.copies("kznbox").size() >= 10) {
      ++bursts;
      if (pictureAt < 0) pictureAt = frame + 10;
    }
    if (frame == pictureAt) g.screenshot(picturePath("hazard_area9.png"));
  }
  EXPECT_GT(bursts, 0) << "no bomb burst on screen";
  EXPECT_GE(heard, bursts);
  // One a second, each living five to five and a half seconds: five or six in the air.
  for (size_t i = 8; i < counts.size(); ++i) {
    EXPECT_GE(counts[i], 5u) << "second " << i;
    EXPECT_LE(counts[i], 6u) << "second " << i;
  }
}

TEST(BattleHazardsTest, SeaweedOnScreenLetsBubblesGo) {
  HazardGame g(11);
  std::vector<P> weeds;
  for (const char* group : {"decor", "edge"})
    for (const std::string& p : g.named(group, "seaweed")) weeds.push_back(g.at(p));
  ASSERT_GT(weeds.size(), 10u);
  int bubbles = 0;
  size_t last = 0;
  bool pictured = false;
  for (int frame = 0; frame < 30 * 8; ++frame) {
    g.step();
    std::vector<std::string> now = g.copies("awa");
    if (now.size() > last) {
      // A bubble starts at its seaweed's position times one factor from 0.9 to 1.1.
      P b = g.at(now.back());
      EXPECT_TRUE(std::any_of(weeds.begin(), weeds.end(),
                              [&](P w) {
                                double f = w.x != 0 ? b.x / w.x : b.y / w.y;
                                return f >= 0.9 - 1e-4 && f <= 1.1 + 1e-4 &&
                                       std::fabs(w.x * f - b.x) < 1e-3 &&
                                       std::fabs(w.y * f - b.y) < 1e-3;
                              }))
          << "a bubble at (" << b.x << ", " << b.y << ") from no seaweed";
      ++bubbles;
    }
    last = now.size();
    if (!pictured && now.size() >= 5) {
      g.screenshot(picturePath("hazard_area11.png"));
      pictured = true;
    }
  }
  EXPECT_GT(bubbles, 5);
}

}  // namespace
}  // namespace engine::testing
