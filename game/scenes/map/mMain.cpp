/*
 * Runs the world map: shows which areas are open, announces new ones, gives the daily nut and
 * starts stages. Start2 gathers its changes in one copy of the save and stores it near the end,
 * while the helpers it calls load copies of their own. A tap on an area goes to StageClick, which
 * keeps the area in `stage` and fills the list; StageStartClick combines that with the button's
 * number and hands level and index to the battle through static members. Update2 moves the
 * drifting objects and holds the camera inside the map. Rewards from advertisements, sharing and
 * reviews all end in RewSuccEnd.
 */
#include "game/scenes/map/mMain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "engine/render/renderer.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite_library.h"
#include "game/battle/bMain.h"
#include "game/data/Saturating.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/ButtonClickVC.h"
#include "game/framework/_BGM.h"
#include "game/framework/_Button.h"
#include "game/framework/_Nagareru.h"
#include "game/services/RewordControl.h"
#include "game/services/SharePanel.h"
#include "game/services/_Notifications.h"

// Static, so the camera position survives a scene change: GoScene stores it and the next Start2
// goes back to it.
engine::Vec2 mMain::CamPos{0, 0};

namespace {

struct Area {
  const char* title;
  const char* inner;
  int offset;  // the level of stage j is 2j + offset
};
// Entry 0 belongs to area 1. The offsets give area 1 the levels 1, 3, 5 and so on, area 2 starts
// at 2 + 6 = 8 and area 11 at 2 + 78 = 80.
constexpr std::array<Area, 11> kAreas = {{{"#00E879", "#68D19F", -1},
                                          {"#F5D96E", "#D6BA4F", 6},
                                          {"#bee6ff", "#77a5c3", 13},
                                          {"#9c55d9", "#7228b0", 20},
                                          {"#87cefa", "#4169e1", 27},
                                          {"#00E879", "#68D19F", 34},
                                          {"#87cefa", "#4169e1", 41},
                                          {"#00E879", "#68D19F", 48},
                                          {"#dcdcdc", "#a9a9a9", 55},
                                          {"#e6e6fa", "#87cefa", 62},
                                          {"#dda0dd", "#8a2be2", 78}}};

// Null outside 1 to 11, including 0, which stands for the grounds; callers fall back on level 0 or
// white.
const Area* areaOf(int area) { return area >= 1 && area <= 11 ? &kAreas[area - 1] : nullptr; }

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}
void show(GameObject g, bool on) {
  if (g) g.setActive(on);
}
void setImage(GameObject g, const engine::Sprite& sprite) {
  if (!g) return;
  if (auto* image = g.getComponent<engine::Image>())
    image->sprite = sprite;
  else if (auto* renderer = g.getComponent<engine::SpriteRenderer>())
    renderer->sprite = sprite;
}
// A map node's own picture and every picture under it.
void setOpaque(GameObject g) {
  if (g) Base::SetAlphaAll(g, 1);
}
// A negative layer means that the sorting layer stays unchanged.
void setSortingOrder(GameObject g, int order, int layer = -1) {
  if (!g) return;
  for (auto* renderer : g.getComponentsInChildren<engine::SpriteRenderer>()) {
    renderer->sortingOrder = order;
    if (layer >= 0) renderer->sortingLayer = layer;
  }
}
// Moves in the plane and keeps the z of `from`. A distance within one step lands exactly on the
// goal, so nothing overshoots: from (0, 0) to (3, 4) a step of 1 gives (0.6, 0.8), a step of 5 or
// more the goal itself.
Vec3 toward(Vec3 from, Vec3 to, float step) {
  Vec3 d{to.x - from.x, to.y - from.y, 0};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // The zero test also protects the division below when both points coincide.
  if (len <= step || len == 0) return {to.x, to.y, from.z};
  return {from.x + d.x / len * step, from.y + d.y / len * step, from.z};
}
std::string nodeName(int area) { return "map" + std::to_string(area); }
// The battle's big blast, shown on the map as a pop. Its hit area is for fights: here it would
// sit over the node it announces and take the player's first taps.
void popAt(GameObject pop, Vec3 at) {
  if (!pop) return;
  pop.setPosition(at);
  for (auto* collider : pop.getComponentsInChildren<engine::Collider2D>())
    collider->setEnabled(false);
}

}  // namespace

