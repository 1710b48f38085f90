#include "game/battle/hazards/bYukidaruma.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/battle/bPlayer.h"
#include "game/battle/bWaza.h"

namespace {
// Only fighters are aimed at: its own snowballs, which are triggers too, pass through the area.
bool isFighter(const GameObject& g) { return g && g.getComponent<bPlayer>(); }
}  // namespace

void bYukidaruma::OnTriggerStay2D(GameObject other) {
  if (!isFighter(other)) return;
  stayOn = true;
  if (std::find(lst.begin(), lst.end(), other) == lst.end()) lst.push_back(other);
}

void bYukidaruma::OnTriggerExit2D(GameObject other) {
  if (!isFighter(other)) return;
  stayOn = false;
  std::erase(lst, other);
}

void bYukidaruma::TimeUpdate() {
  // A fighter knocked out or destroyed inside the area leaves without a word.
  std::erase_if(lst, [](const GameObject& g) { return !g || !g.activeInHierarchy(); });
  if (!stayOn || lst.empty()) return;
  GameObject target = lst[random().rangeInclusive(0, static_cast<int>(lst.size()) - 1)];
  GameObject ball = Copy("Prefab/yuki");
  if (!ball) return;
  ball.setPosition(gameObject().position());
  if (auto* body = ball.getComponent<engine::Rigidbody2D>()) {
    Vec3 f = AddForceDasyu(gameObject(), target, kThrow);
    body->addForce({f.x, f.y});
  }
  if (auto* waza = ball.getComponent<bWaza>()) {
    waza->Hajk(false);
    waza->BoxStyl("box4");
    waza->attack = kAttack;
  }
}
