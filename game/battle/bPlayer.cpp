// bPlayer: stats, the frame step, walking the navigation mesh, the strike, the life bar and
// floating numbers, the knock-out with its revival, separation and the dash helpers.
#include "game/battle/bPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/render/letterbox.h"
#include "game/battle/bEnemy.h"
#include "game/battle/bMain.h"
#include "game/data/Saturating.h"
#include "game/framework/_Position.h"

namespace {
bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The unit direction, or zero for points closer than the game can tell apart.
Vec3 unitTo(Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  float m = d.length();
  if (m < 0.00001f) return {};
  return {d.x / m, d.y / m, d.z / m};
}

bool isNumber(Vec3 v) { return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z); }

// Master numbers read as decimals and cut towards zero, as every stat is; a stored level or
// master number far past the game's range stops at the ends of int.
int cut(float v) { return Saturating::Cut(v); }

int levelStat(const std::string& base, const std::string& add, int lvl) {
  return Saturating::Add(cut(Base::ic(base)), cut(Base::ic(add) * static_cast<float>(lvl)));
}

// The insect kind that fights at home on a stage: areas cycle through kinds 3, 1, 2.
bool atHome(int stageIndex, const std::string& insectType) {
  if (stageIndex > 44) return false;
  static constexpr const char* kHome[] = {"3", "1", "2"};
  return insectType == kHome[(stageIndex / 5) % 3];
}
}  // namespace

// --- set-up ---

void bPlayer::SetData(const dDataBeetle& db, const dDataBeetle::MyBugs& insect,
                      const dDataBeetle::BugInfo& row,
                      const std::optional<dDataBeetle::SkillInfo>& skinf1,
                      const std::optional<dDataBeetle::SkillInfo>& skinf2) {
  mb = insect;
  bi = row;
  int lvl = insect.lvl;
  int L = levelStat(row.BASE_STMN, row.ADD_STMN, lvl);
  int A = levelStat(row.BASE_OFFE, row.ADD_OFFE, lvl);
  int R = levelStat(row.BASE_RECV, row.ADD_RECV, lvl);
  // A fighter counts the leaves of every slot, open or not.
  dDataBeetle::LeafPower leaves = insect.Leaves(db, false);
  L = Saturating::Add(Saturating::Add(L, leaves.life), insect.bonusStmn);
  A = Saturating::Add(Saturating::Add(A, leaves.attack), insect.bounsAtck);
  R = Saturating::Add(R, insect.bounsRecv);
  if (atHome(bMain::stageIndex, row.INSEC_TYPE)) {
    R = cut(static_cast<float>(R) * 1.5f);
    L = Saturating::Add(L, L);
    A = cut(static_cast<float>(A) * 1.1f);
  }
  life = blife = static_cast<float>(L);
  attack = static_cast<float>(A);
  recv = static_cast<float>(R);
  waza1Prm = SkillPrm(skinf1);
  waza2Prm = SkillPrm(skinf2);
}

// The hitbox is on in the template; a fighter that has not started yet must not strike with it
// (its first physics step comes before its start).
void bPlayer::Awake() { Atbase().setActive(false); }

void bPlayer::Start2() {
  blife = life;
  bmain = GO("Main").getComponent<bMain>();
  Atbase().setActive(false);
  Vec3 s = gameObject().findChild("lbar").localScale();
  lbscale = {s.x, s.y};
  if (!startsWith(gameObject().name(), "enemy")) return;
  // The name label is a nicety: a battle without one fights on.
  try {
    GameObject label = Copy("Prefab/param", GO("pCanvas"));
    prm = label;
    if (auto* follow = label.getComponent<_Position>()) follow->trg = gameObject();
  } catch (const std::exception&) {
  }
}

// --- frame step ---

