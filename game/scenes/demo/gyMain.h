#pragma once
#include <functional>
#include <string>

#include "game/framework/AnyValue.h"
#include "game/framework/Base.h"

class _BarCtrl;
class _NbCountUp;
class ButtonState;

// The controller of the gallery scene, where the UI behaviours and effects of the game work side
// by side. In Start2 it wires the click relays and the drop target, and keeps the effects that
// end themselves (the timed destroy, the bomb, pickups, bursts, flows, flames) coming again from
// the scene's hidden templates. The toast, the bar and the counter are bindable methods, so that
// buttons and scripts reach the same actions.
class gyMain : public Base {
 public:
  ENGINE_TYPE(gyMain)
  void Start2() override;
  void Update2() override;
  // A coin toast of "+" and `toastAmount` with thousands separators.
  void ShowToast();
  // The bar shows a quarter at once, or grows to three quarters in one second.
  void BarSet();
  void BarChange();
  // Counts `countAmount` up on the counter label.
  void AddCount();

  int toastAmount = 1500;
  int countAmount = 1234;
  int toasts = 0;
  // What the drop target last received: the dragged object's name and its handle's value.
  std::string lastDropped;
  AnyValue lastDropValue;
  int drops = 0;
  int landings = 0;  // pickups that came down after their second jump

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("toastAmount", &gyMain::toastAmount)
        .field("countAmount", &gyMain::countAmount)
        .field("toasts", &gyMain::toasts)
        .field("lastDropped", &gyMain::lastDropped)
        .field("lastDropValue", &gyMain::lastDropValue)
        .field("drops", &gyMain::drops)
        .field("landings", &gyMain::landings)
        .method("ShowToast", &gyMain::ShowToast)
        .method("BarSet", &gyMain::BarSet)
        .method("BarChange", &gyMain::BarChange)
        .method("AddCount", &gyMain::AddCount);
  }

 private:
  void wireControls();
  void startEffectCycles();
  // Runs `act` after `first` seconds and then every `period` seconds, on the frame loop.
  void every(float first, float period, std::function<void()> act);
  // A live copy of the hidden template `name`, placed at `at`.
  GameObject spawn(std::string_view name, Vec3 at);
  Vec3 cellPoint(std::string_view cell, Vec3 offset);
  void onDrop(GameObject target, GameObject dropped);
  void keepInCells();

  engine::Ref<_BarCtrl> bar_;
  engine::Ref<_NbCountUp> counter_;
  engine::Ref<ButtonState> pressPad_;
  GameObject riser_, swipeMarker_, bgm_;
  Vec3 riserHome_, swipeHome_;
};
