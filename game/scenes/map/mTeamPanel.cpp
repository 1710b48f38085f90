#include "game/scenes/map/mTeamPanel.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/_Button.h"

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
  engine::log().info("team panel >- insect " + std::to_string(insect.toInt()) + " to power up");
  if (!services().scenes || !services().scenes->exists("powerup")) {
    engine::log().warning("team panel >- the scene \"powerup\" is not in this build; staying");
    return;
  }
  LoadScene("powerup");
}
