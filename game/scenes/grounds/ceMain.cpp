/*
 * Runs the collection grounds around four pots whose state `st` goes from 0 (locked) to 1 (open
 * for feeding), 2 (incubating) and 3 (ready to hatch). Start2 dresses the scene from the save and
 * wires the buttons; from then on control arrives through taps. A tap on a pot lands in
 * SyusyuClick, which keeps the index in selTsuboIndx and then opens a panel, leaves for the
 * feeding scene or hatches the insect. SyusyuOpenSt and SuguAtsumaru take no index and work on the
 * stored one. Handlers load their own copy of the save, and a change lasts only once that copy is
 * stored.
 */
#include "game/scenes/grounds/ceMain.h"

#include <algorithm>
#include <exception>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/battle/bEnemy.h"
#include "game/data/DataError.h"
#include "game/framework/ButtonClickVC.h"
#include "game/framework/_Animation.h"
#include "game/framework/_Button.h"
#include "game/scenes/grounds/ceNewChar.h"
#include "game/scenes/grounds/grounds_ui.h"
#include "game/scenes/pots/tbMain.h"

using namespace grounds_ui;
using Tsubo = dDataBeetle::Tsubo;

namespace {
constexpr int kPots = 4;
constexpr int kWanderers = 10;
// Pot indexes count from 0 but the scene's names from 1: index 0 is "saisyu1".
std::string potName(int i) { return "saisyu" + std::to_string(i + 1); }
}  // namespace

// --- the rules ---

int ceMain::KaihoPrice(const std::vector<Tsubo>& pots) {
  // Must be asked while the pot being bought still has st 0. With three locked the price is 5000;
  // counted after the unlock it would already be the next price, 10000.
  long locked = std::count_if(pots.begin(), pots.end(), [](const Tsubo& t) { return t.st == 0; });
  return locked == 1 ? 30000 : locked == 2 ? 10000 : 5000;
}

std::string ceMain::KindIcon(const std::string& insecType) {
  switch (static_cast<int>(ic(insecType))) {
    case 3:
      return "bicon_2";
    case 2:
      return "bicon_0";
    default:
      return "";
  }
}

// --- scene start ---

void ceMain::Start2() {
  show(GO({"LeftTop", "newPanel2"}), false);
  // Taken before a new insect can move the camera, because PanelClose returns to this position.
  if (GameObject cam = GO("Main Camera")) cameraHome = cam.position();

  Wanderers(dDataBeetle().MyLoad());

  dDataBeetle db = dDataBeetle().MyLoad();
  // Pots are created only for an empty list. The loop below is bounded by the list as well, so a
  // shorter list dresses just the pots it has.
  if (db.TsuboList.empty()) {
    for (int i = 0; i < kPots; ++i) db.TsuboList.push_back(Tsubo{i == 0 ? 1 : 0, 1, 0, "", 0});
    engine::log().info("grounds >- the four pots are set out");
  }
  // Stored before ShowPresent, StoreBadge and TeamPanel run, since they load copies of their own.
  db.MySave();
  for (int i = 0; i < kPots && i < static_cast<int>(db.TsuboList.size()); ++i)
    DressPot(i, db.TsuboList[static_cast<size_t>(i)], db);
  PriceTags(db.TsuboList);

  WireButtons();
  ShowPresent();
  Tutorial(db);
  StoreBadge();
  TeamPanel();
  setText(GO({"RightTop", "TeamPanel", "cointxt"}), Kanma(db.coin));

  share_.SetUp();
}

// Draws up to ten different insects: each pick is erased from `left`, so none walks twice. With 14
// owned, the first pick is from 0 to 13 and the tenth from 0 to 4. The pointers refer into
// db.myBugs, so db must outlive the call and stay unchanged during it.
void ceMain::Wanderers(const dDataBeetle& db) {
  std::vector<const dDataBeetle::MyBugs*> left;
  for (const auto& bug : db.myBugs) left.push_back(&bug);
  // With no insects n is 0, and the random range below is never asked for 0 to -1.
  int n = std::min(kWanderers, static_cast<int>(left.size()));
  for (int k = 0; k < n; ++k) {
    int pick = random().rangeInclusive(0, static_cast<int>(left.size()) - 1);
    const dDataBeetle::MyBugs* bug = left[static_cast<size_t>(pick)];
    left.erase(left.begin() + pick);
    GameObject walker = Copy("Prefab/enemy1");
    if (!walker) return;
    if (auto* enemy = walker.getComponent<bEnemy>()) enemy->dummyRadius = 10;
    // Only insects that wander: no life bar, no search area.
    for (const char* part : {"lbar", "lbarbk", "search"}) SetAlpha(walker.findChild(part), 0);
    GameObject img = walker.findChild("img");
    engine::Sprite first = LoadSprite("Image/" + bug->keyIMG + "_001");
    if (auto* anim = img ? img.getComponent<_Animation>() : nullptr)
      anim->sprites = {first, LoadSprite("Image/" + bug->keyIMG + "_002")};
    // The renderer gets the first frame directly, so the insect has its picture even when the
    // object carries no _Animation.
    if (auto* sr = img ? img.getComponent<engine::SpriteRenderer>() : nullptr) sr->sprite = first;
    // Whole steps from -5 to 4 on both axes give 100 possible spots, and two insects may share
    // one.
    float x = static_cast<float>(random().rangeInclusive(-5, 4));
    float y = static_cast<float>(random().rangeInclusive(-5, 4));
    walker.setPosition({x, y, 0});
  }
}