int mMain::StageLevel(int area, int j) {
  const Area* a = areaOf(area);
  return a ? 2 * j + a->offset : 0;
}
std::string mMain::TitleColor(int area) {
  const Area* a = areaOf(area);
  return a ? a->title : "#FFFFFF";
}
std::string mMain::InnerColor(int area) {
  const Area* a = areaOf(area);
  return a ? a->inner : "#FFFFFF";
}

void mMain::Start2() {
  WireButtons();

  dDataBeetle db = dDataBeetle().MyLoad();
  // A fresh save starts with one entry, the first stage, already open.
  if (db.stageList.empty()) db.stageList.push_back(1);
  bool newGame = db.myBugs.empty();
  if (newGame) {
    db.AddStarterTeam();
    engine::log().info("map >- a new game: the three starters join the team");
  }
  // Entry 50 is the first stage of area 11 (5 * 11 - 5). At 1 the area was announced earlier and
  // is drawn solid at once; at 2 Announce does it with the pop.
  if (db.stageList.size() > 50 && db.stageList[50] == 1) setOpaque(GO("map11"));

  for (int a = 2; a <= 11; ++a) {
    GameObject click = GO({nodeName(a), "stageclick"});
    show(click, false);
    // Index of the area's first stage, five per earlier area: 5 for area 2, 10 for area 3. Its
    // entry opens the area: 1 is open, 2 is open but not yet announced.
    size_t s = static_cast<size_t>(5 * a - 5);
    if (s >= db.stageList.size()) continue;
    if (db.stageList[s] == 1) show(click, true);
    if (db.stageList[s] == 2) {
      Announce(a);
      // Turned to 1 in the copy saved below, so the announcement plays once.
      db.stageList[s] = 1;
    }
  }

  // The mark over the grounds stands for anything to collect there, a waiting present or a ready
  // pot.
  bool potReady =
      db.prsTsubo.has_value() || std::any_of(db.TsuboList.begin(), db.TsuboList.end(),
                                             [](const dDataBeetle::Tsubo& t) { return t.st == 3; });
  show(GO({"mapbase", "hatena"}), potReady);
  if (db.chipLst.empty()) db.chipLst.assign(10, 0);

  // Comes after the loop because Announce changes CamPos: the camera then starts at the newly
  // opened area.
  MoveCamera({CamPos.x, CamPos.y, 0});

  if (newGame) {
    // The opening flow: a spark drifts to the grounds, then the story starts.
    opNagare = Copy("Prefab/boxnagareru");
    if (opNagare) {
      if (GameObject from = GO("ngrps")) opNagare.setPosition(from.position());
      if (auto* flow = opNagare.getComponent<_Nagareru>()) {
        flow->scaleFlg = false;
        flow->DelTime = 100;
      }
      setSortingOrder(opNagare, 10000, 1);
    }
    if (GameObject rt = GO({"Canvas", "RightTop"})) rt.setLocalScale({0, 0, 0});
    Active4T("first", false);
    // Four seconds pass before this runs, so it checks through a Ref that the map still exists.
    engine::Ref<mMain> self(this);
    AddTimerAction(
        [self] {
          mMain* map = self.get();
          // Without the opening the new player is guided to the first stage here instead.
          if (map && !map->GoScene("op")) map->Guide();
        },
        4);
  } else {
    // Guide loads the stored save, which still says 1 here, and shows that step; the 2 set on the
    // next line takes effect at the next visit.
    Guide();
    if (db.tutrial == 1) db.tutrial = 2;
    // Once per day and only after the lessons. nowDate is a different field from the nowdate in
    // MarkStoreReward; they differ in one letter's case.
    if (db.tutrial >= 3 && db.nowDate != dDataBeetle::Today()) {
      LoginBonus();
      int day = std::stoi(dDataBeetle::Today().substr(6, 2));
      // Odd days give nut 7, even days 8: "15" gives 7. LoginBonus picks its picture by the same
      // rule, so the two must change together.
      db.Kinomis.push_back(day % 2 == 1 ? 7 : 8);
      db.nowDate = dDataBeetle::Today();
    }
  }

  if (GameObject ship = GO({"admarea", "hune"})) {
    if (auto* vc = ship.getComponent<ButtonClickVC>()) {
      engine::Ref<mMain> self(this);
      vc->_OnClick = [self](const AnyValue&) {
        mMain* map = self.get();
        if (!map) return;
        show(map->GO({"Canvas", "admbPanel"}), true);
        map->Play(map->audPuni);
      };
    }
  }

  if (db.battleCount == 3) {
    Play(audPuni);
    show(GO({"Canvas", "ReviewPanel"}), true);
    // Moving on to 4 keeps the panel from opening by itself on later visits.
    db.battleCount = 4;
  }

  // Stores all the changes above in one go, before MarkStoreReward reads the save again.
  db.MySave();
  Remind();
  MarkStoreReward();

  share_.SetUp();
}

