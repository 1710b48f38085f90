/*
 * Shows a new insect with its details and, for a present, takes it into the collection. The
 * creator must fill in myBug and mode before Start2, which opens the panel at once when mode is
 * true. Otherwise Update2 waits for a tap, and CharClick then shows the panel, stores the insect
 * and sets mode to true. Closing the panel and returning the camera is left to ceMain::PanelClose.
 */
#include "game/scenes/grounds/ceNewChar.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/Saturating.h"
#include "game/framework/_Animation.h"
#include "game/framework/_Button.h"
#include "game/scenes/grounds/ceMain.h"
#include "game/scenes/grounds/grounds_ui.h"
#include "game/scenes/team/tMain.h"
#include "game/scenes/team/tTeamPnl.h"

using namespace grounds_ui;

void ceNewChar::Start2() {
  if (GameObject m = GO("Main")) main = m.getComponent<ceMain>();
  btnState = gameObject().getComponent<ButtonState>();
  engine::Sprite first = LoadSprite("Image/" + myBug.keyIMG + "_001");
  if (auto* anim = gameObject().getComponent<_Animation>())
    anim->sprites = {first, LoadSprite("Image/" + myBug.keyIMG + "_002")};
  if (auto* sr = gameObject().getComponent<engine::SpriteRenderer>()) sr->sprite = first;
  if (mode) CharClick();
}

void ceNewChar::Update2() {
  if (ButtonState* state = btnState.get(); state && state->IsUp()) CharClick();
}

// Shows the panel in both modes and goes on to the save only for a present. An unknown type stops
// before that, so the present stays stored.
void ceNewChar::CharClick() {
  show(GO({"Canvas", "RightTop"}), false);
  show(GO({"LeftTop", "bkbtn"}), false);
  if (engine::AudioSource* player = audioSource.get(); player && audPuni)
    player->playOneShot(audPuni);

  dDataBeetle db = dDataBeetle().MyLoad();
  const dDataBeetle::BugInfo* found = db.BugInf(myBug.keyIMG);
  if (!found) {
    engine::log().error("ceNewChar >- no insect type " + myBug.keyIMG);
    return;
  }
  const dDataBeetle::BugInfo row = *found;

  if (GameObject cam = GO("Main Camera")) {
    Vec3 at = gameObject().position();
    // The camera goes two units to the left, which leaves the insect right of the centre; its z is
    // kept.
    cam.setPosition({at.x - 2, at.y, cam.position().z});
  }
  FillPanel(db, row);
  if (mode) return;

  // The present joins the collection now, numbered after every insect owned at this moment.
  if (!db.prsTsubo) {
    engine::log().warning("ceNewChar >- the present was taken already");
    return;
  }
  int largest = 0;
  for (const dDataBeetle::MyBugs& owned : db.myBugs) largest = std::max(largest, owned.idx);
  // Based on the largest number, not the count, so gaps cause no duplicates: with 1, 2 and 5 owned
  // it becomes 6. The first insect of all gets 1.
  myBug.idx = largest + 1;
  show(GO({"tabims", "bikuri"}), false);
  gameObject().setActive(false);
  // Clearing the present and adding the insect share one save, so it can be neither lost nor taken
  // twice.
  db.prsTsubo.reset();
  db.myBugs.push_back(myBug);
  db.MySave();
  // From now on CharClick stops after filling the panel.
  mode = true;
  engine::log().info("grounds >- the present " + myBug.keyIMG + " joins as insect " +
                     std::to_string(myBug.idx));
}

void ceNewChar::FillPanel(const dDataBeetle& db, const dDataBeetle::BugInfo& row) {
  GameObject panel = GO({"LeftTop", "newPanel2"});
  show(panel, true);
  if (!panel) return;
  GameObject summary = GO(panel, {"tmc1"});
  // Must come before WireSkill, which replaces the click handlers that the card has put on the
  // skill icons.
  if (auto* card = summary.getComponent<tTeamPnl>()) card->Set(myBug, row);
  WireSkill(GO(summary, {"waza1"}), myBug.SKILL_ID1, db);
  WireSkill(GO(summary, {"waza2"}), myBug.SKILL_ID2, db);
  GameObject says = GO(panel, {"getComArea"});
  show(says, true);
  setText(GO(says, {"Text"}), Lan(row.TYPE_NAME, row.TYPE_NAME_EN) + Msg("getComv", ""));

  GameObject slots = GO(panel, {"leafpnl"});
  for (int d = 1; d <= 8; ++d) {
    GameObject pup = GO(slots, {"pup" + std::to_string(d)});
    // A slot object without an entry in Leafs is left as it is; d counts from 1, the vector from
    // 0.
    if (!pup || static_cast<size_t>(d) > myBug.Leafs.size()) continue;
    const dDataBeetle::LeafInfo& slot = myBug.Leafs[static_cast<size_t>(d - 1)];
    show(GO(pup, {"leaf"}), false);
    show(GO(pup, {"lock"}), !slot.op);
    GameObject bar = GO(pup, {"nxtbar"});
    show(bar, !slot.op);
    if (!slot.op) {
      GameObject fill = GO(bar, {"bar"});
      // The bar shows how much of 8 remains: kaiho 2 fills 6/8 of the width, kaiho 8 nothing. A
      // kaiho above 8 would give a negative width, which the next line raises to 0.
      float width = bar.size().x * static_cast<float>(Saturating::Sub(8, slot.kaiho)) / 8.0f;
      fill.setSize({std::max(width, 0.0f), fill.size().y});
    }
    GameObject icon = GO(pup, {"tpicon"});
    SetColor(icon, "#FFFFFF", 1);
    setSprite(icon, LoadSprite(slot.type == 1 ? "Sprites/sord" : "Sprites/harticn"));
  }
}

// The summary panel binds its skill icons to a team editor, which the grounds have not: here
// they open the grounds' own skill panel.
void ceNewChar::WireSkill(GameObject button, int skillId, const dDataBeetle& db) {
  auto* relay = button ? button.getComponent<_Button>() : nullptr;
  const dDataBeetle::SkillInfo* skill = db.GetSkill(skillId);
  if (!relay || !skill) return;
  engine::Ref<ceNewChar> self(this);
  // Copies the skill into the handler, because `skill` points into CharClick's local db and is
  // gone by the time of the tap.
  relay->_dOnClick = [self, info = *skill](const AnyValue&) {
    if (ceNewChar* shown = self.get()) shown->WazaClick(info);
  };
}

void ceNewChar::WazaClick(const dDataBeetle::SkillInfo& obj) {
  GameObject panel = GO({"newPanel", "wazapanel"});
  if (!panel) return;
  // Any skill icon closes an open panel, so seeing the other skill takes a second tap.
  if (panel.activeSelf()) {
    panel.setActive(false);
    return;
  }
  panel.setActive(true);
  tMain::FillSkillPanel(panel, obj);
}