void bPlayer::Update2() {
  if (bMain::stopFlg) return;
  float dt = deltaTime();
  _delTim += dt;
  if (wzTime <= 0) {
    attackBairt = 0;
    deffBairt = 0;
  } else {
    wzTime -= dt;
  }
  if (rStop <= 0) {
    if (engine::Rigidbody2D* body = RigidBody.get()) body->setVelocity({0, 0});
  } else {
    rStop -= dt;
  }
  GameObject lbar = gameObject().findChild("lbar");
  if (life <= 0) {
    lbar.setLocalScale({0, lbscale.y, 0});
    Dead();
    return;
  }
  lbar.setLocalScale({life / blife * lbscale.x, lbscale.y, 0});
  向き();
  移動();
  PlayUpdate();
}

void bPlayer::PlayUpdate() {
  float dt = deltaTime();
  if (wazaDeatTime > 0) {
    wazaDeatTime -= dt;
    float h = wazaDeatTime2 > 0 ? std::max(wazaDeatTime, 0.0f) / wazaDeatTime2 * 70 : 0;
    for (const char* button : {"waza1", "waza2"})
      Panel.findChild(button).findChild("lockimg").setSize({70, h});
  }
  if (cDeatTime > 0) {
    cDeatTime -= dt;
    float w = cDeatTime2 > 0 ? std::max(cDeatTime, 0.0f) / cDeatTime2 * 63 : 0;
    Panel.findChild("deadimg").findChild("dedbar").setSize({w, 8.85f});
  }
}

// --- walking and targeting ---

void bPlayer::移動() {
  bMain* m = bmain.get();
  if (!m || m->enemys.empty()) return;
  if (!trg) {
    trg = m->enemys[static_cast<size_t>(
        random().rangeExclusive(0, static_cast<int>(m->enemys.size())))];
    NavMeshRef();
    if (!trg) return;  // a stale entry: draw again next frame
  }
  float dt = deltaTime();
  navMeshTm += dt;
  if (_navMeshTm < navMeshTm) {
    NavMeshRef();
    navMeshTm = 0;
  }
  GameObject me = gameObject();
  me.setLocalRotation(0);

  auto* foe = trg.getComponent<bEnemy>();
  float reach = foe && foe->bossFlg ? kBossStrikeRange : kStrikeRange;
  if ((trg.position() - me.position()).length() < reach) {
    FaceImg(trg.position());
    moveMode = 1;
    AttackWait();
    lftm = 0;
    return;
  }
  moveMode = 0;
  lftm += dt;
  if (lftm_ < lftm) {
    LifeUpdate();
    lftm = 0;
  }
  if (charWait > 0) {
    charWait -= dt;
    return;
  }
  engine::Vec2 at = me.position().xy();
  if ((next - at).length() < 0.2f) {
    if (corners.empty()) {
      NavMeshRef();
      return;
    }
    next = corners.front().xy();
    corners.pop_front();
  }
  engine::Vec2 d = next - at;
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  float len = d.length();
  Vec3 step{d.x / len * dt * 2, d.y / len * dt * 2, 0};
  MoveBy(me, step);
  FaceImg(me.position() + step);
}

void bPlayer::NavMeshRef() {
  navMeshTm = 0;
  if (!trg || !services().navigation) return;
  Vec3 from = gameObject().position();
  std::optional<engine::NavPath> path =
      services().navigation->findPath(from.xy(), trg.position().xy());
  if (!path) return;  // keep walking the old corners; asked again when they run out
  corners.clear();
  for (engine::Vec2 c : path->corners) corners.push_back({c.x, c.y, 0});
  next = from.xy();
}

// --- the strike ---

void bPlayer::AttackWait() {
  if (attackWaitCnt > 0) {
    attackWaitCnt -= deltaTime();
    return;
  }
  Vec3 d = unitTo(gameObject().position(), trg.position());
  float m = std::fabs(d.x) + std::fabs(d.y);
  Vec3 step{d.x / m * 0.5f, d.y / m * 0.5f, 0};
  if (!isNumber(step)) return;  // on top of the target: tried again next frame
  MoveBy(gameObject(), step);
  attackWaitCnt = 3;
  if (startsWith(gameObject().name(), "enemy") && random().rangeInclusive(0, 1) == 0) {
    Waza1Click();
    return;
  }
  Atbase().setActive(true);
  invoke("attackOff", 0.5f);
}

