/*
 * Looks up registered types by name and puts their field and method tables to work. Lookups walk
 * from a type to its registered bases, and clone and remapReferences run the per-field functions
 * over that whole chain. attach hands these operations to a World as callbacks that capture the
 * registry, so it must outlive the world's use of them.
 */
#include "engine/core/registry.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

const TypeInfo* Registry::type(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
  const TypeInfo* t = type(name);
  return (t && t->create) ? t->create() : nullptr;
}

// The type itself is searched first, so its entry hides one of the same name in a base. The answer
// points into the registry's own list, and binding more entries to that type can move it.
template <class Info, class Member>
static const Info* searchChain(const Registry& r, std::string_view typeName, std::string_view name,
                               Member member) {
  // The chain is short; a depth limit guards against a base naming itself.
  for (int depth = 0; depth < 16; ++depth) {
    const TypeInfo* t = r.type(typeName);
    if (!t) return nullptr;
    for (const auto& item : t->*member)
      if (item.name == name) return &item;
    if (t->baseName.empty()) return nullptr;
    typeName = t->baseName;
  }
  return nullptr;
}

const FieldInfo* Registry::field(std::string_view type, std::string_view name) const {
  return searchChain<FieldInfo>(*this, type, name, &TypeInfo::fields);
}
const MethodInfo* Registry::method(std::string_view type, std::string_view name) const {
  return searchChain<MethodInfo>(*this, type, name, &TypeInfo::methods);
}
const StaticFieldInfo* Registry::staticField(std::string_view type, std::string_view name) const {
  return searchChain<StaticFieldInfo>(*this, type, name, &TypeInfo::staticFields);
}
const StaticMethodInfo* Registry::staticMethod(std::string_view type, std::string_view name) const {
  return searchChain<StaticMethodInfo>(*this, type, name, &TypeInfo::staticMethods);
}

// Walks up to the last registered base, then joins the lists in reverse: a chain of Child, Parent,
// Root gives the fields of Root, Parent, Child. A name bound in both a base and a derived type is
// listed twice.
std::vector<const FieldInfo*> Registry::allFields(std::string_view typeName) const {
  std::vector<std::vector<const FieldInfo*>> chain;
  for (int depth = 0; depth < 16; ++depth) {
    const TypeInfo* t = type(typeName);
    if (!t) break;
    chain.emplace_back();
    for (const auto& f : t->fields) chain.back().push_back(&f);
    if (t->baseName.empty()) break;
    typeName = t->baseName;
  }
  // Base fields first, as declared.
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    out.insert(out.end(), it->begin(), it->end());
  return out;
}

// Fields without a copy function, such as external properties, keep what create gave them. Copied
// object fields still refer to the source's objects until remapReferences runs.
std::unique_ptr<Component> Registry::clone(const Component& source) const {
  auto copy = create(source.typeName());
  if (!copy) return nullptr;
  for (const FieldInfo* f : allFields(source.typeName()))
    if (f->copy) f->copy(*copy, source);
  return copy;
}

void Registry::remapReferences(Component& component, const Remap& remap) const {
  for (const FieldInfo* f : allFields(component.typeName()))
    if (f->remap) f->remap(component, remap);
}

void Registry::attach(World& world) const {
  world.setComponentCloner([this](const Component& c) { return clone(c); });
  world.setReferenceRemapper(
      [this](Component& c, const Remap& remap) { remapReferences(c, remap); });
  world.setMethodResolver([this](Behaviour& b, std::string_view name) -> std::function<void()> {
    const MethodInfo* m = method(b.typeName(), name);
    // The resolved call passes an empty list, so only methods without parameters qualify; others
    // answer an empty function.
    if (!m || m->arity != 0) return nullptr;
    // The call may run later, when the behaviour is gone or the text behind `name` has changed, so
    // it holds a Ref and its own copy.
    Ref<Behaviour> ref(&b);
    auto call = m->call;
    std::string methodName(name);
    return [ref, call, methodName] {
      if (Behaviour* target = ref.get()) {
        try {
          call(*target, Json::array());
        } catch (const std::exception& e) {
          log().error("delayed call " + methodName + " failed: " + e.what());
        }
      }
    };
  });
}

std::vector<std::string> Registry::typeNames() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : types_) out.push_back(name);
  return out;
}

}  // namespace engine
