/*
 * Fills a summary panel from an insect and its master row, and passes the player's input on to
 * tMain. Set keeps the insect in `mb`, which OnClick later hands to CharPage. Skill taps go
 * through the button relay to WazaClick, and dropped cards through OnDropCard to DropOnSlot. All
 * of them reach tMain through mainOf and do nothing where it finds none.
 */
#include "game/scenes/team/tTeamPnl.h"

#include "engine/core/log.h"
#include "game/data/DataError.h"
#include "game/framework/_Button.h"
#include "game/framework/_DDDrop.h"
#include "game/scenes/team/tCharPnl.h"
#include "game/scenes/team/tMain.h"

namespace {
void setText(GameObject g, const std::string& text) {
  if (auto* label = g.getComponent<engine::Text>()) label->text = text;
}
}  // namespace

void tTeamPnl::Start2() {
  mainOf();
  if (auto* drop = gameObject().getComponent<_DDDrop>())
    drop->_DropCallBack = [this](GameObject, GameObject dropped) { OnDropCard(dropped); };
}

tMain* tTeamPnl::mainOf() {
  // Looked up again for as long as `main` is empty, so Set also works before Start2 has run.
  if (!main.get()) main = GO("Main").getComponent<tMain>();
  return main.get();
}

// Pictures of an empty panel are see-through until an insect fills them.
static void showSprite(Base& self, GameObject g, const std::string& path) {
  if (auto* img = g.getComponent<engine::Image>()) {
    img->sprite = self.LoadSprite(path);
    img->color = Color{1, 1, 1, 1};
  }
}

void tTeamPnl::setSkill(GameObject button, const dDataBeetle::SkillInfo& skill) {
  showSprite(*this, GO(button, {"Image"}), "Sprites/waza/" + skill.IMG);
  setText(GO(button, {"Text"}),
          Lan(skill.NAME1, Msg("SKILID" + std::to_string(skill.SKILL_ID), skill.NAME)));
  if (auto* relay = button.getComponent<_Button>()) {
    relay->tObject = skill.SKILL_ID;
    // The callback below captures `skill` by value, as the reference points into the save copy
    // that Set drops on return.
    tMain* m = mainOf();
    // The new-insect panel has no team editor to open the skill's details.
    if (m)
      relay->_dOnClick = [ref = engine::Ref<tMain>(m), skill](const AnyValue&) {
        if (tMain* owner = ref.get()) owner->WazaClick(skill);
      };
  }
}

void tTeamPnl::Set(const dDataBeetle::MyBugs& bug, const dDataBeetle::BugInfo& row) {
  mb = bug;
  bi = row;
  GameObject self = gameObject();
  showSprite(*this, GO(self, {"FaceImg"}), "Char/" + bug.keyIMG);
  setText(GO(self, {"lvl"}), "Lv." + std::to_string(bug.lvl));

  GameObject waza2 = GO(self, {"waza2"});
  // Hidden until a match is found, so a panel refilled with a one-skill insect does not keep the
  // previous second skill. A SKILL_ID2 of 0 means there is none.
  waza2.setActive(false);
  dDataBeetle db = dDataBeetle().MyLoad();
  for (const dDataBeetle::SkillInfo& skill : db.Skills) {
    if (skill.SKILL_ID == bug.SKILL_ID1) setSkill(GO(self, {"waza1"}), skill);
    if (bug.SKILL_ID2 != 0 && skill.SKILL_ID == bug.SKILL_ID2) {
      waza2.setActive(true);
      setSkill(waza2, skill);
    }
  }

  // A DataError ends only this block: if Attack2 throws, the life just written stays, the attack,
  // recovery and star texts keep their old values, and the rest of the panel is still filled.
  try {
    setText(GO(self, {"life"}), Kanma(bug.Life2(db)));
    setText(GO(self, {"attack"}), Kanma(bug.Attack2(db)));
    setText(GO(self, {"refles"}), Kanma(bug.Recv2(db)));
    setText(GO(self, {"hoshi"}), bug.Hoshi(db));
  } catch (const DataError& e) {
    engine::log().info("summary panel: " + std::string(e.what()));
  }
  setText(GO(self, {"blife"}), "+ " + Kanma(bug.bonusStmn));
  setText(GO(self, {"battack"}), "+ " + Kanma(bug.bounsAtck));
  setText(GO(self, {"brefles"}), "+ " + Kanma(bug.bounsRecv));
  setText(GO(self, {"name"}), Lan(row.TYPE_NAME, row.TYPE_NAME_EN));

  // Stays in use for any fighting type other than 1 to 3.
  std::string icon = "Sprites/_a1";
  switch (static_cast<int>(ic(row.BTL_TYPE))) {
    case 1:
      icon = "Sprites/icnsord";
      break;
    case 2:
      icon = "Sprites/icnhart";
      break;
    case 3:
      icon = "Sprites/icnsild";
      break;
    default:
      break;
  }
  showSprite(*this, GO(self, {"zksicn"}), icon);
}

void tTeamPnl::OnClick() {
  if (tMain* m = mainOf()) m->CharPage(mb);
}

void tTeamPnl::OnDropCard(GameObject dropped) {
  auto* card = dropped.getComponent<tCharPnl>();
  // Only objects with a tCharPnl carry an insect; anything else dropped here is ignored.
  if (!card) return;
  if (tMain* m = mainOf()) m->DropOnSlot(TeamIdx, card->mb);
}
