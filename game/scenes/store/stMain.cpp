#include "game/scenes/store/stMain.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/visual/scene_drawer.h"
#include "game/data/Saturating.h"
#include "game/services/AdStamp.h"
#include "game/services/RewordControl.h"

namespace {

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

void setInteractable(GameObject g, bool on) {
  if (auto* button = g ? g.getComponent<engine::Button>() : nullptr) button->interactable = on;
}

constexpr int kFirstKind = 1;
constexpr int kLastKind = 8;

}  // namespace

int stMain::Price(int kind) {
  switch (kind) {
    case 4:
    case 5:
    case 6:
      return 1000;
    case 7:
      return 3000;
    case 8:
      return 5000;
    default:
      return 100;
  }
}

bool stMain::Buy(dDataBeetle& db, int kind) {
  const int price = Price(kind);
  if (db.coin < price) return false;
  db.Kinomis.push_back(kind);
  db.coin -= price;
  return true;
}

bool stMain::FreeCoinsOffered(const std::string& nowdate, const std::string& now) {
  // Watched at 10:00:00, the stamp says 11:00:00, and a store opened at 11:00:00 offers them.
  return lc(nowdate) <= lc(now);
}

void stMain::Start2() {
  dDataBeetle db = dDataBeetle().MyLoad();
  ShowCoins(db);
  // The shelf takes presses only once the scene has settled, so the tap that opened the store
  // cannot buy anything.
  AddTimerAction(
      [this] {
        for (GameObject& g : world().findAllWithTag("btn")) setInteractable(g, true);
      },
      3);
  AcceptFreeCoins(FreeCoinsOffered(db.nowdate, AdStamp(services().clock)));
}

void stMain::ShowCoins(const dDataBeetle& db) { setText(GO("tpcoinv"), Kanma(db.coin)); }

void stMain::AcceptFreeCoins(bool on) {
  GameObject button = GO({"scrol", "conts", "adm", "admbutn"});
  setInteractable(button, on);
  // A button that takes no presses looks it, with all it shows.
  if (button)
    for (GameObject& g : GetMyChild(button)) SetColor(g, on ? "#FFFFFF" : "#8C8C8C", 1);
}

void stMain::Play(const engine::ClipRef& clip) {
  if (engine::AudioSource* player = audioSource.get(); player && clip) player->playOneShot(clip);
}

void stMain::BBBBUYBuy(int i) {
  // Only the shelf's own kinds: a nut the pots do not know would sit in the record for good.
  if (i < kFirstKind || i > kLastKind) {
    engine::log().info("store >- no such nut: " + std::to_string(i));
    return;
  }
  dDataBeetle db = dDataBeetle().MyLoad();
  if (db.coin < Price(i)) {
    Play(audBu);
    return;
  }
  HopNut(i);
  Buy(db, i);
  db.MySave();
  Play(audCoin);
  ShowCoins(db);
}

void stMain::HopNut(int kind) {
  GameObject button = GO("Button" + std::to_string(kind));
  engine::Camera* cam = _mainCamera.get();
  if (!button || !cam) return;
  // The button is a UI element: the nut starts from its place on the screen, in the world.
  engine::Rect r = engine::SceneDrawer::screenRect(button);
  float h = static_cast<float>(engine::Camera::pixelHeight());
  Vec3 at = cam->screenToWorldPoint({r.x + r.w / 2, h - (r.y + r.h / 2), 0});
  GameObject nut = Copy("Prefab/kinomi");
  nut.setPosition({at.x, at.y, 0});
  engine::Sprite sprite = LoadSprite("Sprites/kinomi" + std::to_string(kind));
  for (auto* renderer : nut.getComponentsInChildren<engine::SpriteRenderer>()) {
    renderer->sprite = sprite;
    renderer->sortingLayer = kUiLayer;
    renderer->sortingOrder = 100;
  }
}

void stMain::AdmoPn() {
  RewordControl* rewarded = RewordControl::_RewordControl.get();
  if (!rewarded || !rewarded->adStart) {
    engine::log().info("store >- no rewarded advertisement on offer");
    return;
  }
  // Only while the offer stands: the button is the way in, and it closes with the grant.
  if (!FreeCoinsOffered(dDataBeetle().MyLoad().nowdate, AdStamp(services().clock))) {
    engine::log().info("store >- the free coins are not back yet");
    return;
  }
  engine::Ref<stMain> self(this);
  rewarded->_RewardCallback = [self] {
    if (stMain* store = self.get()) store->Grant();
  };
  rewarded->RewardStart();
}

void stMain::Grant() {
  dDataBeetle db = dDataBeetle().MyLoad();
  db.nowdate = AdStamp(services().clock, kFreeCoinsEvery);
  db.coin = Saturating::Add(db.coin, kFreeCoins);
  db.MySave();
  ShowCoins(db);
  engine::Sprite coin = LoadSprite("Sprites/coin/coin1");
  Alert(&coin, "+" + Kanma(kFreeCoins));
  Play(audCoin);
  AcceptFreeCoins(false);
}