void mMain::WireButtons() {
  GameObject list = GO({"Canvas", "StageList"});
  show(list, true);
  engine::Ref<mMain> self(this);
  for (int j = 1; j <= 5; ++j) {
    GameObject button = GO({"Canvas", "StageList", "ScrollView", "Contents",
                            "StageButton" + std::to_string(j), "Button"});
    auto* relay = button ? button.getComponent<_Button>() : nullptr;
    if (!relay) continue;
    // The number identifies the stage within the area; StageStartClick reads its argument as that
    // number.
    relay->tObject = j;
    relay->_dOnClick = [self](const AnyValue& v) {
      if (mMain* map = self.get()) map->StageStartClick(v);
    };
  }
  show(list, false);
  for (int a = 0; a <= 11; ++a) {
    // Area 0 is the grounds, whose node is called "mapbase" and not "map0".
    GameObject click = GO({a == 0 ? std::string("mapbase") : nodeName(a), "stageclick"});
    auto* relay = click ? click.getComponent<ButtonClickVC>() : nullptr;
    if (!relay) continue;
    relay->obj = std::to_string(a);
    relay->_OnClick = [self](const AnyValue& v) {
      if (mMain* map = self.get()) map->StageClick(v);
    };
  }
}

// Plays out over time: the sound at once, the glow after 0.5 seconds, the pop after 1.5. Only then
// does the node become tappable, so Start2 hides the click area first. CamPos is changed at once
// for Start2 to use.
void mMain::Announce(int area) {
  GameObject node = GO(nodeName(area));
  if (!node) return;
  SoundOn("heal02");
  Vec3 at = node.position();
  CamPos = {at.x, at.y};
  GameObject glow = Copy("Prefab/boxpwup");
  if (glow) {
    glow.setPosition(at);
    glow.setActive(false);
  }
  engine::Ref<mMain> self(this);
  AddTimerAction(
      [glow]() mutable {
        // The glow may have been destroyed in the meantime, so the captured handle is tested
        // first.
        if (glow) glow.setActive(true);
      },
      0.5f);
  AddTimerAction(
      [self, area, at] {
        mMain* map = self.get();
        if (!map) return;
        popAt(map->Copy("Prefab/babaku"), at);
        show(map->GO({nodeName(area), "stageclick"}), true);
        map->SoundOn("popopon");
        if (area == 11) setOpaque(map->GO("map11"));
      },
      1.5f);
  engine::log().info("map >- area " + std::to_string(area) + " announced");
}

