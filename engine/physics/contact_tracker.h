#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/contact_event.h"

namespace engine {

// Folds the fixture-pair contacts of the physics library into meetings of body pairs. Every pair
// of colliders is its own contact there, so a body with a solid and a trigger collider would
// otherwise report one meeting twice; here a meeting begins when the first collider pair of its
// kind touches and ends when the last one parts.
class ContactTracker {
 public:
  struct Party {
    BodyHandle body;
    uint64_t owner = 0;
  };

  void begin(const Party& a, const Party& b, bool trigger);
  void end(const Party& a, const Party& b, bool trigger);
  // Closes a step: every trigger meeting that was already going on before the step and still is
  // reports a stay.
  void endStep();
  // Ends every meeting of a body whose slot is being freed, with its exit events. The library
  // normally reports those ends itself while destroying the body; this closes whatever it left.
  void closeAll(uint32_t bodyIndex);

  std::vector<ContactEvent>& events() { return events_; }
  size_t meetingCount() const { return meetings_.size(); }

 private:
  struct Meeting {
    Party a, b;
    int touching[2] = {0, 0};  // collider pairs touching, [0] trigger, [1] solid
    bool fresh = false;        // the trigger meeting began in the current step
  };
  static uint64_t key(const Party& a, const Party& b);
  void emit(const Meeting& m, ContactKind kind);

  std::map<uint64_t, Meeting> meetings_;  // ordered, so stays come out in the same order every run
  std::vector<ContactEvent> events_;
};

}  // namespace engine
