#pragma once
#include <cstdint>
#include <functional>

#include "engine/physics/body_handle.h"

namespace engine {

// Trigger kinds cover any meeting in which one of the colliders is a trigger; collision kinds the
// meetings of two solid colliders. A body pair meets at most once per kind at a time, however many
// of their colliders touch.
enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

const char* contactKindName(ContactKind kind);

struct ContactEvent {
  BodyHandle a, b;  // may read as none by the time the event is handled (a destroyed body)
  uint64_t ownerA = 0, ownerB = 0;
  ContactKind kind = ContactKind::TriggerEnter;

  bool involves(uint64_t owner) const { return ownerA == owner || ownerB == owner; }
  // The owner of the other body, seen from owner's side.
  uint64_t other(uint64_t owner) const { return ownerA == owner ? ownerB : ownerA; }
};

using ContactHandler = std::function<void(const ContactEvent&)>;

}  // namespace engine
