// bPlayer: the two skill buttons, their shared lock, the skill dispatcher with its opening moves,
// and the hit callbacks that spawned skill objects call back. The rows of the skills by id are in
// bPlayer_WazaTable.cpp.
#include <cmath>
#include <string>

#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/battle/bPlayer_WazaTable.h"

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
  float type = Prm(wz, "type");
  if (!std::isfinite(type) || std::fabs(type) > 1e6f) {
    WazaUse::LogError(-1, "the skill id " + std::to_string(type) + " is not a number");
    return;
  }
  auto* owner = g.getComponent<bPlayer>();
  WazaUse use{owner ? *owner : *this, g, trg, wz, static_cast<int>(type)};
  try {
    GameObject opened;
    bool opening = use.id == 0 || WazaUse::Lunges(use.id);
    if (use.id == 0)
      opened = use.FlowingShot();
    else if (opening)
      opened = use.Lunge();
    if (const WazaUse::Row* row = WazaUse::Find(use.id)) {
      if (row->sound) use.user.SoundOn(row->sound);
      row->run(use);
    } else if (opening) {
      // The closing move: the flowing box sets off from where the user stands now.
      opened.setPosition(g.position());
    } else {
      WazaUse::LogError(use.id, "no skill has this id");
    }
  } catch (const std::exception& e) {
    WazaUse::LogError(use.id, e.what());
  }
}

GameObject bPlayer::WazaUse::FlowingShot() {
  GameObject shot = Flowing(0.3f);
  Vec3 d = trg.position() - g.position();
  float m = std::sqrt(d.x * d.x + d.y * d.y);
  if (auto* body = shot.getComponent<engine::Rigidbody2D>(); body && m > 0)
    body->setVelocity({d.x / m * 2, d.y / m * 2});
  Dasyu(g, trg);
  return shot;
}

GameObject bPlayer::WazaUse::Lunge() {
  Vec3 f = DasyuRg(g, trg, 10);
  Impulse(g, f);
  user.rStop = 1;  // the push plays out instead of being stopped at once
  GameObject box = Flowing(1);
  Impulse(box, f);
  return box;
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