void mMain::Guide() {
  dDataBeetle db = dDataBeetle().MyLoad();
  GameObject comment = GO({"Canvas", "LeftTop", "RigCom"});
  auto say = [&](const char* id) {
    show(comment, true);
    setText(GO({"Canvas", "LeftTop", "RigCom", "lfCom"}), Msg(id, ""));
  };
  // Steps from 3 up share the default branch: no more guidance.
  switch (std::min(db.tutrial, 3)) {
    case 0: {
      GameObject grounds = GO({"mapbase", "stageclick"});
      // In the first lesson the grounds do not answer, which leaves the marked first area to tap.
      if (auto* collider = grounds ? grounds.getComponent<engine::Collider2D>() : nullptr)
        collider->setEnabled(false);
      if (GameObject first = GO("map1")) MoveCamera(first.position());
      say("TTLCOM1");
      show(GO({"map1", "yaji"}), true);
      show(GO({"Canvas", "StageList", "ScrollView", "Contents", "StageButton1", "Button",
               "scryaji"}),
           true);
      if (GameObject rt = GO({"Canvas", "RightTop"})) rt.setLocalScale({0, 0, 0});
      break;
    }
    case 1:
      Active4T("first", false);
      say("_C262267");
      show(GO({"TemBtn", "yajipnl"}), true);
      show(GO({"RightTop", "ttlPnl3"}), true);
      show(GO("settbtn"), false);
      break;
    case 2: {
      Active4T("first", false);
      show(GO({"mapbase", "stageclick"}), true);
      if (GameObject grounds = GO("mapbase")) MoveCamera(grounds.position());
      say("TTLCOM4");
      show(GO({"mapbase", "yaj"}), true);
      if (GameObject ship = GO({"admarea", "hune"})) {
        // Faded and made untouchable instead of switched off, because Update2 switches the ship on
        // in every frame.
        SetAlphaAll(ship, 0);
        if (auto* collider = ship.getComponent<engine::Collider2D>()) collider->setEnabled(false);
      }
      show(GO("TwitBtn"), false);
      show(GO("settbtn"), false);
      break;
    }
    default:
      break;
  }
}

// Only shows the bonus; Start2 adds the nut to the save.
void mMain::LoginBonus() {
  SoundOn("pichu");
  show(GO({"Canvas", "LoginBonus"}), true);
  int day = std::stoi(dDataBeetle::Today().substr(6, 2));
  setImage(GO({"Canvas", "LoginBonus", "bnsitem"}),
           LoadSprite(day % 2 == 1 ? "Sprites/kinomi7" : "Sprites/kinomi8"));
  engine::log().info("map >- login bonus of " + dDataBeetle::Today());
}

void mMain::Remind() {
  // Clearing first replaces the earlier reminder, so repeated visits to the map do not pile them
  // up.
  _Notifications::AllClear();
  _Notifications::RegisterChannel("channelId", "marrowfen", "marrowfen");
  _Notifications::AddSchedule(
      Msg("TTL", "Marrowfen"),
      Msg("TTLSUB", "Today's nuts have arrived. Come and see your insects!"), 1, 86400,
      "channelId");
}

void mMain::MarkStoreReward() {
  GameObject mark = GO({"mapbase", "bikkuri"});
  // Hidden first, so it stays hidden when a stamp cannot be read and the parse throws.
  show(mark, false);
  try {
    dDataBeetle db = dDataBeetle().MyLoad();
    if (lc(db.nowdate) < lc(dDataBeetle::NowStamp())) show(mark, true);
  } catch (const std::exception& e) {
    engine::log().info(std::string("map >- store reward mark skipped: ") + e.what());
  }
}

// The one place that moves the camera, kept between camMin and camMax. std::clamp needs each
// minimum to be no larger than its maximum.
void mMain::MoveCamera(Vec3 to) {
  GameObject cam = GO("Main Camera");
  if (!cam) return;
  float x = std::clamp(to.x, camMin.x, camMax.x);
  float y = std::clamp(to.y, camMin.y, camMax.y);
  cam.setPosition({x, y, cam.position().z});
}

