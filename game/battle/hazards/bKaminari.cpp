/*
 * Pulses the size of its parts, each with its own factor in `sc`, until a delayed Del ends the
 * strike.
 */
#include "game/battle/hazards/bKaminari.h"

void bKaminari::Start2() {
  cld = GetAllChild(gameObject());
  sc.assign(cld.size(), kShrink);
  SoundOn("Thunder-Synthetic01-1");
  invoke([this] { Del(); }, kLife, "Del");
}

void bKaminari::Update2() {
  // `sc` may have been set from outside to another length: only pairs are walked.
  size_t n = std::min(cld.size(), sc.size());
  for (size_t i = 0; i < n; ++i) {
    GameObject& c = cld[i];
    if (!c) continue;
    Vec3 s = c.localScale() * sc[i];
    c.setLocalScale(s);
    // The factor flips at a bound: 0.0105 * 0.9 = 0.00945 is under 0.01, so the part grows until x
    // passes 0.5.
    if (s.x < 0.01f && sc[i] == kShrink)
      sc[i] = kGrow;
    else if (s.x > 0.5f && sc[i] == kGrow)
      sc[i] = kShrink;
  }
}

void bKaminari::TimeUpdate() {
  Vec3 at = gameObject().position();
  for (const char* spark : {"Prefab/boxUp", "Prefab/boxUp2"})
    if (GameObject g = Copy(spark)) g.setPosition(at);
}

void bKaminari::Del() { gameObject().destroy(); }
