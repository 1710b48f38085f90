/*
 * Settles which of several overlapping 2D colliders a pointer reaches. The physics bridge lists
 * the objects under the point, each gets a sprite rank and a drawing-order key, and one pass keeps
 * the greatest. The input system gets here through the installed callback.
 */
#include "engine/input/collider_picker.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_bridge.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {

std::pair<int, int> spriteRank(GameObject g) {
  for (GameObject a = g; a; a = a.parent())
    if (auto* sr = a.getComponent<SpriteRenderer>()) return {sr->sortingLayer, sr->sortingOrder};
  return {INT_MIN, INT_MIN};
}

// Where the drawer meets an object in its walk: the root's place among every drawn root, then the
// sibling index at each level down. Compared as sequences, a later key is drawn later.
std::vector<int> drawKey(GameObject g, const std::vector<GameObject>& roots) {
  std::vector<int> key;
  GameObject top = g;
  for (GameObject a = g; a; a = a.parent()) {
    top = a;
    if (a.parent()) key.push_back(a.siblingIndex());
  }
  // A root missing from the list gets roots.size(), which sorts after every listed one.
  auto at = std::find(roots.begin(), roots.end(), top);
  key.push_back(static_cast<int>(at - roots.begin()));
  // Child 0 of child 1 of root 2 is gathered as 0, 1, 2 and becomes 2, 1, 0. Its parent's key 2, 1
  // is a prefix, so it compares less and the child wins.
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

GameObject pickCollider(PhysicsBridge& bridge, Vec2 worldPoint) {
  std::vector<GameObject> under = bridge.objectsAt(worldPoint);
  // Also keeps the front() below off an empty list.
  if (under.size() < 2) return under.empty() ? GameObject{} : under.front();
  World& world = *under.front().world();
  std::vector<GameObject> roots = world.roots(Realm::Scene);
  for (const GameObject& r : world.roots(Realm::Persistent)) roots.push_back(r);

  GameObject best;
  std::pair<int, int> bestRank;
  std::vector<int> bestKey;
  for (const GameObject& g : under) {
    std::pair<int, int> rank = spriteRank(g);
    std::vector<int> key = drawKey(g, roots);
    if (!best || rank > bestRank || (rank == bestRank && key > bestKey)) {
      best = g;
      bestRank = rank;
      bestKey = std::move(key);
    }
  }
  return best;
}

void installColliderPicker(InputSystem& input, PhysicsBridge& bridge) {
  // Holds the bridge by reference, so the bridge must outlive the picker's last call.
  input.colliderPicker = [&bridge](Vec3 p) { return pickCollider(bridge, {p.x, p.y}); };
}

}  // namespace engine
