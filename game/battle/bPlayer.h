#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

class bMain;

// One fighter on the battlefield: a team insect "player1" ... "player3", or, through the
// subclass bEnemy, an enemy. Its side is the start of its object name ("player" / "enemy"); each
// side and what it spawns share one physics layer. It walks the navigation mesh toward a foe
// drawn at random, lunges and strikes with its hitbox "img" / "atbase" when in reach, shows the
// damage it takes as floating numbers, falls when its life runs out and, on the team's side,
// comes back 20 s later with half its life. Movement, strikes and the knock-out live in
// bPlayer.cpp; the skill buttons, their lock and the skill dispatcher in bPlayer_Waza.cpp, what
// each skill id does in bPlayer_WazaTable.cpp.
class bPlayer : public Base {
 public:
  ENGINE_TYPE(bPlayer)
  using SkillParams = std::map<std::string, float>;

  // --- set-up and frame step ---
  void SetData(const dDataBeetle& db, const dDataBeetle::MyBugs& mb, const dDataBeetle::BugInfo& bi,
               const std::optional<dDataBeetle::SkillInfo>& skinf1,
               const std::optional<dDataBeetle::SkillInfo>& skinf2);
  void Awake() override;
  void Start2() override;
  void Update2() override;

  // --- virtual operations, in slot order after Base's ---
  virtual void PlayUpdate();
  virtual void Dead();
  virtual void 向き() {}
  virtual void Attack(GameObject g);
  virtual void 移動();

  float Life() const { return life; }
  void Life(float value);
  float Speed() const { return speed; }
  void RigiStop() { rStop = 0.3f; }
  void NavMeshRef();
  void AttackWait();
  void attackOff();
  void DeadLock();
  void DeadLockkCancel();
  void LifeUpdate() {}
  void MoveKaihi(GameObject gm);
  static Vec3 DasyuRg(GameObject g, GameObject trg, float power);
  static void Dasyu(GameObject g, GameObject trg);

  // --- skills (bPlayer_Waza.cpp) ---
  void Waza1Click(const std::optional<GameObject>& obj = std::nullopt);
  void Waza2Click(const std::optional<GameObject>& obj = std::nullopt);
  void Waza(const SkillParams& wz, GameObject g, GameObject trg);
  void PanelLock();
  void PanelLockCancel();
  void wzCallBack_DrainUp(float dmz, const SkillParams& wz);
  void wzCallBack_Tsunoori(float dmz, const SkillParams& wz);
  // The parameter map of one skill row ("type", "attack", "attackD", "waittime", "defense",
  // "wzTime"); empty when there is no row.
  static SkillParams SkillPrm(const std::optional<dDataBeetle::SkillInfo>& skill);

  // Same-side separation: the fighter drifts away from a same-side body it touches.
  void OnTriggerStay2D(GameObject other) override;
  void PreUpdate() override;

  // Speed of the drift apart of two same-side fighters, units a second.
  static constexpr float kSeparationSpeed = 2;
  // Reach of a team fighter's strike, and against a boss.
  static constexpr float kStrikeRange = 1.5f;
  static constexpr float kBossStrikeRange = 2;
  // Length of a knock-out, seconds.
  static constexpr float kKnockOutTime = 20;

  // --- fields, in declaration order ---
  float recv = 100;
  float life = 100;
  float blife = 0;
  float attack = 20;
  engine::Ref<bMain> bmain;
  float attackBairt = 0;
  float deffBairt = 0;
  float wzTime = 0;
  GameObject prm;
  std::optional<dDataBeetle::MyBugs> mb;
  std::optional<dDataBeetle::BugInfo> bi;
  engine::Vec2 lbscale{0, 0};
  GameObject Panel;
  SkillParams waza1Prm, waza2Prm;
  float wazaDeatTime = 0;
  float wazaDeatTime2 = 0;
  float cDeatTime = 0;
  float cDeatTime2 = 0;
  bool deadFlg = false;
  GameObject DelGo;
  float rStop = 0;
  GameObject trg;
  float speed = 2;
  float attackWaitCnt = 1;
  float impulseMagnitude = 5;
  int moveMode = 0;
  std::deque<Vec3> corners;
  engine::Vec2 next{0, 0};
  float navMeshTm = 0;
  float _navMeshTm = 3;
  GameObject nwKaih;
  float _delTim = 0;
  GameObject MVKaihObj;
  float lftm = 0;
  float lftm_ = 1;
  float charWait = 0;
  std::vector<GameObject> wzz;

