// bPlayer: the two skill buttons, their shared lock, the skill dispatcher and the hit callbacks
// that spawned skill objects call back.
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"

float bPlayer::Prm(const SkillParams& wz, std::string_view key) {
  auto it = wz.find(std::string(key));
  return it == wz.end() ? 0 : it->second;
}

bPlayer::SkillParams bPlayer::SkillPrm(const std::optional<dDataBeetle::SkillInfo>& skill) {
  if (!skill) return {};
  return {
      {"type", static_cast<float>(skill->SKILL_ID)},
      {"attack", skill->ATK},
      {"attackD", skill->UPATK},
      {"waittime", skill->RFTIME},
      {"defense", skill->UPDMG},
      {"wzTime", skill->LFTIME},
  };
}

void bPlayer::Waza1Click(const std::optional<GameObject>&) {
  if (!gameObject().activeInHierarchy() || wazaDeatTime > 0) return;
  if (bMain* m = bmain.get()) PlayOnBattle(m->btnSound);
  wazaDeatTime = wazaDeatTime2 = Prm(waza1Prm, "waittime");
  Waza(waza1Prm, gameObject(), trg);
  if (IsTeam()) PanelLock();
}

void bPlayer::Waza2Click(const std::optional<GameObject>&) {
  // The locked buttons guard this one: it does not look at the lock time itself.
  if (!gameObject().activeInHierarchy()) return;
  if (bMain* m = bmain.get()) PlayOnBattle(m->btnSound);
  wazaDeatTime = wazaDeatTime2 = Prm(waza2Prm, "waittime");
  Waza(waza2Prm, gameObject(), trg);
  PanelLock();
}

void bPlayer::PanelLock() {
  for (const char* name : {"waza1", "waza2"}) {
    GameObject button = Panel.findChild(name);
    if (auto* b = button.getComponent<engine::Button>()) b->interactable = false;
    GameObject shade = button.findChild("lockimg");
    shade.setActive(true);
    shade.setSize({70, 70});
  }
  // The latest lock decides when the buttons come back.
  cancelInvoke("PanelLockCancel");
  invoke("PanelLockCancel", wazaDeatTime);
}

void bPlayer::PanelLockCancel() {
  for (const char* name : {"waza1", "waza2"})
    if (auto* b = Panel.findChild(name).getComponent<engine::Button>()) b->interactable = true;
}

void bPlayer::Waza(const SkillParams& wz, GameObject g, GameObject trg) {
  if (!g || !trg) return;
  // An insect without this skill has an empty map: nothing to run.
  if (wz.find("type") == wz.end()) return;
  // The skills' own effects are not in the game yet: every id, known or not, does nothing here
  // beyond the lock its button already started.
}

void bPlayer::wzCallBack_Tsunoori(float, const SkillParams& wz) {
  for (const GameObject& f : Side()) {
    Vec3 p = f.position();
    BoostMarker({p.x, p.y - 0.5f, 0}, f.layer());
    if (auto* fighter = f.getComponent<bPlayer>()) GiveBuff(*fighter, wz);
  }
}

void bPlayer::wzCallBack_DrainUp(float, const SkillParams& wz) {
  Vec3 p = gameObject().position();
  BoostMarker({p.x, p.y, 0}, gameObject().layer());
  GiveBuff(*this, wz);
}

void bPlayer::GiveBuff(bPlayer& f, const SkillParams& wz) {
  f.deffBairt = Prm(wz, "defense");
  f.wzTime = Prm(wz, "wzTime");
  f.attackBairt = Prm(wz, "attackD");
}

void bPlayer::BoostMarker(Vec3 at, int layer) {
  if (GameObject marker = Spawn("Prefab/boxpwup", at)) Setレイヤー(marker, layer);
}
