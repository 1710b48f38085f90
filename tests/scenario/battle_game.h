#pragma once
// A battle of the shipped game driven through the automation driver, as the map would start it:
// a saved team, the stage handed over in bMain's statics, the stage's scene loaded, then frames
// on the virtual clock. Shared by the battle scripts and the battle benchmark.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/scenario/shipped_game.h"

namespace engine::testing {

// The stage level the map hands over for stage j (1 to 5) of area a (1 to 11).
inline int mapStageLevel(int area, int j) {
  static constexpr int kOffset[11] = {-1, 6, 13, 20, 27, 34, 41, 48, 55, 62, 78};
  return 2 * j + kOffset[std::clamp(area, 1, 11) - 1];
}

struct BattleGame : ShippedGame {
  explicit BattleGame(uint64_t seed = 1, const std::string& language = "English")
      : ShippedGame(seed, language) {}

  Json ok(const Json& request) {
    Json answer = (*this)(request.dump());
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  Json callStatic(const std::string& type, const std::string& method, Json args = Json::array()) {
    return ok({{"cmd", "call"},
               {"path", "static"},
               {"component", type},
               {"method", method},
               {"args", std::move(args)}})["result"];
  }
  void setStatic(const std::string& type, const std::string& field, Json value) {
    ok({{"cmd", "set"},
        {"path", "static"},
        {"component", type},
        {"field", field},
        {"value", std::move(value)}});
  }
  Json getStatic(const std::string& type, const std::string& field) {
    return ok({{"cmd", "get"}, {"path", "static"}, {"component", type}, {"field", field}})["value"];
  }

  // A new player's record with the three starters at `level`, past the tutorial battle unless
  // `tutorial` (the first battle never won), stored.
  Json saveTeam(int level, bool tutorial = false) {
    Json record = callStatic("dDataBeetle", "AddStarterTeam");
    for (Json& bug : record["myBugs"]) bug["lvl"] = level;
    record["tutrial"] = tutorial ? 0 : 1;
    callStatic("dDataBeetle", "MySave", Json::array({record}));
    return record;
  }

  // Hands the stage over as the map does and loads its area's scene.
  void start(int stageIndex, int stageLvl) {
    setStatic("bMain", "stageIndex", stageIndex);
    setStatic("bMain", "stageLvl", stageLvl);
    int area = std::min(stageIndex / 5 + 1, 11);
    ok({{"cmd", "load"}, {"scene", "Stage" + std::to_string(area)}});
  }

  Json main(const std::string& field) {
    return ok(
        {{"cmd", "get"}, {"path", "Main"}, {"component", "bMain"}, {"field", field}})["value"];
  }
  void setMain(const std::string& field, Json value) {
    ok({{"cmd", "set"},
        {"path", "Main"},
        {"component", "bMain"},
        {"field", field},
        {"value", std::move(value)}});
  }
  Json fighter(const std::string& path, const std::string& component, const std::string& field) {
    return ok(
        {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void step(int frames = 1) { ok({{"cmd", "step"}, {"frames", frames}}); }
  // Frames, `each` at a time, until `done` holds, at most `seconds` of game time; false when it
  // never did.
  template <class F>
  bool until(F done, double seconds, int each = 1) {
    for (int i = 0; i < static_cast<int>(seconds * 30); i += each) {
      if (done()) return true;
      step(each);
    }
    return done();
  }
  void advance(double seconds) { ok({{"cmd", "advance"}, {"seconds", seconds}}); }
  std::string scene() { return ok({{"cmd", "scene"}})["name"]; }
  Json find(const std::string& path) { return ok({{"cmd", "find"}, {"path", path}}); }
  bool shown(const std::string& path) {
    Json f = find(path);
    return f["found"] == true && f["activeInHierarchy"] == true;
  }
  void screenshot(const std::string& file) { ok({{"cmd", "screenshot"}, {"file", file}}); }

  // The clips played since the last call.
  std::vector<std::string> clips() {
    Json answer = ok({{"cmd", "sounds"}, {"since", sounds_}});
    sounds_ = answer["next"].get<size_t>();
    std::vector<std::string> out;
    for (const Json& s : answer["sounds"]) out.push_back(s["clip"]);
    return out;
  }
  size_t sounds_ = 0;

  // The object paths of a list field of bMain (enemys, players, mstPlayers), dead entries left out.
  std::vector<std::string> paths(const std::string& field) {
    std::vector<std::string> out;
    for (const Json& entry : main(field))
      if (entry.is_object() && entry.contains("path")) out.push_back(entry["path"]);
    return out;
  }

  // One line of every fighter's place and life, in list order: team first, then enemies.
  std::string traceLine() {
    std::string line;
    char buf[96];
    auto add = [&](const std::string& path, const char* component) {
      Json f = find(path);
      if (f["found"] != true) return;
      Json p = f["position"];
      double life = fighter(path, component, "life").get<double>();
      std::snprintf(buf, sizeof buf, "%s(%.3f,%.3f|%.0f) ", path.c_str(), p[0].get<double>(),
                    p[1].get<double>(), life);
      line += buf;
    };
    for (const std::string& p : paths("mstPlayers")) add(p, "bPlayer");
    for (const std::string& p : paths("enemys")) add(p, "bEnemy");
    return line;
  }
};

}  // namespace engine::testing