void bPlayer::attackOff() { Atbase().setActive(false); }

void bPlayer::Attack(GameObject g) {
  if (!g || g.layer() == gameObject().layer()) return;
  if (!startsWith(g.name(), "player") && !startsWith(g.name(), "enemy")) return;
  Atbase().setActive(false);  // one strike hits once
  Particles("Prefab/box2", 5, g.position());
  auto* target = g.getComponent<bPlayer>();
  if (auto* body = g.getComponent<engine::Rigidbody2D>()) {
    Vec3 push = unitTo(gameObject().position(), g.position()) * impulseMagnitude;
    body->addImpulse(push.xy());
    if (target) target->rStop = 0.3f;  // the push plays out instead of being stopped at once
  }
  if (target) {
    float a = attack;
    if (attackBairt != 0) a *= attackBairt;
    if (target->deffBairt != 0) a /= target->deffBairt;
    target->Life(target->life - static_cast<float>(cut(a)));
  }
  trg = {};
  if (bMain* m = bmain.get()) PlayOnBattle(m->audAtck);
}

// --- life ---

void bPlayer::Life(float value) {
  int n = cut(life - value);
  GameObject canvas = bsCanvas ? bsCanvas : GO("Canvas");
  if (GameObject number = Spawn("Prefab/val", gameObject().position(), canvas)) {
    // Canvas children sit in screen pixels: the number goes where the fighter shows.
    engine::Camera* camera = _mainCamera ? _mainCamera.get() : engine::Camera::main();
    if (camera && canvas.getComponent<engine::Canvas>()) {
      Vec3 s = camera->worldToScreenPoint(gameObject().position());
      number.setPosition(canvas.transformPoint(
          {s.x - engine::kReferenceWidth / 2.0f, s.y - engine::kReferenceHeight / 2.0f, 0}));
    }
    std::vector<engine::Text*> labels = number.getComponentsInChildren<engine::Text>();
    if (!labels.empty()) {
      engine::Text* label = labels.front();
      label->text = std::to_string(std::abs(n));
      if (n < 0)
        SetColor(label->gameObject(), "#FF007F", 1);
      else if (IsTeam())
        SetColor(label->gameObject(), "#FF0000", 1);
    }
  }
  // A fighter without its stats yet has no maximum to cap at.
  life = blife > 0 ? std::min(value, blife) : value;
}

// --- knock-out and revival ---

void bPlayer::Dead() {
  if (bMain* m = bmain.get()) std::erase(m->players, gameObject());
  gameObject().setActive(false);
  DelGo = Spawn("Prefab/dead", gameObject().position());
  DeadLock();
}

void bPlayer::DeadLock() {
  cDeatTime = cDeatTime2 = kKnockOutTime;
  SetAlpha(Panel.findChild("face"), 0);
  GameObject deadimg = Panel.findChild("deadimg");
  deadimg.setActive(true);
  deadimg.findChild("dedbar").setSize({63, 8.85f});
  // A revival that was still pending from an earlier knock-out would cut this one short.
  cancelInvoke("DeadLockkCancel");
  invoke("DeadLockkCancel", cDeatTime);
  deadFlg = true;
}

void bPlayer::DeadLockkCancel() {
  bMain* m = bmain.get();
  if ((m && m->DeadEnd) || !deadFlg) return;
  DelGo.destroy();
  Particles("Prefab/box2", 20, gameObject().position());
  life = blife * 0.5f;
  SetAlpha(Panel.findChild("face"), 1);
  Panel.findChild("deadimg").setActive(false);
  if (m) m->players.push_back(gameObject());
  gameObject().setActive(true);
  deadFlg = false;
}

// --- separation, evasion, dashes ---