Vec3 mMain::CameraAt() const {
  GameObject cam = world().find("Main Camera");
  // Without a camera the answer is the origin, which callers then store as CamPos.
  return cam ? cam.position() : Vec3{};
}

void mMain::Update2() {
  if (opNagare) {
    // Stops the physics body each frame so that only the steering below moves the spark, at 3
    // units a second.
    if (auto* body = opNagare.getComponent<engine::Rigidbody2D>()) body->setVelocity({0, 0});
    if (GameObject grounds = GO("mapbase")) {
      Vec3 at = toward(opNagare.position(), grounds.position(), 3 * deltaTime());
      opNagare.setPosition(at);
      Vec3 d = grounds.position() - at;
      if (std::sqrt(d.x * d.x + d.y * d.y) < 0.1f) {
        opNagare.destroy();
        // Clearing the handle ends this block for the following frames.
        opNagare = {};
        popAt(Copy("Prefab/babaku"), grounds.position());
      }
    }
  }

  tm += deltaTime();
  if (tm >= _tm) {
    // Starts again from 0 and drops any excess, so one long frame causes a single shower and no
    // catching up.
    tm = 0;
    Drizzle();
  }

  if (GameObject drift = GO("map10")) {
    // TimeUpdate flips kumflg, which sends the object back and forth between the two points; once
    // there, it waits for the next flip.
    GameObject goal = GO(kumflg ? "kumop2" : "kumop1");
    if (goal) drift.setPosition(toward(drift.position(), goal.position(), 0.5f * deltaTime()));
  }
  show(GO({"admarea", "hune"}), true);

  // Keep the swipe on the drawn map.
  MoveCamera(CameraAt());
}

void mMain::Drizzle() {
  for (const char* cloud : {"kumo1", "kumo2", "kumo3"}) {
    GameObject c = GO(cloud);
    if (!c) continue;
    GameObject drop = Copy("Prefab/ame");
    // Without the prefab no other cloud could drop anything either, so the whole round ends.
    if (!drop) return;
    Vec3 at = c.position();
    drop.setPosition({random().rangeFloat(at.x - 1, at.x + 1), at.y, 0});
    setSortingOrder(drop, -1);
  }
}

void mMain::TimeUpdate() {
  kumidx += 1;
  // Every fifth call turns the drift round. This stands before the checks for the flame markers,
  // so it works without them.
  if (kumidx % 5 == 0) kumflg = !kumflg;
  GameObject p1 = GO({"hono", "p1"}), p2 = GO({"hono", "p2"});
  if (!p1 || !p2) return;
  GameObject flame = Copy("Prefab/honoo");
  if (!flame) return;
  Vec3 a = p1.position(), b = p2.position();
  flame.setPosition({random().rangeFloat(std::min(a.x, b.x), std::max(a.x, b.x)),
                     random().rangeFloat(std::min(a.y, b.y), std::max(a.y, b.y)), 0});
  setSortingOrder(flame, -1);
}

