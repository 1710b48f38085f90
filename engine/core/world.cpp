/*
 * Keeps the tree of game objects and drives the life cycle of their behaviours. Objects live in
 * the slots of nodes_ and are named by index and generation, so the id of a destroyed object looks
 * up as null even after its slot is used again. Changes of activity go through activate and
 * deactivate, which use enabledCalled_ to pair OnEnable with OnDisable. destroy only queues an
 * object and flushDestroys removes it, while the frame passes walk lists taken beforehand, because
 * hooks may change the tree under them.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kRadiansPerDegree = 1.0f / kDegreesPerRadian;

// Splits "name[3]" into ("name", 3); a name without an index takes the first match.
std::pair<std::string_view, int> splitIndex(std::string_view part) {
  if (part.size() >= 3 && part.back() == ']') {
    size_t open = part.rfind('[');
    if (open != std::string_view::npos) {
      std::string_view digits = part.substr(open + 1, part.size() - open - 2);
      if (!digits.empty() && std::all_of(digits.begin(), digits.end(), ::isdigit)) {
        int index = 0;
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // An index too large for an int matches nothing rather than throwing.
        return {part.substr(0, open), result.ec == std::errc() ? index : INT_MAX};
      }
    }
  }
  // Brackets holding anything but digits belong to the name: "door[a]" stays whole, with index 0.
  return {part, 0};
}
// A hook that throws ends only its own work: the error is logged with the object and the hook,
// and the frame goes on with the next behaviour.
template <class F>
void guarded(const Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log().error(c.gameObject().path() + ": " + std::string(c.typeName()) + "." + hook +
                " failed: " + e.what());
  }
}

// "path: Type" of the behaviour that owns a delayed call, for the line that says the call failed;
// the call may have destroyed its own object.
std::string ownerOf(const GameObject& owner, uint64_t componentId) {
  if (!owner) return "(destroyed object)";
  std::string who = owner.path();
  for (const Component* c : owner.components())
    if (c->componentId() == componentId) return who + ": " + std::string(c->typeName());
  // The object is still there but the behaviour is not, so the path alone has to do.
  return who;
}
}  // namespace

World::World() = default;

World::~World() {
  // Components are destroyed without their hooks: the run is over.
  nodes_.clear();
}

// Slots stay in nodes_ after their object is freed, and the generation tells their uses apart: id
// {5, 2} stops matching once slot 5 is freed and moves on to generation 3. Callers must expect
// null.
World::Node* World::node(ObjectId id) {
  if (id.index >= nodes_.size()) return nullptr;
  Node* n = nodes_[id.index].get();
  return (n->alive && n->generation == id.generation) ? n : nullptr;
}

const World::Node* World::node(ObjectId id) const { return const_cast<World*>(this)->node(id); }

ObjectId World::allocate(std::string_view name) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(nodes_.size());
    // Nodes are held by pointer, so a Node* stays good when nodes_ grows; create relies on this by
    // keeping its parent's pointer across allocate.
    nodes_.push_back(std::make_unique<Node>());
  }
  Node& n = *nodes_[index];
  // The generation must outlive the reset, or ids from the slot's earlier use would match again.
  uint32_t generation = n.generation;
  n = Node{};
  n.generation = generation;
  n.alive = true;
  n.name = name;
  ++liveCount_;
  return {index, generation};
}

// The id must be live, and the caller unlinks it from its parent or root list first; neither is
// done here.
void World::free(ObjectId id) {
  Node& n = *nodes_[id.index];
  n.components.clear();
  n.children.clear();
  n.alive = false;
  ++n.generation;  // a stale id no longer matches
  freeSlots_.push_back(id.index);
  --liveCount_;
}

std::vector<ObjectId>& World::rootList(Realm realm) {
  switch (realm) {
    case Realm::Scene:
      return sceneRoots_;
    case Realm::Persistent:
      return persistentRoots_;
    case Realm::Template:
      return templateRoots_;
  }
  return sceneRoots_;
}

const std::vector<ObjectId>& World::rootList(Realm realm) const {
  return const_cast<World*>(this)->rootList(realm);
}

GameObject World::createIn(std::string_view name, Realm realm) {
  ObjectId id = allocate(name);
  node(id)->realm = realm;
  rootList(realm).push_back(id);
  return handle(id);
}

GameObject World::create(std::string_view name, GameObject parent) {
  // A parent that is destroyed or belongs to another world counts as none, and the object becomes
  // a scene root.
  Node* p = parent.world() == this ? node(parent.id()) : nullptr;
  if (!p) return createIn(name, Realm::Scene);
  ObjectId id = allocate(name);
  Node* n = node(id);
  n->realm = p->realm;
  n->parent = parent.id();
  p->children.push_back(id);
  return handle(id);
}

// Gives the list that holds this object: its parent's children, or the roots of its realm when it
// has no live parent. The id must be live, and edits through the reference change the tree itself.
std::vector<ObjectId>& World::siblingsOf(ObjectId id) {
  Node* n = node(id);
  if (Node* p = node(n->parent)) return p->children;
  return rootList(n->realm);
}

Realm World::realmOf(ObjectId id) const {
  const Node* n = node(id);
  return n ? n->realm : Realm::Scene;
}

// One inactive ancestor is enough to make the answer false. Template objects are never active,
// whatever their flags say, which keeps their hooks from running. A dead id skips the loop and
// fails the last test.
bool World::activeInHierarchy(ObjectId id) const {
  for (const Node* n = node(id); n; n = node(n->parent))
    if (!n->active) return false;
  const Node* n = node(id);
  return n && n->realm != Realm::Template;
}

Component* World::addComponent(ObjectId id, std::unique_ptr<Component> component) {
  Node* n = node(id);
  if (!n || !component) return nullptr;
  // Owner and id are set before any hook runs, since Awake may ask for its object.
  component->owner_ = handle(id);
  component->componentId_ = nextComponentId_++;
  Component* raw = component.get();
  n->components.push_back(std::move(component));
  // On an inactive object, or while activation is suspended, no hook runs here; a later activate
  // finds awoken_ still false and catches up.
  if (auto* b = dynamic_cast<Behaviour*>(raw);
      b && !activationSuspended_ && activeInHierarchy(id)) {
    b->awoken_ = true;
    guarded(*b, "Awake", [b] { b->Awake(); });
    if (b->enabled() && !b->enabledCalled_ && node(id)) {
      b->enabledCalled_ = true;
      guarded(*b, "OnEnable", [b] { b->OnEnable(); });
    }
  }
  return raw;
}

void World::componentEnabledChanged(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  // Before Awake or on an inactive object nothing needs doing now, because activate reads
  // enabled() when the time comes.
  if (!b || !b->awoken_ || !activeInHierarchy(component.gameObject().id())) return;
  if (component.enabled() && !b->enabledCalled_) {
    b->enabledCalled_ = true;
    guarded(*b, "OnEnable", [b] { b->OnEnable(); });
  } else if (!component.enabled() && b->enabledCalled_) {
    b->enabledCalled_ = false;
    guarded(*b, "OnDisable", [b] { b->OnDisable(); });
  }
}

void World::activate(ObjectId id) {
  Node* n = node(id);
  // Tests only the object's own flag, so the caller must know that its ancestors are active. In
  // the recursion it leaves out children that are switched off, with all below them.
  if (!n || !n->active) return;
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < n->components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(n->components[i].get());
    if (!b) continue;
    // Awake runs once in a behaviour's life, while OnEnable runs again after each OnDisable.
    if (!b->awoken_) {
      b->awoken_ = true;
      guarded(*b, "Awake", [b] { b->Awake(); });
      // Awake may have destroyed the object, and a null lookup then ends the walk.
      n = node(id);
      if (!n) return;
    }
    if (b->enabled() && !b->enabledCalled_) {
      b->enabledCalled_ = true;
      guarded(*b, "OnEnable", [b] { b->OnEnable(); });
      n = node(id);
      if (!n) return;
    }
  }
  // Copied because hooks further down may add or remove children. Children made by the hooks above
  // are included; if their behaviours are already awake, awoken_ prevents a second Awake.
  std::vector<ObjectId> kids = n->children;
  for (ObjectId c : kids) activate(c);
}

void World::activateTree(GameObject root) {
  // activate does not look at ancestors, so the whole chain is tested here.
  if (root.world() == this && activeInHierarchy(root.id())) activate(root.id());
}

void World::deactivate(ObjectId id) {
  Node* n = node(id);
  if (!n) return;
  for (size_t i = 0; i < n->components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(n->components[i].get());
    // A behaviour that was disabled or never woken has had no OnEnable, and so gets no OnDisable.
    if (b && b->enabledCalled_) {
      b->enabledCalled_ = false;
      guarded(*b, "OnDisable", [b] { b->OnDisable(); });
    }
  }
  std::vector<ObjectId> kids = n->children;
  // A child that is itself switched off was not active before, so its subtree has nothing to undo.
  for (ObjectId c : kids)
    if (const Node* k = node(c); k && k->active) deactivate(c);
}

void World::setActive(ObjectId id, bool active) {
  Node* n = node(id);
  if (!n || n->active == active) return;
  // Hooks depend on the effective state, not on the flag. Switching on a child of an inactive
  // parent changes its flag, but both readings are false and nothing runs until the parent is
  // activated.
  bool wasActive = activeInHierarchy(id);
  n->active = active;
  bool nowActive = activeInHierarchy(id);
  if (!wasActive && nowActive) activate(id);
  if (wasActive && !nowActive) deactivate(id);
}

void World::setParent(ObjectId id, ObjectId parentId, bool worldPositionStays) {
  Node* n = node(id);
  if (!n) return;
  // Refuse cycles: an object may not become a child of its own subtree.
  for (const Node* p = node(parentId); p; p = node(p->parent))
    if (p == n) {
      log().warning("setParent refused: " + n->name + " would become its own descendant");
      return;
    }
  GameObject self = handle(id);
  // The world pose and the activity depend on the old parent, so they are read before the object
  // is unlinked.
  Vec3 worldPos = self.position();
  float worldRot = self.rotation();
  Vec3 worldScale = self.lossyScale();
  bool wasActive = activeInHierarchy(id);

  auto& oldSiblings = siblingsOf(id);
  oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), id), oldSiblings.end());
  Node* p = node(parentId);
  if (p) {
    n->parent = parentId;
    n->realm = p->realm;
    p->children.push_back(id);
  } else {
    n->parent = {};
    // A detached template object becomes a scene object, while a persistent one stays persistent.
    if (n->realm == Realm::Template) n->realm = Realm::Scene;
    rootList(n->realm).push_back(id);
  }
  if (worldPositionStays) {
    // Set only after relinking, because the local values that keep the world pose depend on the
    // new parent.
    self.setPosition(worldPos);
    self.setRotation(worldRot);
    Vec3 parentScale = p ? handle(parentId).lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 3 gives a local scale of 2. Where the parent's
    // scale is 0 no local value could restore it, so the world value is used undivided.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    n->transform.localScale = {divide(worldScale.x, parentScale.x),
                               divide(worldScale.y, parentScale.y),
                               divide(worldScale.z, parentScale.z)};
  }
  bool nowActive = activeInHierarchy(id);
  // Moving between two active parents runs no hooks; only a change of effective state does.
  if (!wasActive && nowActive) activate(id);
  if (wasActive && !nowActive) deactivate(id);
}

void World::setSiblingIndex(ObjectId id, int index) {
  if (!node(id)) return;
  auto& list = siblingsOf(id);
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  // Clamped after the object has left the list: among 4 siblings, index 9 becomes 3, the end, and
  // a negative index becomes 0.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, id);
}

void World::markPersistent(ObjectId id) {
  Node* n = node(id);
  if (!n) return;
  if (node(n->parent)) {
    log().warning("dontDestroyOnLoad works on root objects only: " + n->name);
    return;
  }
  auto& list = rootList(n->realm);
  // unloadSceneObjects destroys what sceneRoots_ lists, so leaving that list is what saves the
  // tree. The realm is then changed on inactive descendants too.
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  persistentRoots_.push_back(id);
  std::vector<ObjectId> tree;
  collectTree(id, tree, false);
  for (ObjectId t : tree) node(t)->realm = Realm::Persistent;
}

// Lists parents before their children, in sibling order; instantiate relies on this order to match
// originals with copies. With activeOnly, an inactive object hides its whole subtree.
void World::collectTree(ObjectId id, std::vector<ObjectId>& out, bool activeOnly) const {
  const Node* n = node(id);
  if (!n || (activeOnly && !n->active)) return;
  out.push_back(id);
  for (ObjectId c : n->children) collectTree(c, out, activeOnly);
}

GameObject World::find(std::string_view name) const {
  std::vector<ObjectId> stack;
  for (Realm realm : {Realm::Scene, Realm::Persistent}) {
    const auto& roots = rootList(realm);
    // Pushed in reverse so that the stack gives them back in sibling order. The search thus visits
    // objects in collectTree's order, scene before persistent, but stops at the first match.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      ObjectId id = stack.back();
      stack.pop_back();
      const Node* n = node(id);
      if (!n || !n->active) continue;
      if (n->name == name) return handle(id);
      for (auto c = n->children.rbegin(); c != n->children.rend(); ++c) stack.push_back(*c);
    }
  }
  return {};
}

std::vector<GameObject> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject> out;
  std::vector<ObjectId> ids;
  for (Realm realm : {Realm::Scene, Realm::Persistent})
    for (ObjectId root : rootList(realm)) collectTree(root, ids, true);
  for (ObjectId id : ids)
    if (node(id)->tag == tag) out.push_back(handle(id));
  return out;
}

GameObject World::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? GameObject{} : all.front();
}

std::vector<GameObject> World::allObjects() const {
  std::vector<ObjectId> ids;
  // Unlike the searches by name and tag, this takes in templates and inactive objects.
  for (Realm realm : {Realm::Scene, Realm::Persistent, Realm::Template})
    for (ObjectId root : rootList(realm)) collectTree(root, ids, false);
  std::vector<GameObject> out;
  out.reserve(ids.size());
  for (ObjectId id : ids) out.push_back(handle(id));
  return out;
}

std::vector<GameObject> World::roots(Realm realm) const {
  std::vector<GameObject> out;
  for (ObjectId id : rootList(realm)) out.push_back(handle(id));
  return out;
}

// The first part may match an active object at any depth, and each later part picks among the
// children of the last match. "Room/Door[1]" takes the first Room and then its second Door. There
// is no backtracking: if that Room has too few doors the result is none, even when another Room
// has enough.
GameObject World::findPath(std::string_view path) const {
  GameObject current;
  size_t start = 0;
  bool first = true;
  // The <= lets an empty path, or the end after a trailing slash, count as one more part with an
  // empty name.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    auto [name, index] = splitIndex(path.substr(start, end - start));
    if (first) {
      // The n-th active object of that name, in tree order.
      int seen = 0;
      current = {};
      std::vector<ObjectId> ids;
      for (Realm realm : {Realm::Scene, Realm::Persistent})
        for (ObjectId root : rootList(realm)) collectTree(root, ids, true);
      for (ObjectId id : ids)
        if (node(id)->name == name && seen++ == index) {
          current = handle(id);
          break;
        }
      first = false;
    } else {
      // Only matching names are counted, since && stops before the increment for the others.
      int seen = 0;
      GameObject next;
      for (const GameObject& c : current.children())
        if (c.name() == name && seen++ == index) {
          next = c;
          break;
        }
      current = next;
    }
    if (!current) return {};
    start = end + 1;
  }
  return current;
}

void World::destroy(GameObject object) {
  Node* n = object.world() == this ? node(object.id()) : nullptr;
  // The flag keeps an object from being queued twice. Until the flush it stays in the tree and its
  // hooks still run.
  if (!n || n->pendingDestroy) return;
  n->pendingDestroy = true;
  pendingDestroy_.push_back(object.id());
}

bool World::isPendingDestroy(GameObject object) const {
  const Node* n = node(object.id());
  // Only the object given to destroy is flagged; its children answer false although they will go
  // with it.
  return n && n->pendingDestroy;
}

void World::destroyImmediate(GameObject object) {
  if (object.world() != this || !node(object.id())) return;
  destroyNow(object.id());
}

void World::destroyNow(ObjectId id) {
  Node* n = node(id);
  if (!n) return;
  std::vector<ObjectId> tree;
  collectTree(id, tree, false);
  // Hooks first, children before parents' removal, while the whole tree still exists.
  for (ObjectId t : tree) {
    // Looked up afresh because a hook of an earlier object may have destroyed this one.
    Node* tn = node(t);
    if (!tn) continue;
    for (size_t i = 0; i < tn->components.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(tn->components[i].get());
      // A behaviour that never had Awake gets no OnDestroy either.
      if (!b || !b->awoken_) continue;
      if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        guarded(*b, "OnDisable", [b] { b->OnDisable(); });
      }
      guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
      tn = node(t);
      if (!tn) break;
    }
  }
  // A hook may have destroyed the root itself, which leaves nothing to unlink or free.
  if (!node(id)) return;
  auto& siblings = siblingsOf(id);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
  // Backwards through a parents-first list frees children before their parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    if (node(*it)) free(*it);
}

void World::flushDestroys() {
  // Destroys requested by OnDestroy hooks are handled in the same flush.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    // The queue is swapped out because hooks may add to pendingDestroy_ while the batch is walked;
    // the outer loop picks those up.
    batch.swap(pendingDestroy_);
    // An id that already went, for example with its parent, is ignored by destroyNow.
    for (ObjectId id : batch) destroyNow(id);
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const DelayedCall& d) { return !d.owner; }),
                 delayed_.end());
}

void World::unloadSceneObjects() {
  // A copy, because destroyNow removes each root from sceneRoots_.
  std::vector<ObjectId> roots = sceneRoots_;
  for (ObjectId id : roots) destroyNow(id);
  sceneRoots_.clear();
  flushDestroys();
}

// Started from a root, this finds only behaviours whose whole chain of ancestors is active, since
// the walk stops at an inactive object.
void World::visitBehaviours(ObjectId id, std::vector<Behaviour*>& out) const {
  const Node* n = node(id);
  if (!n || !n->active) return;
  for (const auto& c : n->components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled() && b->awoken_)
      out.push_back(b);
  for (ObjectId c : n->children) visitBehaviours(c, out);
}

void World::forEachActiveBehaviour(const std::function<void(Behaviour&)>& fn) {
  std::vector<Behaviour*> list;
  for (Realm realm : {Realm::Scene, Realm::Persistent})
    for (ObjectId root : rootList(realm)) visitBehaviours(root, list);
  std::vector<std::pair<ObjectId, uint64_t>> keys;
  keys.reserve(list.size());
  // Owner ids are noted before the first call, as a behaviour freed by an earlier call can no
  // longer be asked for its object.
  for (Behaviour* b : list) keys.emplace_back(b->gameObject().id(), b->componentId());
  for (size_t i = 0; i < list.size(); ++i) {
    // Re-check: an earlier call may have deactivated or destroyed this one.
    const Node* n = node(keys[i].first);
    if (!n || !activeInHierarchy(keys[i].first) || !list[i]->enabled()) continue;
    fn(*list[i]);
  }
}

void World::startAndUpdate() {
  inUpdatePass_ = true;
  // Behaviours created during this pass are not in the snapshot: they start in the next one, so
  // a creator can set their fields first.
  std::vector<Behaviour*> list;
  for (Realm realm : {Realm::Scene, Realm::Persistent})
    for (ObjectId root : rootList(realm)) visitBehaviours(root, list);
  std::vector<ObjectId> owners;
  owners.reserve(list.size());
  for (Behaviour* b : list) owners.push_back(b->gameObject().id());
  auto stillRunnable = [&](size_t i) {
    return node(owners[i]) && activeInHierarchy(owners[i]) && list[i]->enabled();
  };
  // stillRunnable first: a behaviour destroyed at once by an earlier one is freed.
  for (size_t i = 0; i < list.size(); ++i) {
    if (stillRunnable(i) && !list[i]->started_) {
      // Set before the call, so a Start that throws is not tried again and Update still follows.
      list[i]->started_ = true;
      guarded(*list[i], "Start", [&] { list[i]->Start(); });
    }
  }
  // A second loop, so that all the Starts of this pass come before its first Update. A behaviour
  // that was disabled in the first loop and enabled by a later Start has started_ false and waits
  // for the next pass.
  for (size_t i = 0; i < list.size(); ++i)
    if (stillRunnable(i) && list[i]->started_)
      guarded(*list[i], "Update", [&] { list[i]->Update(); });
  inUpdatePass_ = false;
}

void World::lateUpdate() {
  forEachActiveBehaviour([](Behaviour& b) {
    // A behaviour created during the update pass has not started yet and must not get LateUpdate
    // before Start.
    if (b.started()) guarded(b, "LateUpdate", [&b] { b.LateUpdate(); });
  });
}

void World::notifyApplicationPause(bool paused) {
  forEachActiveBehaviour([paused](Behaviour& b) {
    guarded(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
  });
}

void World::addDelayedCall(Behaviour& owner, std::string_view label, std::function<void()> call,
                           float delay) {
  delayed_.push_back(
      {owner.gameObject(), owner.componentId(), std::string(label), std::move(call), delay});
}

void World::cancelDelayedCalls(const Behaviour& owner, std::string_view label) {
  // Entries are emptied, not erased, because this may be called from inside runDelayedCalls, which
  // walks the list by index and sweeps out empty entries at its end. An empty label cancels all
  // calls of this behaviour.
  for (auto& d : delayed_)
    if (d.componentId == owner.componentId() && (label.empty() || d.label == label))
      d.call = nullptr;
}

bool World::hasDelayedCall(const Behaviour& owner, std::string_view label) const {
  // A call that is running has already been emptied, so it does not count as waiting when it asks
  // about itself.
  for (const auto& d : delayed_)
    if (d.call && d.componentId == owner.componentId() && (label.empty() || d.label == label))
      return true;
  return false;
}

std::function<void()> World::resolveMethod(Behaviour& owner, std::string_view method) const {
  // Without a resolver the result is an empty function, which the caller must test before calling.
  if (!methodResolver_) return nullptr;
  return methodResolver_(owner, method);
}

void World::runDelayedCalls(float deltaTime) {
  // Calls added while these run are first counted in the next frame.
  size_t count = delayed_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!delayed_[i].call) continue;
    if (!delayed_[i].owner) {
      delayed_[i].call = nullptr;
      continue;
    }
    delayed_[i].remaining -= deltaTime;
    // A delay of 0.5 with frames of 0.2 leaves 0.3, then 0.1, then -0.1, so the call runs in the
    // third frame.
    if (delayed_[i].remaining > 0) continue;
    // Moved to a local because the call may add another one, and growing delayed_ would move the
    // function while it runs.
    auto call = std::move(delayed_[i].call);
    delayed_[i].call = nullptr;
    try {
      call();
    } catch (const std::exception& e) {
      log().error(ownerOf(delayed_[i].owner, delayed_[i].componentId) + ": delayed call " +
                  delayed_[i].label + " failed: " + e.what());
    }
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const DelayedCall& d) { return !d.call; }),
                 delayed_.end());
}

// Copies names, flags, transforms and the shape of the tree, but no components; instantiate adds
// those afterwards. The realm is the destination's, which is how a copy of a template becomes a
// scene object.
ObjectId World::cloneTree(ObjectId source, ObjectId parent, Realm realm) {
  const Node* src = node(source);
  ObjectId id = allocate(src->name);
  Node* n = node(id);
  src = node(source);
  n->active = src->active;
  n->tag = src->tag;
  n->layer = src->layer;
  n->transform = src->transform;
  n->realm = realm;
  n->parent = parent;
  if (Node* p = node(parent))
    p->children.push_back(id);
  else
    rootList(realm).push_back(id);
  std::vector<ObjectId> kids = src->children;
  for (ObjectId c : kids) cloneTree(c, id, realm);
  return id;
}

GameObject World::instantiate(GameObject original, GameObject parent) {
  if (original.world() != this || !node(original.id())) {
    log().error("instantiate: the original is none");
    return {};
  }
  Node* p = parent.world() == this ? node(parent.id()) : nullptr;
  Realm realm = p ? p->realm : Realm::Scene;
  // The copy is built detached and attached last: a copy placed inside its own original (under
  // itself or one of its children) must not be walked as part of the tree being copied.
  std::vector<ObjectId> from, to;
  collectTree(original.id(), from, false);
  ObjectId root = cloneTree(original.id(), ObjectId{}, realm);
  // Only the root gets the suffix, and a copy of a copy gets it twice.
  node(root)->name = node(original.id())->name + "(Clone)";

  // Components are copied after the whole tree exists, so references inside the copied tree can
  // be pointed at the copies.
  collectTree(root, to, false);
  auto remap = [&](GameObject g) -> GameObject {
    // Both lists are in collectTree order, so from[i] was copied to to[i]. A reference to an
    // object outside the copied tree is returned unchanged and still points at that object.
    for (size_t i = 0; i < from.size(); ++i)
      if (g.id() == from[i]) return handle(to[i]);
    return g;
  };
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
    for (const auto& c : node(from[i])->components) {
      std::unique_ptr<Component> copy = cloner_ ? cloner_(*c) : nullptr;
      // Without a cloner, or when it gives nothing, the component is left out and the rest of the
      // copy goes on.
      if (!copy) {
        log().warning("instantiate: component " + std::string(c->typeName()) + " cannot be copied");
        continue;
      }
      copy->owner_ = handle(to[i]);
      // A fresh id keeps delayed calls of the original from being taken for the copy's, since they
      // are matched by this id.
      copy->componentId_ = nextComponentId_++;
      copy->enabled_ = c->enabled_;
      node(to[i])->components.push_back(std::move(copy));
    }
  }
  if (remapper_)
    for (ObjectId t : to)
      for (auto& c : node(t)->components) remapper_(*c, remap);
  if (Node* attachTo = p ? node(parent.id()) : nullptr) {
    auto& roots = rootList(realm);
    // cloneTree listed the detached copy as a root; it must leave that list before it becomes a
    // child, or walks would meet it twice.
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    node(root)->parent = parent.id();
    attachTo->children.push_back(root);
  }
  // Comes last, so that Awake sees the copy complete, with its references remapped and its parent
  // set. Under an inactive or template parent no hook runs.
  if (activeInHierarchy(root)) activate(root);
  return handle(root);
}

}  // namespace engine
