#pragma once
#include <cstdint>

namespace engine {

// A body of the physics world: a slot index and the generation of the slot when the body was
// made. Destroying a body advances its slot's generation, so a handle kept past that reads as
// none instead of reaching whatever body reuses the slot.
struct BodyHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;

  bool isNull() const { return index == UINT32_MAX; }
  explicit operator bool() const { return !isNull(); }
  friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

// One collider of a body. Ids are never reused within a body, so a removed collider's handle
// reads as none.
struct ColliderHandle {
  BodyHandle body;
  uint32_t id = 0;

  bool isNull() const { return body.isNull(); }
  explicit operator bool() const { return !isNull(); }
  friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

}  // namespace engine