void mMain::StageClick(const AnyValue& obj) {
  Play(audPuni);
  // Kept in a member because StageStartClick receives only the number within the area.
  stage = static_cast<int>(ic(obj.toText(std::to_string(obj.toInt()))));
  if (stage == 0) {
    GoScene("CharMori");
    return;
  }
  const Area* area = areaOf(stage);
  if (!area) {
    engine::log().warning("map >- no area " + std::to_string(stage));
    return;
  }
  std::string value = std::to_string(stage);
  GameObject list = GO({"Canvas", "StageList"});
  show(list, true);
  GameObject title = GO({"Canvas", "StageList", "titimg"});
  setText(GO({"Canvas", "StageList", "titimg", "Text"}), Msg("StageN" + value, ""));
  SetColor(title, area->title, 1);

  std::string bonus = Msg("MPV1", "");
  if (stage >= 10) {
    bonus += ":-";
  } else {
    // Below area 10 the bonus repeats every three areas: area 4 has remainder 1 and shows MPV4,
    // area 5 MPV2, area 6 MPV3.
    int m = stage % 3 == 1 ? 4 : stage % 3 == 2 ? 2 : 3;
    bonus += ":" + Msg("MPV" + std::to_string(m), "");
  }
  setText(GO({"Canvas", "StageList", "bnsVal"}), bonus);

  size_t unlocked = dDataBeetle().MyLoad().stageList.size();
  for (int j = 1; j <= 5; ++j) {
    std::vector<std::string> path = {
        "Canvas", "StageList", "ScrollView", "Contents", "StageButton" + std::to_string(j),
        "Button"};
    GameObject button = GO(path);
    GameObject holder =
        GO({"Canvas", "StageList", "ScrollView", "Contents", "StageButton" + std::to_string(j)});
    bool inArea = j <= StageCount(stage);
    // A button needs both a stage in this area and an entry for it in the save; the rest are
    // hidden, including those left over from the area opened before.
    show(holder, inArea && static_cast<size_t>(StageIndex(stage, j)) < unlocked);
    if (!button || !inArea) continue;
    SetColor(button, area->title, 1);
    SetColor(button.findChild("inImg"), area->inner, 1);
    // The last stage of an area is labelled as the boss instead of by number.
    bool boss = j == StageCount(stage);
    setText(button.findChild("stageval"),
            boss ? Msg("BOSS", "BOSS") : value + "\u2010" + std::to_string(j));
    setText(button.findChild("stagescr"),
            Msg("STLVL", "Lv.") + std::to_string(StageLevel(stage, j)));
  }
}

// Needs `stage` from an earlier StageClick. The battle reads level and index from statics of
// bMain, so they are set before the scene changes.
void mMain::StageStartClick(const AnyValue& obj) {
  int j = obj.isNumber() ? obj.toInt() : static_cast<int>(ic(obj.toText()));
  if (GameObject music = GO("BGM")) music.destroy();
  _BGM::DontDestroyEnabled = true;
  Play(audStart);
  bMain::stageLvl = StageLevel(stage, j);
  bMain::stageIndex = StageIndex(stage, j);
  Vec3 at = CameraAt();
  CamPos = {at.x, at.y};
  std::string scene = "Stage" + std::to_string(stage);
  engine::log().info("map >- stage " + std::to_string(bMain::stageIndex) + " at level " +
                     std::to_string(bMain::stageLvl) + " in " + scene);
  engine::Ref<mMain> self(this);
  // The change of scene is left to this one-time function instead of being made here; the name is
  // captured by value, as the local string is gone by then.
  _OneTimeDFunc = [self, scene] {
    if (mMain* map = self.get()) map->GoScene(scene);
  };
  _dlt = 0;
}

void mMain::Play(const engine::ClipRef& clip) {
  if (engine::AudioSource* player = audioSource.get(); player && clip) player->playOneShot(clip);
}

void mMain::StargePnlClose() {
  Play(audPuni);
  show(GO({"Canvas", "StageList"}), false);
}

bool mMain::GoScene(const std::string& name) {
  if (!services().scenes || !services().scenes->exists(name)) {
    engine::log().warning("map >- the scene \"" + name + "\" is not in this build; staying");
    return false;
  }
  // Stored only once the scene is known to exist, just before the map goes away.
  Vec3 at = CameraAt();
  CamPos = {at.x, at.y};
  LoadScene(name);
  return true;
}

// --- rewards ---