void ceMain::DressPot(int i, const Tsubo& pot, const dDataBeetle& db) {
  GameObject g = GO(potName(i));
  if (!g) return;
  if (auto* relay = g.getComponent<_Button>()) {
    relay->tObject = i;
    // The callback keeps a Ref and checks it on every tap, so a tap that outlives the controller
    // does nothing.
    engine::Ref<ceMain> self(this);
    relay->_dOnClick = [self](const AnyValue& v) {
      if (ceMain* m = self.get()) m->SyusyuClick(v);
    };
  }
  // A locked pot (st 0) takes the default branch and keeps the look it already has.
  switch (pot.st) {
    case 3: {
      show(GO(g, {"lock"}), false);
      GameObject icon = GO(g, {"bicon_1"});
      show(icon, true);
      // An unknown type gives no row and so an empty kind: the icon then keeps its own sprite,
      // which the log calls bicon_1.
      const dDataBeetle::BugInfo* row = db.BugInfT(pot.TYPE_ID);
      std::string kind = row ? KindIcon(row->INSEC_TYPE) : "";
      if (!kind.empty()) setSprite(icon, LoadSprite("Sprites/bicon", kind));
      engine::log().info("grounds >- pot " + std::to_string(i + 1) + " ready, marked " +
                         (kind.empty() ? "bicon_1" : kind));
      break;
    }
    case 1:
      show(GO(g, {"lock"}), false);
      show(GO(g, {"kinomi1"}), true);
      break;
    case 2: {
      show(GO(g, {"lock"}), false);
      SetAlpha(GO(g, {"baseimg3"}), 0);
      // The pot is faded, not switched off, because it still carries the button and the child
      // "kohaku" shown next.
      SetAlpha(g, 0);
      show(GO(g, {"kohaku"}), true);
      setSprite(GO(g, {"kohaku", "ika_0"}),
                LoadSprite("Sprites/ika", "ika_" + std::to_string(pot.BTLCOUNT)));
      engine::log().info("grounds >- pot " + std::to_string(i + 1) + " incubating, ika_" +
                         std::to_string(pot.BTLCOUNT));
      break;
    }
    default:
      break;
  }
}

void ceMain::WireButtons() {
  engine::Ref<ceMain> self(this);
  auto wire = [&](GameObject g, std::function<void(ceMain&)> act) {
    auto* relay = g ? g.getComponent<ButtonClickVC>() : nullptr;
    if (!relay) return;
    // Captures self and act by value: the handler stays on the button long after this function and
    // its lambda `wire` are gone.
    relay->_OnClick = [self, act](const AnyValue&) {
      if (ceMain* m = self.get()) act(*m);
    };
  };
  wire(GO("store"), [](ceMain& m) { m.GoScene("Store"); });
  wire(GO("tento2"), [](ceMain& m) { m.GoScene("chars"); });
  wire(GO({"tabims", "saisyugac"}), [](ceMain& m) { m.OpenGacha(); });
}

// The spot offers either the draw or the waiting present. Hatch places the insect at "maintree",
// so it is moved to "tabims" afterwards.
void ceMain::ShowPresent() {
  dDataBeetle db = dDataBeetle().MyLoad();
  if (!db.prsTsubo) {
    show(GO({"tabims", "saisyugac"}), true);
    return;
  }
  GameObject present = NewCharAdd(*db.prsTsubo, false);
  if (!present) return;
  if (GameObject spot = GO("tabims")) present.setPosition(spot.position());
  // Has to be set before the insect's Start2 reads it: with mode still true the panel would open
  // at once and the present would never be joined by CharClick.
  if (auto* shown = present.getComponent<ceNewChar>()) shown->mode = false;
  show(GO({"tabims", "bikuri"}), true);
}

