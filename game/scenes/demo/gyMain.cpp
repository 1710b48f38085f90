/*
 * Drives a scene that shows the framework's behaviours at work. Start2 looks up the controls and
 * gives them callbacks, then starts timers that keep spawning template copies into their effect
 * cells. Update2 refreshes the press pad's colour and the volume label and has keepInCells hold
 * two moving objects near their homes. The bar and counter methods use the references taken in
 * wireControls and do nothing when one is empty.
 */
#include "game/scenes/demo/gyMain.h"

#include <algorithm>
#include <cmath>

#include "game/framework/AnimEnd.h"
#include "game/framework/ButtonClickVC.h"
#include "game/framework/ButtonState.h"
#include "game/framework/OneFlash.h"
#include "game/framework/_BarCtrl.h"
#include "game/framework/_BomBomb.h"
#include "game/framework/_Bound.h"
#include "game/framework/_BrinkAlpha.h"
#include "game/framework/_Button.h"
#include "game/framework/_DDDrag.h"
#include "game/framework/_DDDrop.h"
#include "game/framework/_NbCountUp.h"

namespace {
// How far the riser climbs before it starts again at the bottom of its cell, and how far the
// swipe marker may wander from home; both keep the effects inside their cells.
constexpr float kRiserClimb = 0.85f;
constexpr float kSwipeReachX = 0.7f;
constexpr float kSwipeReachY = 0.4f;
}  // namespace

void gyMain::Start2() {
  wireControls();
  startEffectCycles();
}

void gyMain::wireControls() {
  bar_ = GO({"Canvas", "BarFrame", "Bar"}).getComponent<_BarCtrl>();
  counter_ = GO({"Canvas", "Counter"}).getComponent<_NbCountUp>();
  pressPad_ = GO({"Canvas", "PressPad"}).getComponent<ButtonState>();

  // The bar buttons carry which action they stand for.
  for (std::string_view name : {"BarSetButton", "BarChangeButton"})
    if (auto* relay = GO({"Canvas", name}).getComponent<_Button>())
      relay->_dOnClick = [this](const AnyValue& which) {
        // Any value other than "change" sets the bar.
        if (which == "change")
          BarChange();
        else
          BarSet();
      };
  // The counter button carries the amount it adds.
  if (auto* relay = GO({"Canvas", "CountButton"}).getComponent<ButtonClickVC>())
    relay->_OnClick = [this](const AnyValue& amount) {
      if (auto* counter = counter_.get()) counter->AddNumb(amount.toInt(countAmount));
    };
  if (auto* slot = GO({"Canvas", "DropSlot"}).getComponent<_DDDrop>())
    slot->_DropCallBack = [this](GameObject target, GameObject dropped) {
      onDrop(target, dropped);
    };

  // The sound button shows the switch it will flip: dimmed while the sound is off.
  if (GameObject sound = GO({"Canvas", "SoundButton"}))
    SetAlpha(sound, _AudioStatus() == 1 ? 1 : 0.5f);
}

// The first delays differ, from 0.1 to 1 s, which spreads most of the cycles' starts over several
// frames. The two homes are recorded here because keepInCells measures from them.
void gyMain::startEffectCycles() {
  riser_ = GO({"Effects", "Cell_Up", "Riser"});
  riserHome_ = riser_ ? riser_.position() : Vec3{};
  swipeMarker_ = GO({"Effects", "Cell_CameraSwip", "SwipeCam"});
  swipeHome_ = swipeMarker_ ? swipeMarker_.position() : Vec3{};
  bgm_ = GO("BGM");

  every(0.2f, 2.0f, [this] { spawn("Doomed", cellPoint("Cell_Destroy", {0, 0.12f, 0})); });
  every(0.3f, 3.0f, [this] {
    // The callback below captures its own handle to this bomb, so each bomb bursts at its own
    // place even when several exist.
    GameObject bomb = spawn("Bomb", cellPoint("Cell_BomBomb", {0, 0.12f, 0}));
    if (auto* b = bomb.getComponent<_BomBomb>())
      b->_BombCallBack = [this, bomb]() mutable {
        // The sparks come before the destroy because they take their position from the bomb.
        for (int i = 0; i < 6; ++i) spawn("Spark", bomb.position());
        bomb.destroy();
      };
  });
  every(0.4f, 2.0f, [this] {
    GameObject coin = spawn("Pickup", cellPoint("Cell_Bound", {0, 0.1f, 0}));
    if (auto* b = coin.getComponent<_Bound>()) b->_cb = [this] { ++landings; };
  });
  every(0.5f, 1.2f, [this] {
    for (int i = 0; i < 8; ++i) spawn("Spark", cellPoint("Cell_Hajikeru", {0, 0.12f, 0}));
  });
  every(0.6f, 1.5f, [this] { spawn("Flow", cellPoint("Cell_Nagareru", {-0.5f, 0.12f, 0})); });
  every(0.1f, 0.25f, [this] { spawn("Flame", cellPoint("Cell_Honoo", {0, -0.2f, 0})); });

  // The timer keeps an engine::Ref and asks it at each tick; a captured raw pointer would dangle
  // once the component is gone.
  if (auto* flash = GO({"Effects", "Cell_OneFlash", "Flash"}).getComponent<OneFlash>())
    every(0.5f, 2.5f, [flash = engine::Ref<OneFlash>(flash)] {
      if (auto* f = flash.get()) f->Set(1.5f);
    });
  if (auto* fade = GO({"Effects", "Cell_BrinkAlpha", "Fade"}).getComponent<_BrinkAlpha>())
    every(0.5f, 1.5f, [fade = engine::Ref<_BrinkAlpha>(fade)] {
      if (auto* f = fade.get()) f->OnStart();
    });
  // No engine animation ends here, so the end event comes on a clock: hide, and show again.
  GameObject ender = GO({"Effects", "Cell_AnimEnd", "Ender"});
  if (auto* end = ender.getComponent<AnimEnd>())
    every(1.0f, 2.0f, [this, ender, end = engine::Ref<AnimEnd>(end)]() mutable {
      if (auto* e = end.get()) e->End();
      // Shown again 1 s after each end, halfway through the 2 s period: ended at 1 s, back at 2 s,
      // ended at 3 s. The wait runs on this controller, not on the hidden object.
      AddTimerAction([ender]() mutable { ender.setActive(true); }, 1.0f);
    });
}

