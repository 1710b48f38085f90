// A saved record that cannot be read, through the driver as a player meets it: whatever scene is
// asked for, the unreadable-save panel comes first; the unreadable text stays in the store and in
// a dated copy beside it, byte for byte; restoring brings back the newest earlier version that
// reads, a new game starts afresh, and either way the unreadable text stays among the record's
// versions and the game goes on to the scene that was asked for. Pictures of the panel in both
// languages go to <build>/test-pictures/savebroken_*.png.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/prefs_store.h"
#include "game/data/Base64.h"
#include "tests/scenario/battle_game.h"

namespace engine::testing {
namespace {

constexpr const char* kBroken = "Canvas/Panel/Broken";

struct BrokenSaveGame : BattleGame {
  explicit BrokenSaveGame(const std::string& language = "English") : BattleGame(1, language) {
    ok({{"cmd", "clock"}, {"local", "2026-12-23T10:00:00"}});
  }
  std::filesystem::path dataDir() { return dir.path() / "data"; }
  PrefsStore& store() { return *host->context().prefs; }
  Json stored() { return ok({{"cmd", "prefs"}, {"key", "dDataBeetle"}}); }
  Json load(const std::string& scene) { return ok({{"cmd", "load"}, {"scene", scene}}); }
  Json panel(const std::string& field) {
    return ok({{"cmd", "get"},
               {"path", "MainControl"},
               {"component", "sbMain"},
               {"field", field}})["value"];
  }
  std::string text(const std::string& path) { return find(path).value("text", ""); }
  Json click(const std::string& path) { return ok({{"cmd", "click"}, {"path", path}}); }
  std::string scene() { return ok({{"cmd", "scene"}})["name"]; }
  // A player with some progress, saved twice: the second save is the newest readable version.
  Json progress() {
    Json record = callStatic("dDataBeetle", "MyLoad");
    record["coin"] = 1200;
    callStatic("dDataBeetle", "MySave", Json::array({record}));
    record["coin"] = 3456;
    record["battleCount"] = 7;
    callStatic("dDataBeetle", "MySave", Json::array({record}));
    return record;
  }
  void breakRecord(const Json& value) {
    ok({{"cmd", "prefs_set"}, {"key", "dDataBeetle"}, {"value", value}});
  }
  // The values of the record's kept versions, newest first.
  std::vector<std::string> versions() {
    std::vector<std::string> values;
    for (const auto& version : store().history("dDataBeetle"))
      values.push_back(store().readVersion("dDataBeetle", version.id).value_or("?"));
    return values;
  }
  // The dated copies of unreadable texts beside the store.
  std::vector<std::filesystem::path> copies() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
      if (entry.path().filename().string().rfind("dDataBeetle-unreadable-", 0) == 0)
        files.push_back(entry.path());
    return files;
  }
};

bool contains(const std::vector<std::string>& values, const std::string& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Broken in each way a stored record can be: the panel comes up instead of the scene asked for,
// says why, and changes nothing stored; the copy beside the store holds the exact bytes.
TEST(SaveBroken, AnyUnreadableRecordShowsThePanelInsteadOfTheSceneAndIsKeptExactly) {
  struct Case {
    const char* name;
    Json value;          // what is stored under "dDataBeetle"
    std::string bytes;   // the bytes the file holds for it
    std::string reason;  // part of what the panel says happened
  } cases[] = {
      {"not Base64", "@@@ not Base64\n", "@@@ not Base64\n", "Base64"},
      {"half a record", Base64::Encode("<dDataBeetle><coin>12</co"),
       Base64::Encode("<dDataBeetle><coin>12</co"), "XML"},
      {"a number", 42, "42", "holds kind 'int'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrokenSaveGame game;
    ASSERT_TRUE(game.driver);
    // An empty data folder that holds nothing but the broken record.
    game.breakRecord(c.value);
    Json answer = game.load("map");
    EXPECT_EQ(answer["scene"], "savebroken");
    EXPECT_EQ(game.scene(), "savebroken");
    EXPECT_FALSE(game.find("MainControl")["components"].dump().find("mMain") != std::string::npos)
        << "the map was built on a record it could not read";

    EXPECT_NE(game.panel("problem").get<std::string>().find(c.reason), std::string::npos)
        << game.panel("problem");
    EXPECT_NE(game.text(std::string(kBroken) + "/Reason").find(c.reason), std::string::npos);
    EXPECT_EQ(game.text("Canvas/Panel/Title"), "Your saved progress cannot be read");
    EXPECT_EQ(game.text("Canvas/Panel/Folder"), game.dataDir().string());
    EXPECT_EQ(game.panel("next"), "map");

    // Nothing stored changed, and the copy is dated by the local clock and exact.
    EXPECT_EQ(game.store().storedBytes("dDataBeetle"), c.bytes);
    std::vector<std::filesystem::path> copies = game.copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].filename(), "dDataBeetle-unreadable-20261223-100000.txt");
    EXPECT_TRUE(readFile(copies[0]) == c.bytes);
    EXPECT_EQ(game.panel("copyFile"), copies[0].string());
    EXPECT_EQ(game.text(std::string(kBroken) + "/Copy"),
              "Copy: dDataBeetle-unreadable-20261223-100000.txt");

    // Nothing earlier reads: restoring is not offered, and a tap on it does nothing.
    EXPECT_EQ(game.panel("restoreVersion"), 0);
    EXPECT_EQ(game.text(std::string(kBroken) + "/RestoreNote"), "No earlier save can be read");
    EXPECT_EQ(game.find(std::string(kBroken) + "/RestoreBtn")["interactable"], false);
    game.click(std::string(kBroken) + "/RestoreBtn");
    game.ok({{"cmd", "advance"}, {"seconds", 1}});
    EXPECT_EQ(game.scene(), "savebroken");
    EXPECT_EQ(game.store().storedBytes("dDataBeetle"), c.bytes);

    // Asking for another scene meanwhile, or coming back later, makes no second copy.
    EXPECT_EQ(game.load("powerup")["scene"], "savebroken");
    EXPECT_EQ(game.panel("next"), "powerup");
    game.ok({{"cmd", "clock"}, {"local", "2026-12-24T08:00:00"}});
    EXPECT_EQ(game.load("chars")["scene"], "savebroken");
    EXPECT_EQ(game.copies().size(), 1u);
    EXPECT_EQ(game.store().storedBytes("dDataBeetle"), c.bytes);
    EXPECT_EQ(joinLines(problemsSince(game.host->log(), 0)), "");
  }
}

TEST(SaveBroken, RestoringBringsBackTheNewestVersionThatReadsAndGoesOn) {
  BrokenSaveGame game;
  ASSERT_TRUE(game.driver);
  Json saved = game.progress();
  std::string good = game.stored()["value"];
  game.breakRecord("@@@ not Base64");
  ASSERT_EQ(game.load("powerup")["scene"], "savebroken");

  EXPECT_NE(game.panel("restoreVersion"), 0);
  EXPECT_EQ(game.find(std::string(kBroken) + "/RestoreBtn")["interactable"], true);
  std::string note = game.text(std::string(kBroken) + "/RestoreNote");
  EXPECT_NE(note.find("Goes back to the save of 20"), std::string::npos) << note;
  EXPECT_EQ(note.find("{0}"), std::string::npos) << note;

  game.click(std::string(kBroken) + "/RestoreBtn");
  // The newest version that reads, byte for byte; the broken text stays the newest of the rest.
  EXPECT_EQ(game.stored()["value"], good);
  EXPECT_EQ(game.panel("outcome"), "restored");
  std::vector<std::string> kept = game.versions();
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(kept[0], good);
  EXPECT_EQ(kept[1], "@@@ not Base64");
  EXPECT_EQ(kept[2], good);
  // A second tap while the scene changes does nothing more.
  game.click(std::string(kBroken) + "/NewGameBtn");
  EXPECT_EQ(game.stored()["value"], good);

  game.ok({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(game.scene(), "powerup");
  Json record = game.callStatic("dDataBeetle", "MyLoad");
  EXPECT_EQ(record["coin"], 3456);
  EXPECT_EQ(record["battleCount"], 7);
  EXPECT_EQ(record["myBugs"], saved["myBugs"]);
  EXPECT_EQ(game.copies().size(), 1u);
  EXPECT_EQ(joinLines(problemsSince(game.host->log(), 0)), "");
}

// The store refuses the write (another program holds the file locked): the panel says so, stays,
// changes nothing, and the same choice works once the file is free.
TEST(SaveBroken, ARefusedChoiceSaysSoAndCanBeTriedAgain) {
  BrokenSaveGame game;
  ASSERT_TRUE(game.driver);
  game.progress();
  std::string good = game.stored()["value"];
  game.breakRecord("@@@ not Base64");
  ASSERT_EQ(game.load("map")["scene"], "savebroken");
  game.store().setBusyTimeout(50);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((game.dataDir() / PrefsStore::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (const char* button : {"RestoreBtn", "NewGameBtn"}) {
    game.click(std::string(kBroken) + "/" + button);
    EXPECT_EQ(game.panel("outcome"), "failed") << button;
  }
  EXPECT_EQ(game.text(std::string(kBroken) + "/Error"), "Could not save. Please try again.");
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  game.ok({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(game.scene(), "savebroken");
  EXPECT_EQ(game.stored()["value"], "@@@ not Base64");

  game.click(std::string(kBroken) + "/RestoreBtn");
  EXPECT_EQ(game.panel("outcome"), "restored");
  EXPECT_EQ(game.stored()["value"], good);
  game.ok({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(game.scene(), "map");
}

TEST(SaveBroken, ANewGameStartsAfreshAndKeepsTheUnreadableTextInTheHistory) {
  BrokenSaveGame game;
  ASSERT_TRUE(game.driver);
  game.progress();
  std::string broken = Base64::Encode("<dDataBeetle><coin>9");
  game.breakRecord(broken);
  ASSERT_EQ(game.load("map")["scene"], "savebroken");

  game.click(std::string(kBroken) + "/NewGameBtn");
  EXPECT_EQ(game.panel("outcome"), "new game");
  Json fresh = game.callStatic("dDataBeetle", "MyLoad");
  EXPECT_EQ(fresh["coin"], 0);
  EXPECT_EQ(fresh["battleCount"], 0);
  EXPECT_FALSE(fresh["Master"].empty());
  EXPECT_FALSE(fresh["Skills"].empty());
  std::vector<std::string> kept = game.versions();
  ASSERT_GE(kept.size(), 2u);
  EXPECT_EQ(kept[1], broken);
  EXPECT_TRUE(readFile(game.copies().at(0)) == broken);

  game.ok({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(game.scene(), "map");
  EXPECT_EQ(joinLines(problemsSince(game.host->log(), 0)), "");
  // The restore of the last good progress is still there to take, for a later panel.
  EXPECT_TRUE(contains(game.versions(), broken));
}

// A record that reads goes straight to the scene asked for; the panel opened by itself has
// nothing to choose but going on.
TEST(SaveBroken, AReadableRecordIsNotStoppedAndThePanelOpenedByItselfGoesOn) {
  BrokenSaveGame game;
  ASSERT_TRUE(game.driver);
  game.progress();
  EXPECT_EQ(game.load("map")["scene"], "map");
  EXPECT_EQ(game.load("savebroken")["scene"], "savebroken");
  EXPECT_EQ(game.panel("problem"), "");
  EXPECT_EQ(game.text("Canvas/Panel/Title"), "Your saved progress reads correctly.");
  EXPECT_FALSE(game.shown(kBroken));
  EXPECT_TRUE(game.copies().empty());
  // Nothing was asked for: on to the first scene of the game.
  std::string next = game.panel("next");
  EXPECT_TRUE(next == "title" || next == "map") << next;
  game.click("Canvas/Panel/ContinueBtn");
  game.ok({{"cmd", "advance"}, {"seconds", 1}});
  EXPECT_EQ(game.scene(), next);
}

TEST(SaveBroken, PicturesInBothLanguages) {
  for (const std::string language : {"English", "Japanese"}) {
    BrokenSaveGame game(language);
    ASSERT_TRUE(game.driver);
    game.progress();
    game.breakRecord("@@@ not Base64");
    ASSERT_EQ(game.load("map")["scene"], "savebroken");
    std::string tag = language == "English" ? "en" : "ja";
    if (language == "Japanese") {
      EXPECT_EQ(game.text("Canvas/Panel/Title"), "セーブデータが読みこめません");
      EXPECT_EQ(game.text(std::string(kBroken) + "/NewGameBtn/_SB007"), "はじめから遊ぶ");
    }
    game.screenshot(picturePath("savebroken_" + tag + ".png"));
  }
}

}  // namespace
}  // namespace engine::testing
