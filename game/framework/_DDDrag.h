#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/framework/AnyValue.h"

// A drag handle that always returns home. While dragged it keeps its grip point under the
// finger; when the drag ends it goes back under the parent it had and to where it started, with
// z 0. Drop targets see it where it was let go (the drop comes before the end of the drag), so
// the effect of a drop is always the target's callback, never the handle's new place.
class _DDDrag : public engine::Behaviour {
 public:
  ENGINE_TYPE(_DDDrag)
  bool wantsPointer() const override { return true; }
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

  AnyValue tObject;
  engine::Vec2 prevPos;
  engine::GameObject parentTransform;
  engine::Vec3 screenPoint;
  engine::Vec3 offset;

  template <class B>
  static void Bind(B& b) {
    b.field("tObject", &_DDDrag::tObject)
        .field("prevPos", &_DDDrag::prevPos)
        .field("parentTransform", &_DDDrag::parentTransform)
        .field("screenPoint", &_DDDrag::screenPoint)
        .field("offset", &_DDDrag::offset);
  }

 private:
  // The point under the pointer in the object's own space (world units, or canvas pixels for a
  // UI object), at depth `z`.
  engine::Vec3 pointerPoint(const engine::PointerEvent& e, float z) const;
};