// Repeats by letting each timed action add its successor: first 0.2 and period 2 run at about 0.2,
// 2.2 and 4.2 s. The successor is added only after `act` returns, so an `act` that throws ends its
// cycle.
void gyMain::every(float first, float period, std::function<void()> act) {
  AddTimerAction(
      [this, period, act] {
        act();
        every(period, period, act);
      },
      first);
}

GameObject gyMain::spawn(std::string_view name, Vec3 at) {
  GameObject g = Copy(GO({"Templates", name}));
  // Placed before it is switched on, so the copy of an inactive template first shows at `at`.
  g.setPosition(at);
  g.setActive(true);
  return g;
}

Vec3 gyMain::cellPoint(std::string_view cell, Vec3 offset) {
  return GO({"Effects", cell}).position() + offset;
}

void gyMain::onDrop(GameObject, GameObject dropped) {
  lastDropped = dropped.name();
  auto* handle = dropped.getComponent<_DDDrag>();
  // An object without a `_DDDrag` resets the value, so that of an earlier drop does not linger.
  lastDropValue = handle ? handle->tObject : AnyValue();
  ++drops;
  if (auto* label = GO({"Canvas", "DropSlot", "DropResult"}).getComponent<engine::Text>())
    label->text = lastDropped + " x" + std::to_string(drops);
  SoundOn("pon");
}

void gyMain::Update2() {
  if (auto* pad = pressPad_.get())
    if (auto* img = pad->gameObject().getComponent<engine::Image>())
      img->color = toColor(pad->IsPressed() ? "#FFD54A" : "#FFFFFF", 1);
  if (auto* label = GO({"Canvas", "BgmVolume"}).getComponent<engine::Text>()) {
    // The volume is cut to a whole number for the label: 62.9 shows as 62.
    auto* music = bgm_.getComponent<engine::AudioSource>();
    label->text = music ? "volume " + std::to_string(static_cast<int>(music->volume)) : "no music";
  }
  keepInCells();
}

void gyMain::keepInCells() {
  // With a home y of 2, the riser starts over once it is above 2.85.
  if (riser_ && riser_.position().y > riserHome_.y + kRiserClimb) riser_.setPosition(riserHome_);
  if (swipeMarker_) {
    // The swipe moves its camera with every drag on the screen; the marker drifts back home.
    Vec3 p = swipeMarker_.position();
    // Covers the share 3 * dt of the way home, 6 percent in a 0.02 s frame. The cap at 1 keeps a
    // frame longer than a third of a second from carrying it past home.
    p = p + (swipeHome_ - p) * std::min(1.0f, 3 * deltaTime());
    // Clamping after the drift cuts a long swipe in the same frame: with home x at 0, a marker
    // still at 2 is set to 0.7.
    p.x = std::clamp(p.x, swipeHome_.x - kSwipeReachX, swipeHome_.x + kSwipeReachX);
    p.y = std::clamp(p.y, swipeHome_.y - kSwipeReachY, swipeHome_.y + kSwipeReachY);
    swipeMarker_.setPosition(p);
  }
}

void gyMain::ShowToast() {
  engine::Sprite coin = LoadSprite("Sprites/icons/coin");
  Alert(&coin, "+" + Kanma(toastAmount));
  ++toasts;
  if (auto* player = audioSource.get(); player && audCoin) player->playOneShot(audCoin);
}

void gyMain::BarSet() {
  if (auto* bar = bar_.get()) bar->Set(100, 25);
}

void gyMain::BarChange() {
  if (auto* bar = bar_.get()) bar->Change(100, 75);
}

void gyMain::AddCount() {
  if (auto* counter = counter_.get()) counter->AddNumb(countAmount);
}
