/*
 * Counts touching collider pairs per body pair, separately for triggers and solids, and queues an
 * event when a count leaves zero or returns to it. A step's begin and end calls come first, then
 * endStep adds the stays. Events pile up in one list until the caller empties it through events().
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

const char* contactKindName(ContactKind kind) {
  switch (kind) {
    case ContactKind::TriggerEnter:
      return "trigger enter";
    case ContactKind::TriggerStay:
      return "trigger stay";
    case ContactKind::TriggerExit:
      return "trigger exit";
    case ContactKind::CollisionEnter:
      return "collision enter";
    case ContactKind::CollisionExit:
      return "collision exit";
  }
  return "?";
}

uint64_t ContactTracker::key(const Party& a, const Party& b) {
  const uint32_t lo = std::min(a.body.index, b.body.index);
  const uint32_t hi = std::max(a.body.index, b.body.index);
  // The smaller index goes in the high half, so bodies 7 and 3 share one key in either order.
  // Generations are left out, so closeAll must run before a slot is reused.
  return static_cast<uint64_t>(lo) << 32 | hi;
}

void ContactTracker::emit(const Meeting& m, ContactKind kind) {
  events_.push_back({m.a.body, m.b.body, m.a.owner, m.b.owner, kind});
}

void ContactTracker::begin(const Party& a, const Party& b, bool trigger) {
  auto [it, inserted] = meetings_.try_emplace(key(a, b));
  Meeting& m = it->second;
  if (inserted) {
    m.a = a;
    m.b = b;
  }
  // With two trigger pairs, the first finds 0 and reports the enter; the second finds 1 and
  // returns.
  if (m.touching[trigger ? 0 : 1]++ > 0) return;
  if (trigger) m.fresh = true;
  emit(m, trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter);
}

void ContactTracker::end(const Party& a, const Party& b, bool trigger) {
  auto it = meetings_.find(key(a, b));
  if (it == meetings_.end()) return;
  Meeting& m = it->second;
  int& touching = m.touching[trigger ? 0 : 1];
  // An end with no matching begin is ignored, so the count cannot go negative.
  if (touching == 0) return;
  if (--touching == 0) emit(m, trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit);
  if (m.touching[0] == 0 && m.touching[1] == 0) meetings_.erase(it);
}

void ContactTracker::endStep() {
  for (auto& [k, m] : meetings_) {
    // A meeting begun in this step has already reported its enter, so its first stay comes one
    // step later.
    if (m.touching[0] > 0 && !m.fresh) emit(m, ContactKind::TriggerStay);
    m.fresh = false;
  }
}

void ContactTracker::closeAll(uint32_t bodyIndex) {
  for (auto it = meetings_.begin(); it != meetings_.end();) {
    const Meeting& m = it->second;
    if (m.a.body.index != bodyIndex && m.b.body.index != bodyIndex) {
      ++it;
      continue;
    }
    if (m.touching[0] > 0) emit(m, ContactKind::TriggerExit);
    if (m.touching[1] > 0) emit(m, ContactKind::CollisionExit);
    it = meetings_.erase(it);
  }
}

}  // namespace engine
