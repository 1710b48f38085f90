/*
 * Shows the team from the saved record and turns a press on a face into a visit to the power-up
 * scene. Start2 resolves each team id to an insect and then to its master row, and hangs the
 * insect's idx on the button's relay. CharClick gets that idx back, reloads the record and repeats
 * the lookup before it fills pMain's statics.
 */
#include "game/scenes/map/mTeamPanel.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/_Button.h"
#include "game/scenes/powerup/pMain.h"

void mTeamPanel::Start2() {
  GameObject panel = gameObject();
  dDataBeetle db = dDataBeetle().MyLoad();
  engine::Ref<mTeamPanel> self(this);
  for (size_t n = 0; n < db.TeamIDs.size(); ++n) {
    GameObject button = panel.findChild("tmbtn" + std::to_string(n + 1));
    if (!button) continue;
    const dDataBeetle::MyBugs* bug = db.GetMyBug(db.TeamIDs[n]);
    const dDataBeetle::BugInfo* row = bug ? db.BugInf(bug->keyIMG) : nullptr;
    if (!row) {
      // An id with no insect, or an insect with no master row, hides its button.
      button.setActive(false);
      continue;
    }
    if (auto* face = button.findChild("Image").getComponent<engine::Image>())
      face->sprite = LoadSprite("Char/" + row->IMG);
    if (auto* relay = button.getComponent<_Button>()) {
      relay->tObject = bug->idx;
      relay->_dOnClick = [self](const AnyValue& v) {
        if (mTeamPanel* team = self.get()) team->CharClick(v);
      };
    }
  }
  if (auto* coins = panel.findChild("cointxt").getComponent<engine::Text>())
    coins->text = Kanma(db.coin);
}

void mTeamPanel::CharClick(const AnyValue& insect) {
  dDataBeetle db = dDataBeetle().MyLoad();
  const dDataBeetle::MyBugs* bug = db.GetMyBug(insect.toInt());
  const dDataBeetle::BugInfo* row = bug ? db.BugInf(bug->keyIMG) : nullptr;
  if (!row) {
    engine::log().warning("team panel >- no insect " + std::to_string(insect.toInt()));
    return;
  }
  // Both statics are filled before the scene is loaded, by dereferencing lookups made on the local
  // db.
  pMain::mb = *bug;
  pMain::bi = *row;
  LoadScene("powerup");
}