void bPlayer::OnTriggerStay2D(GameObject other) {
  const std::string& own = gameObject().name();
  if (!other || !startsWith(other.name(), std::string_view(own).substr(0, 4))) return;
  Vec3 away = unitTo(other.position(), gameObject().position());
  // Stays come once per physics step, so the drift is counted in physics time. The step's
  // results are written back to the fighter after the contacts are told, so the move waits for
  // the frame step.
  drift_ = drift_ + away * (kSeparationSpeed * engine::PhysicsWorld::kFixedStep);
}

void bPlayer::PreUpdate() {
  if (drift_ == Vec3{}) return;
  MoveBy(gameObject(), drift_);
  drift_ = {};
}

void bPlayer::MoveKaihi(GameObject gm) {
  if (!trg || MVKaihObj) return;
  Vec3 at = gameObject().position();
  float a = Get角度(at, trg.position());
  bool ue = (45 < a && a < 135) || (-135 < a && a < -45);
  Vec3 d = unitTo(at, trg.position());
  float want = ue ? d.x : d.y;
  GameObject best;
  float bestDistance = 0;
  for (const GameObject& c : gm.children()) {
    Vec3 e = unitTo(at, c.position());
    float side = ue ? e.x : e.y;
    if (!((side > 0 && want > 0) || (side < 0 && want < 0))) continue;
    float distance = (c.position() - at).length();
    if (!best || distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  MVKaihObj = best;
  nwKaih = best;
  _delTim = 0;
  if (IsTeam()) {
    engine::log().info(std::string("ue >- ") + (ue ? "True" : "False"));
    engine::log().info("nwKaih >- " + (best ? best.name() : std::string("null")));
  }
}

Vec3 bPlayer::DasyuRg(GameObject g, GameObject trg, float power) {
  if (!g || !trg) return {};
  Vec3 d = unitTo(g.position(), trg.position());
  float m = std::fabs(d.x) + std::fabs(d.y);
  // Two fighters on one point have no way to go: no push (a push that is not a number would
  // ruin the body it is given to).
  if (m == 0) return {};
  return {d.x / m * power, d.y / m * power, 0};
}

void bPlayer::Dasyu(GameObject g, GameObject trg) {
  Vec3 step = DasyuRg(g, trg, 0.5f);
  if (isNumber(step)) MoveBy(g, step);
}

// --- helpers ---

bool bPlayer::IsTeam() const { return startsWith(gameObject().name(), "player"); }

GameObject bPlayer::Img() const { return gameObject().findChild("img"); }

GameObject bPlayer::Atbase() const { return Img().findChild("atbase"); }

GameObject bPlayer::Pref(const std::string& path) {
  auto it = prefTbl.find(path);
  if (it == prefTbl.end()) {
    GameObject t = services().templates ? services().templates->load(path) : GameObject{};
    it = prefTbl.emplace(path, t).first;
  }
  return it->second;
}

GameObject bPlayer::Spawn(const std::string& path, Vec3 at, GameObject parent) {
  GameObject pref = Pref(path);
  if (!pref) return {};
  GameObject g = parent ? Copy(pref, parent) : Copy(pref);
  g.setPosition(at);
  return g;
}

void bPlayer::Particles(const std::string& path, int count, Vec3 at) {
  if (GameObject pref = Pref(path)) ParticleStart(pref, count, at);
}

void bPlayer::PlayOnBattle(const engine::ClipRef& clip) {
  bMain* m = bmain.get();
  engine::AudioSource* player = m ? m->audioSource.get() : nullptr;
  if (player && clip) player->playOneShot(clip);
}

std::vector<GameObject> bPlayer::Side() const {
  std::vector<GameObject> out;
  bMain* m = bmain.get();
  if (!m) return out;
  for (const GameObject& f : IsTeam() ? m->players : m->enemys)
    if (f) out.push_back(f);
  return out;
}

void bPlayer::FaceImg(Vec3 to) { Img().setLocalRotation(getRotation(gameObject().position(), to)); }

void bPlayer::MoveBy(GameObject g, Vec3 step) { g.setPosition(g.position() + step); }