void mMain::RewOpen() {
  show(GO({"Canvas", "admbPanel"}), false);
  RewordControl* rewarded = RewordControl::_RewordControl.get();
  // With no advertisement ready, all that happens is that the panel closes.
  if (!rewarded || !rewarded->adStart) {
    engine::log().info("map >- no rewarded advertisement on offer");
    return;
  }
  engine::Ref<mMain> self(this);
  // Set before the advertisement starts. The 0 asks RewSuccEnd for a random nut, 7 or 8.
  rewarded->_RewardCallback = [self] {
    if (mMain* map = self.get()) map->RewSuccEnd(0);
  };
  rewarded->RewardStart();
}

// Loads, changes and saves its own copy, so a caller must store its changes before calling. -1
// pays 300 to 999 coins, 0 becomes nut 7 or 8, and other values are the nut itself.
void mMain::RewSuccEnd(int kinm) {
  GameObject panel = GO({"Canvas", "admbPnlEnd"});
  show(panel, true);
  dDataBeetle db = dDataBeetle().MyLoad();
  if (kinm == 0) kinm = random().rangeInclusive(0, 1) == 0 ? 7 : 8;
  GameObject picture = GO({"Canvas", "admbPnlEnd", "knmimg"});
  GameObject coins = GO({"Canvas", "admbPnlEnd", "cointxt"});
  if (kinm == -1) {
    int paid = random().rangeInclusive(300, 999);
    db.coin = Saturating::Add(db.coin, paid);
    setImage(picture, LoadSprite("Sprites/coin/coin1"));
    show(coins, true);
    // Shows the amount won, not the new balance.
    setText(coins, Kanma(paid));
    Play(audCoin);
  } else {
    setImage(picture, LoadSprite("Sprites/kinomi" + std::to_string(kinm)));
    show(coins, false);
    db.Kinomis.push_back(kinm);
    Play(audPaku);
  }
  db.MySave();
}

void mMain::TwitterOpen() { share_.Open(); }

void mMain::TwitterStart() { share_.Start(); }

void mMain::TwitterClose() {
  if (std::optional<int> reward = share_.Close(random())) RewSuccEnd(*reward);
}

void mMain::ReviPanelOpen() {
  Play(audPuni);
  show(GO({"Canvas", "ReviewPanel"}), true);
}

void mMain::ReviewStartCL() {
  show(GO({"Canvas", "ReviewPanel"}), false);
  dDataBeetle db = dDataBeetle().MyLoad();
  // The nut is given once, while the review page is opened every time.
  if (db.ReviwFlg == 0) {
    db.ReviwFlg = 1;
    // Must be saved before RewSuccEnd: that loads the save again, and storing this older copy
    // afterwards would wipe out the nut.
    db.MySave();
    RewSuccEnd(8);
  }
  ReviewStart();
}

void mMain::SettingPanelOpen() {
  SoundOn("monyu");
  show(GO({"Canvas", "SettingPanel"}), true);
  SetColor(GO({"Canvas", "SettingPanel", "audBtn"}), _AudioStatus() == 1 ? "#FFFFFF" : "#B5B5B5",
           1);
}

void mMain::AudioSet() {
  // Flips between 1 and 0. The volume is applied next, and SettingPanelOpen runs again to recolour
  // the button, white for 1 and grey otherwise.
  _AudioStatus(_AudioStatus() == 1 ? 0 : 1);
  AudioVolumAllSet();
  SettingPanelOpen();
}

void mMain::TeamPanel() {
  dDataBeetle db = dDataBeetle().MyLoad();
  for (size_t n = 0; n < db.TeamIDs.size(); ++n) {
    const dDataBeetle::MyBugs* bug = db.GetMyBug(db.TeamIDs[n]);
    const dDataBeetle::BugInfo* row = bug ? db.BugInf(bug->keyIMG) : nullptr;
    // A missing insect or type leaves that button's picture alone and moves on to the next member.
    if (!row) continue;
    setImage(GO({"Canvas", "TeamPnl", "tmbtn" + std::to_string(n + 1), "Image"}),
             LoadSprite("Char/" + row->IMG));
  }
}