  // A skill's number, 0 when the map lacks it (an insect without that skill).
  static float Prm(const SkillParams& wz, std::string_view key);

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("recv", &bPlayer::recv)
        .field("life", &bPlayer::life)
        .property(
            "Life", [](const bPlayer& self) { return self.Life(); },
            [](bPlayer& self, const float& v) {
              // Copying a template copies `life` itself; the setter's cap and floating number
              // are for a fighter on the field (a copy has no object yet while it is filled).
              // Bound before `blife`: fields are filled in this order, and a life given
              // before the maximum is known is kept as it is.
              if (self.gameObject()) self.Life(v);
            })
        .field("blife", &bPlayer::blife)
        .field("attack", &bPlayer::attack)
        .field("bmain", &bPlayer::bmain)
        .field("attackBairt", &bPlayer::attackBairt)
        .field("deffBairt", &bPlayer::deffBairt)
        .field("wzTime", &bPlayer::wzTime)
        .field("prm", &bPlayer::prm)
        .field("mb", &bPlayer::mb)
        .field("bi", &bPlayer::bi)
        .field("lbscale", &bPlayer::lbscale)
        .field("Panel", &bPlayer::Panel)
        .field("waza1Prm", &bPlayer::waza1Prm)
        .field("waza2Prm", &bPlayer::waza2Prm)
        .field("wazaDeatTime", &bPlayer::wazaDeatTime)
        .field("wazaDeatTime2", &bPlayer::wazaDeatTime2)
        .field("cDeatTime", &bPlayer::cDeatTime)
        .field("cDeatTime2", &bPlayer::cDeatTime2)
        .field("deadFlg", &bPlayer::deadFlg)
        .field("DelGo", &bPlayer::DelGo)
        .field("rStop", &bPlayer::rStop)
        .field("trg", &bPlayer::trg)
        .field("speed", &bPlayer::speed)
        .field("attackWaitCnt", &bPlayer::attackWaitCnt)
        .field("impulseMagnitude", &bPlayer::impulseMagnitude)
        .field("moveMode", &bPlayer::moveMode)
        .field("next", &bPlayer::next)
        .field("navMeshTm", &bPlayer::navMeshTm)
        .field("_navMeshTm", &bPlayer::_navMeshTm)
        .field("nwKaih", &bPlayer::nwKaih)
        .field("_delTim", &bPlayer::_delTim)
        .field("MVKaihObj", &bPlayer::MVKaihObj)
        .field("lftm", &bPlayer::lftm)
        .field("lftm_", &bPlayer::lftm_)
        .field("charWait", &bPlayer::charWait)
        .field("wzz", &bPlayer::wzz)
        .property(
            "corners",
            [](const bPlayer& self) {
              return std::vector<Vec3>(self.corners.begin(), self.corners.end());
            },
            [](bPlayer& self, const std::vector<Vec3>& v) {
              self.corners.assign(v.begin(), v.end());
            })
        .property(
            "Speed", [](const bPlayer& self) { return self.Speed(); }, nullptr)
        .method("SetData", &bPlayer::SetData)
        .method("PlayUpdate", &bPlayer::PlayUpdate)
        .method("Dead", &bPlayer::Dead)
        .method("向き", &bPlayer::向き)
        .method("Attack", &bPlayer::Attack)
        .method("移動", &bPlayer::移動)
        .method("RigiStop", &bPlayer::RigiStop)
        .method("NavMeshRef", &bPlayer::NavMeshRef)
        .method("AttackWait", &bPlayer::AttackWait)
        .method("attackOff", &bPlayer::attackOff)
        .method("DeadLock", &bPlayer::DeadLock)
        .method("DeadLockkCancel", &bPlayer::DeadLockkCancel)
        .method("LifeUpdate", &bPlayer::LifeUpdate)
        .method("MoveKaihi", &bPlayer::MoveKaihi)
        .staticMethod("DasyuRg", &bPlayer::DasyuRg)
        .staticMethod("Dasyu", &bPlayer::Dasyu)
        .method("Waza1Click", &bPlayer::Waza1Click)
        .method("Waza2Click", &bPlayer::Waza2Click)
        .method("Waza", &bPlayer::Waza)
        .method("PanelLock", &bPlayer::PanelLock)
        .method("PanelLockCancel", &bPlayer::PanelLockCancel)
        .method("wzCallBack_DrainUp", &bPlayer::wzCallBack_DrainUp)
        .method("wzCallBack_Tsunoori", &bPlayer::wzCallBack_Tsunoori);
  }

 protected:
  bool IsTeam() const;  // the object name starts with "player"
  GameObject Img() const;
  GameObject Atbase() const;
  // The template at `path`, kept for the fighter's life; none when there is none (logged once).
  GameObject Pref(const std::string& path);
  // A copy of the template at `path` at the world point `at`, under `parent` when given; none
  // when the template is missing.
  GameObject Spawn(const std::string& path, Vec3 at, GameObject parent = {});
  // `count` copies of the particle template at `at`, when it exists.
  void Particles(const std::string& path, int count, Vec3 at);
  // Plays `clip` once on the battle's sound player.
  void PlayOnBattle(const engine::ClipRef& clip);
  // The standing fighters of this fighter's side.
  std::vector<GameObject> Side() const;
  // The three numbers of a buff skill given to `f`.
  static void GiveBuff(bPlayer& f, const SkillParams& wz);
  // The boost marker "Prefab/boxpwup" on the side's layer at `at`.
  void BoostMarker(Vec3 at, int layer);
  // Turns "img" to face `to` from the fighter (the pictures point their heads up, +y).
  void FaceImg(Vec3 to);
  // Moves the object by `step`, keeping its z.
  static void MoveBy(GameObject g, Vec3 step);

 private:
  // One use of a skill, with the table of what each skill id does (bPlayer_WazaTable.h).
  struct WazaUse;

  Vec3 drift_{};  // same-side separation gathered from this frame's physics steps
};
