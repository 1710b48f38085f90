/*
 * Turns component references and method bindings into JSON and back. Decoding resolves the path to
 * an object, then either looks up the named component with findComponent or takes the first one
 * that the caller's fits test accepts; the templates in the header supply fits as a dynamic_cast
 * to the wanted C++ type. decodeBoundMethod builds on the same decode and then looks the method up
 * in the current context's registry, so a binding cannot be decoded without one.
 */
#include "engine/core/component_codec.h"

#include "engine/core/context.h"
#include "engine/core/registry.h"

namespace engine {

namespace {
// True when `typeName` is `wanted` or registers `wanted` among its bases.
bool isOfType(std::string_view typeName, std::string_view wanted, const Registry* registry) {
  // The chain is short; the depth limit guards against a base naming itself.
  for (int depth = 0; depth < 16; ++depth) {
    if (typeName == wanted) return true;
    const TypeInfo* info = registry ? registry->type(typeName) : nullptr;
    if (!info || info->baseName.empty()) return false;
    typeName = info->baseName;
  }
  // Sixteen passes test the name itself and up to fifteen bases; anything further up counts as no
  // match.
  return false;
}
}  // namespace

Component* findComponent(const GameObject& object, std::string_view type,
                         const Registry* registry) {
  if (!registry) {
    Context* context = Context::current();
    registry = context ? context->registry : nullptr;
  }
  std::vector<Component*> components = object.components();
  // An exact match wins over a derived one, so "Image" never answers a subclass listed first.
  for (Component* c : components)
    if (c->typeName() == type) return c;
  for (Component* c : components)
    if (isOfType(c->typeName(), type, registry)) return c;
  return nullptr;
}

Json component_codec_detail::encode(const Component* component) {
  // A component whose object is gone is written as null, just like no component at all.
  if (!component || !component->gameObject()) return nullptr;
  return Json{{"path", component->gameObject().path()},
              {"component", std::string(component->typeName())}};
}

bool component_codec_detail::decode(const Json& j,
                                    const std::function<bool(const Component*)>& fits,
                                    Component*& out, std::string& error) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
    error = "expected {\"path\": ..., \"component\": ...}";
    return false;
  }
  std::string path = j["path"].get<std::string>();
  GameObject object = resolveObjectPath(path);
  if (!object) {
    error = "no object at " + path;
    return false;
  }
  if (j.contains("component")) {
    if (!j["component"].is_string()) {
      error = "\"component\" must be a type name";
      return false;
    }
    std::string type = j["component"].get<std::string>();
    Component* c = findComponent(object, type);
    if (!c) {
      error = path + " has no " + type;
      return false;
    }
    // The name matched, but the caller may want another C++ type; refusing here keeps the header's
    // dynamic_cast from turning a mismatch into a silent null.
    if (!fits(c)) {
      error = type + " on " + path + " is not of the type wanted here";
      return false;
    }
    out = c;
    return true;
  }
  for (Component* c : object.components())
    if (fits(c)) {
      out = c;
      return true;
    }
  error = path + " has no component of the type wanted here";
  return false;
}

bool decodeBoundMethod(const Json& j, size_t arity, BoundMethod& out, std::string& error) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
    error = "expected null or {\"path\": P, \"component\": C, \"method\": M}";
    return false;
  }
  // A missing path is not checked here but left for decode to report.
  Json where = Json::object();
  for (const char* key : {"path", "component"})
    if (j.contains(key)) where[key] = j[key];
  Component* target = nullptr;
  auto any = [](const Component*) { return true; };
  if (!component_codec_detail::decode(where, any, target, error)) return false;
  if (!target) {
    error = "no component to call";
    return false;
  }
  std::string name = j["method"].get<std::string>();
  Context* context = Context::current();
  // The lookup uses the component's own type name, not the one in the JSON, which may have named a
  // base.
  const MethodInfo* method =
      context && context->registry ? context->registry->method(target->typeName(), name) : nullptr;
  if (!method) {
    error = std::string(target->typeName()) + " has no registered method " + name;
    return false;
  }
  if (method->arity != arity) {
    error = name + " takes " + std::to_string(method->arity) + " arguments; this callback gives " +
            std::to_string(arity);
    return false;
  }
  // All checks come before the first write to out, so a refused binding leaves the old one as it
  // was.
  out.target = Ref<Component>(target);
  out.call = method->call;
  // Written from the component that was found, so a binding that left out the component gets its
  // type name filled in.
  out.binding = Json{
      {"path", target->gameObject().path()},
      {"component", std::string(target->typeName())},
      {"method",
       name}}.dump();
  return true;
}

}  // namespace engine