void ceMain::OpenGacha() {
  show(GO({"Canvas", "Gacha"}), true);
  Play(audPuni);
  // GachaClose, or the timer in GachaStart after a paid draw, switches the buttons on again.
  Buttons(false);
  setText(GO({"Gacha", "ccval"}), Kanma(dDataBeetle().MyLoad().coin));
}

// Step 3 is moved on to 4 and saved, so its panel appears once. Step 2 saves nothing here, so the
// feeding lesson is set up again at every scene start until the step changes elsewhere.
void ceMain::Tutorial(dDataBeetle& db) {
  if (db.tutrial == 3) {
    show(GO({"Canvas", "ttl5"}), true);
    db.tutrial = 4;
    db.MySave();
    show(GO("TwitBtn"), false);
  }
  if (db.tutrial == 2) {
    // The feeding lesson: only the first pot answers.
    for (const char* name : {"tmbtn", "tmbtn1", "tmbtn2", "tmbtn3", "bkbtn"}) {
      GameObject g = GO(name);
      if (auto* button = g ? g.getComponent<engine::Button>() : nullptr) button->setEnabled(false);
    }
    for (const char* name : {"store", "tento2"}) {
      GameObject g = GO(name);
      if (!g) continue;
      // These two scene objects are blocked through their colliders, of which an object may have
      // several, instead of through an engine::Button.
      for (engine::Component* c : g.components())
        if (auto* area = dynamic_cast<engine::Collider2D*>(c)) area->setEnabled(false);
    }
    show(GO({"saisyu1", "yaji"}), true);
    show(GO("TwitBtn"), false);
  }
}

void ceMain::StoreBadge() {
  GameObject badge = GO({"store", "bikkuri"});
  // Hidden before the stamps are parsed, so an exception on the way leaves it hidden.
  show(badge, false);
  try {
    dDataBeetle db = dDataBeetle().MyLoad();
    if (lc(db.nowdate) < lc(dDataBeetle::NowStamp())) show(badge, true);
  } catch (const std::exception& e) {
    engine::log().info(std::string("grounds >- store badge left hidden: ") + e.what());
  }
}

// --- the pots ---

void ceMain::SyusyuClick(const AnyValue& obj) {
  Play(audPuni);
  dDataBeetle db = dDataBeetle().MyLoad();
  int i = obj.isNumber() ? obj.toInt() : static_cast<int>(ic(obj.toText()));
  if (i < 0 || i >= static_cast<int>(db.TsuboList.size())) {
    engine::log().warning("grounds >- no pot " + std::to_string(i));
    return;
  }
  // Remembered for the panel buttons, whose handlers SyusyuOpenSt and SuguAtsumaru get no
  // argument.
  selTsuboIndx = i;
  Tsubo& pot = db.TsuboList[static_cast<size_t>(i)];
  switch (pot.st) {
    case 0:
      Buttons(false);
      show(GO({"Canvas", "KaihoPanel"}), true);
      setText(GO({"KaihoPanel", "gtcoin"}), Kanma(db.coin));
      setText(GO({"KaihoPanel", "delcoin"}), Kanma(KaihoPrice(db.TsuboList)));
      break;
    case 1:
      Play(audPuni);
      tbMain::cntHitsuyou = 1;
      // The index is handed over in a static member, so it must be set before the scene changes.
      tbMain::TsuboIndex = i;
      GoScene("Tsubo");
      break;
    case 2:
      show(GO({"Canvas", "MSTPnl"}), true);
      Buttons(false);
      setText(GO({"MSTPnl", "ccval"}), Kanma(db.coin));
      break;
    case 3: {
      // The pot empties in the same save that adds its insect: a hatch that fails keeps it ready.
      Tsubo ready = pot;
      pot.st = 1;
      GameObject pg = GO(potName(i));
      GameObject born = Hatch(db, ready, true);
      if (!born) return;
      show(pg, false);
      // The insect's own Start2 aims the camera at its position, so it has to be moved onto the
      // pot right here.
      if (pg) born.setPosition(pg.position());
      break;
    }
    default:
      break;
  }
}

void ceMain::SyusyuOpenSt() {
  dDataBeetle db = dDataBeetle().MyLoad();
  int price = KaihoPrice(db.TsuboList);
  // A negative index turns into a huge size_t, so the single upper check below rejects it too.
  size_t i = static_cast<size_t>(selTsuboIndx);
  if (i >= db.TsuboList.size() || db.TsuboList[i].st != 0 || db.coin < price) {
    Play(audBu);
    return;
  }
  Play(audPon);
  db.TsuboList[i].st = 1;
  db.coin -= price;
  db.MySave();
  engine::log().info("grounds >- pot " + std::to_string(i + 1) + " unlocked for " +
                     std::to_string(price));
  GameObject g = GO(potName(selTsuboIndx));
  show(GO(g, {"lock"}), false);
  show(GO(g, {"kinomi1"}), true);
  Buttons(true);
  show(GO({"Canvas", "KaihoPanel"}), false);
  setText(GO({"RightTop", "TeamPanel", "cointxt"}), Kanma(db.coin));
  // One fewer pot is locked now, so the tags rise: after a purchase at 5000 the remaining two show
  // 10000.
  PriceTags(db.TsuboList);
}

