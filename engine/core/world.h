#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_id.h"

namespace engine {

struct Transform {
  Vec3 localPosition;
  float localRotation = 0;  // degrees about z
  Vec3 localScale{1, 1, 1};
  Vec2 size;               // UI rectangle
  Vec2 pivot{0.5f, 0.5f};  // the point of the rectangle at the position, 0..1 from bottom-left
  bool hasRect = false;
};

// Where an object's tree lives: a loaded scene, the survive-scene-load set, or the template store.
enum class Realm : uint8_t { Scene, Persistent, Template };

// The object tree of every loaded scene, with the deferred structural changes and delayed calls
// that keep it safe to change while it is being walked. Its frame passes are called in the order
// that FrameLoop (frame_loop.h) writes down.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Creation. A new object starts at the root of the active scene unless a parent is given.
  GameObject create(std::string_view name, GameObject parent = {});
  GameObject createIn(std::string_view name, Realm realm);
  // Copies `original` with its subtree and components (through the registry's field lists).
  // The copy is active when the original is, at the root (or under `parent`).
  GameObject instantiate(GameObject original, GameObject parent = {});

  void destroy(GameObject object);
  void destroyImmediate(GameObject object);
  bool isPendingDestroy(GameObject object) const;

  // Lookups. find and findWithTag see active objects only, first in tree order (active scene,
  // then the objects that survive scene loads); templates are never found.
  GameObject find(std::string_view name) const;
  std::vector<GameObject> findAllWithTag(std::string_view tag) const;
  GameObject findWithTag(std::string_view tag) const;
  // Every loaded object, active or not, templates included, in tree order.
  std::vector<GameObject> allObjects() const;
  // Roots of a realm in order.
  std::vector<GameObject> roots(Realm realm) const;
  // Walks a driver path: "a/b/c", each name may end in [n] to take the n-th match.
  GameObject findPath(std::string_view path) const;

  // Frame passes.
  void startAndUpdate();
  void runDelayedCalls(float deltaTime);
  void lateUpdate();
  void flushDestroys();
  // Sends the application-pause notification to every behaviour.
  void notifyApplicationPause(bool paused);
  // Calls `fn` for every active, enabled behaviour in tree order (a snapshot: changes made by
  // `fn` apply to the next walk).
  void forEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);
  bool inUpdatePass() const { return inUpdatePass_; }

  // Delayed calls.
  void addDelayedCall(Behaviour& owner, std::string_view label, std::function<void()> call,
                      float delay);
  void cancelDelayedCalls(const Behaviour& owner, std::string_view label);
  bool hasDelayedCall(const Behaviour& owner, std::string_view label) const;
  // Resolves a named method of a behaviour (set by the registry owner).
  using MethodResolver = std::function<std::function<void()>(Behaviour&, std::string_view)>;
  void setMethodResolver(MethodResolver resolver) { methodResolver_ = std::move(resolver); }
  std::function<void()> resolveMethod(Behaviour& owner, std::string_view method) const;

  // Scene bookkeeping: unloading the active scene destroys every object of the Scene realm.
  void unloadSceneObjects();
  const std::string& activeSceneName() const { return activeSceneName_; }
  void setActiveSceneName(std::string_view name) { activeSceneName_ = name; }
  size_t liveObjectCount() const { return liveCount_; }

  // --- used by GameObject ---
  struct Node;
  Node* node(ObjectId id);
  const Node* node(ObjectId id) const;
  GameObject handle(ObjectId id) const { return GameObject(const_cast<World*>(this), id); }
  void setActive(ObjectId id, bool active);
  bool activeInHierarchy(ObjectId id) const;
  void setParent(ObjectId id, ObjectId parent, bool worldPositionStays);
  Component* addComponent(ObjectId id, std::unique_ptr<Component> component);
  void setSiblingIndex(ObjectId id, int index);
  std::vector<ObjectId>& siblingsOf(ObjectId id);
  Realm realmOf(ObjectId id) const;
  void markPersistent(ObjectId id);
  void componentEnabledChanged(Component& component);

  // Copies of components need the registry; the owner installs a cloner.
  using ComponentCloner = std::function<std::unique_ptr<Component>(const Component&)>;
  void setComponentCloner(ComponentCloner cloner) { cloner_ = std::move(cloner); }
  // After copying, object references inside a copied tree are pointed at the copies.
  using ReferenceRemapper =
      std::function<void(Component&, const std::function<GameObject(GameObject)>&)>;
  void setReferenceRemapper(ReferenceRemapper remapper) { remapper_ = std::move(remapper); }

  // While suspended, new components are not awoken; a loader fills their fields first and then
  // calls activateTree on each new root.
  void setActivationSuspended(bool suspended) { activationSuspended_ = suspended; }
  void activateTree(GameObject root);

 private:
  ObjectId allocate(std::string_view name);
  void free(ObjectId id);
  void collectTree(ObjectId id, std::vector<ObjectId>& out, bool activeOnly) const;
  void visitBehaviours(ObjectId id, std::vector<Behaviour*>& out) const;
  void activate(ObjectId id);  // awake/enable on becoming active in hierarchy
  void deactivate(ObjectId id);
  void destroyNow(ObjectId id);
  ObjectId cloneTree(ObjectId source, ObjectId parent, Realm realm);
  std::vector<ObjectId>& rootList(Realm realm);
  const std::vector<ObjectId>& rootList(Realm realm) const;

  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<uint32_t> freeSlots_;
  std::vector<ObjectId> sceneRoots_, persistentRoots_, templateRoots_;
  std::vector<ObjectId> pendingDestroy_;
  struct DelayedCall {
    GameObject owner;
    uint64_t componentId;
    std::string label;
    std::function<void()> call;
    float remaining;
  };
  std::vector<DelayedCall> delayed_;
  MethodResolver methodResolver_;
  ComponentCloner cloner_;
  ReferenceRemapper remapper_;
  bool activationSuspended_ = false;
  std::string activeSceneName_;
  uint64_t nextComponentId_ = 1;
  size_t liveCount_ = 0;
  bool inUpdatePass_ = false;
};

struct World::Node {
  uint32_t generation = 0;
  bool alive = false;
  bool active = true;
  bool pendingDestroy = false;
  Realm realm = Realm::Scene;
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;
  ObjectId parent;
  std::vector<ObjectId> children;
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
