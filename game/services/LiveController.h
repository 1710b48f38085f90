#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/component.h"

// The "live controller" statics that scenes read (VidzControl._VidzControl and its kin) are weak
// handles: they read as none once their object is gone, never as a dangling pointer. The newest
// controller that starts loading takes the static; when it goes (the battle's own rewarded holder
// at the end of a battle), the newest one still alive takes it back, so the static stays usable in
// every scene.
template <class T>
class LiveController {
 public:
  static void Claim(engine::Ref<T>& current, T* controller) {
    Forget(controller);
    claimed().push_back(engine::Ref<T>(controller));
    current = engine::Ref<T>(controller);
  }
  // From the controller's OnDestroy.
  static void Release(engine::Ref<T>& current, T* controller) {
    Forget(controller);
    if (current.get() && current.get() != controller) return;
    current = {};
    auto& list = claimed();
    while (!list.empty() && !list.back().get()) list.pop_back();
    if (!list.empty()) current = list.back();
  }
  // A new run in the same process (tests).
  static void Reset(engine::Ref<T>& current) {
    claimed().clear();
    current = {};
  }

 private:
  static std::vector<engine::Ref<T>>& claimed() {
    static std::vector<engine::Ref<T>> list;
    return list;
  }
  static void Forget(T* controller) {
    auto& list = claimed();
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const engine::Ref<T>& r) { return !r.get() || r.get() == controller; }),
        list.end());
  }
};