void ceMain::PriceTags(const std::vector<Tsubo>& pots) {
  std::string price = Kanma(KaihoPrice(pots));
  // All four tags get the same price; on an unlocked pot the tag sits under the hidden "lock".
  for (int i = 0; i < kPots; ++i) setText(GO({potName(i), "lock", "price", "Text"}), price);
}

void ceMain::KaiPanelClose() {
  Play(audPuni);
  Buttons(true);
  show(GO({"Canvas", "KaihoPanel"}), false);
}

void ceMain::SuguAtsumaru() {
  dDataBeetle db = dDataBeetle().MyLoad();
  size_t i = static_cast<size_t>(selTsuboIndx);
  if (i >= db.TsuboList.size() || db.TsuboList[i].st != 2 || db.coin < kHurryPrice) {
    Play(audBu);
    return;
  }
  db.coin -= kHurryPrice;
  db.TsuboList[i].st = 3;
  // Saved before the scene is loaded again, because Start2 of the new scene reads the save and
  // dresses the pot as ready.
  db.MySave();
  for (GameObject& c : CoinBurst()) c.setLocalScale({1, 1, 0});
  SoundOn("coin2");
  LoadScene("CharMori");
}

// --- new insects ---

GameObject ceMain::NewCharAdd(const Tsubo& tsubo, bool bl) {
  dDataBeetle db = dDataBeetle().MyLoad();
  return Hatch(db, tsubo, bl);
}

GameObject ceMain::Hatch(dDataBeetle& db, const Tsubo& tsubo, bool bl) {
  dDataBeetle::MyBugs bug;
  try {
    bug = db.NewBug(tsubo, bl);
  } catch (const DataError& e) {
    engine::log().error(std::string("NewCharAdd >- ") + e.what());
    return {};
  }
  engine::log().info("grounds >- a new " + bug.keyIMG + " at level " + std::to_string(bug.lvl) +
                     (bl ? " joins" : " waits"));
  GameObject g = Copy("Prefab/newbtl");
  if (!g) return {};
  if (GameObject tree = GO("maintree")) g.setPosition(tree.position());
  // Filled in before the insect's Start2, which builds its picture names from myBug.keyIMG.
  if (auto* shown = g.getComponent<ceNewChar>()) shown->myBug = bug;
  return g;
}

// Undoes what ceNewChar::CharClick did: brings back the hidden corner and back button, closes both
// panels and returns the camera.
void ceMain::PanelClose() {
  Play(audPuni);
  show(GO({"LeftTop", "newPanel2"}), false);
  show(GO({"newPanel", "wazapanel"}), false);
  show(GO({"Canvas", "RightTop"}), true);
  show(GO({"LeftTop", "bkbtn"}), true);
  Buttons(true);
  if (GameObject cam = GO("Main Camera")) cam.setPosition(cameraHome);
}

void ceMain::TeamPanel() {
  dDataBeetle db = dDataBeetle().MyLoad();
  for (size_t k = 0; k < db.TeamIDs.size(); ++k) {
    const dDataBeetle::MyBugs* bug = db.GetMyBug(db.TeamIDs[k]);
    const dDataBeetle::BugInfo* row = bug ? db.BugInf(bug->keyIMG) : nullptr;
    // A team slot whose insect or type is not found keeps its current picture; the others still go
    // to their own button, index 0 to "tmbtn1".
    if (!row) continue;
    setSprite(GO({"tmbtn" + std::to_string(k + 1), "Image"}), LoadSprite("Char/" + row->IMG));
  }
}

// --- small helpers ---

void ceMain::Play(const engine::ClipRef& clip) {
  if (engine::AudioSource* player = audioSource.get(); player && clip) player->playOneShot(clip);
}

// Checks that the scene exists before loading, so a missing one leaves the player here with a
// warning.
bool ceMain::GoScene(const std::string& name) {
  if (!services().scenes || !services().scenes->exists(name)) {
    engine::log().warning("grounds >- the scene \"" + name + "\" is not in this build; staying");
    return false;
  }
  LoadScene(name);
  return true;
}

void ceMain::CoinCc() {
  dDataBeetle db = dDataBeetle().MyLoad();
  // Replaces the balance instead of adding to it, and leaves the number on screen as it was.
  db.coin = 10000000;
  db.MySave();
}
