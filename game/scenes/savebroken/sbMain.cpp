#include "game/scenes/savebroken/sbMain.h"

#include <ctime>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs_store.h"
#include "game/data/Base64.h"
#include "game/data/DataError.h"
#include "game/data/RecordXml.h"
#include "game/data/dDataBeetle.h"
#include "game/scenes/savebroken/SaveGuard.h"

namespace {

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

void setInteractable(GameObject g, bool on) {
  if (auto* button = g ? g.getComponent<engine::Button>() : nullptr) button->interactable = on;
  if (auto* image = g ? g.getComponent<engine::Image>() : nullptr)
    image->color = on ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.6f, 1};
}

// A stored text that reads as a whole record.
bool readable(const std::string& text) {
  try {
    RecordXml::FromXml<dDataBeetle>(Base64::Decode(text));
    return true;
  } catch (const DataError&) {
    return false;
  }
}

std::string localTime(int64_t millis) {
  std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
  return text;
}

std::string replaced(std::string text, const std::string& value) {
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void sbMain::Start2() {
  engine::Context& c = services();
  next = SaveGuard::wanted;
  if (next.empty() && c.scenes) next = c.scenes->exists("title") ? "title" : "map";
  if (c.prefs && !c.prefs->file().empty()) dataFolder = c.prefs->file().parent_path().string();
  problem = SaveGuard::Problem(c).value_or("");

  GameObject panel = GO({"Canvas", "Panel"});
  setText(GO(panel, {"Folder"}), dataFolder);
  if (problem.empty()) {
    // Opened while the record reads: nothing to choose.
    setText(GO(panel, {"Title"}), Msg("_SB010", "Your saved progress reads correctly."));
    GO(panel, {"Broken"}).setActive(false);
    GO(panel, {"ContinueBtn"}).setActive(true);
    return;
  }
  setText(GO(panel, {"Title"}), Msg("_SB001", "Your saved progress cannot be read"));
  GO(panel, {"ContinueBtn"}).setActive(false);
  GO(panel, {"Broken"}).setActive(true);
  copyFile = SaveGuard::KeepCopy(c).string();
  GameObject broken = GO(panel, {"Broken"});
  setText(GO(broken, {"Reason"}), problem);
  setText(GO(broken, {"Copy"}),
          copyFile.empty() ? Msg("_SB013", "No copy could be written.")
                           : replaced(Msg("_SB012", "Copy: {0}"),
                                      std::filesystem::path(copyFile).filename().string()));
  ShowChoices();
}

void sbMain::ShowChoices() {
  engine::PrefsStore* prefs = services().prefs;
  restoreVersion = 0;
  restoreDate.clear();
  if (prefs) {
    for (const engine::PrefsStore::Version& version : prefs->history(SaveGuard::kKey)) {
      if (version.kind != engine::PrefsStore::Kind::String) continue;
      std::optional<std::string> text = prefs->readVersion(SaveGuard::kKey, version.id);
      if (text && readable(*text)) {
        restoreVersion = static_cast<int>(version.id);
        restoreDate = localTime(version.written);
        break;
      }
    }
  }
  GameObject broken = GO({"Canvas", "Panel", "Broken"});
  setInteractable(GO(broken, {"RestoreBtn"}), restoreVersion != 0);
  setText(GO(broken, {"RestoreNote"}), restoreVersion != 0
                                           ? replaced(Msg("_SB005", "Saved {0}"), restoreDate)
                                           : Msg("_SB006", "No earlier save can be read"));
}

void sbMain::RestoreClick() {
  if (chosen_ || restoreVersion == 0) return;
  engine::PrefsStore* prefs = services().prefs;
  std::optional<std::string> text =
      prefs ? prefs->readVersion(SaveGuard::kKey, restoreVersion) : std::nullopt;
  if (!text || !prefs->setString(SaveGuard::kKey, *text)) return Refused();
  engine::log().info("saved record >- restored the version of " + restoreDate);
  GoOn("restored");
}

void sbMain::NewGameClick() {
  if (chosen_) return;
  // The first launch's record. The store keeps the unreadable text among the versions it
  // replaces.
  dDataBeetle fresh;
  try {
    fresh.SkillDataLoad();
    fresh.DataLoad();
    fresh.MySave();
  } catch (const DataError& error) {
    engine::log().error("saved record >- new game not stored: " + std::string(error.what()));
    return Refused();
  }
  engine::log().info("saved record >- a new game replaces the unreadable one");
  GoOn("new game");
}

void sbMain::ContinueClick() {
  if (chosen_) return;
  GoOn("continued");
}

void sbMain::GoOn(const char* what) {
  chosen_ = true;
  outcome = what;
  SaveGuard::wanted.clear();
  LoadScene(next);
}

// The choices stay as they were: the store may be busy for a moment, and a second try may work.
void sbMain::Refused() {
  outcome = "failed";
  setText(GO({"Canvas", "Panel", "Broken", "Error"}),
          Msg("_SB009", "Could not save. Please try again."));
}
