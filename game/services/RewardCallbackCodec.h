#pragma once
// How RewordControl's reward callback reads and writes in scene files and the driver; included by
// registration files only (it brings in the JSON library).
#include "engine/core/component_codec.h"
#include "engine/core/context.h"
#include "engine/core/registry.h"
#include "game/services/RewordControl.h"

// Null for none; {"path": P, "component": C, "method": M} binds a registered method without
// arguments of that component, called when the reward is granted (the component may be gone by
// then: the call is skipped). A callback set by game code writes as true.
template <>
struct engine::Codec<RewordControl::RewardCallback> {
  static Json encode(const RewordControl::RewardCallback& callback) {
    if (!callback) return nullptr;
    if (!callback.binding.empty()) return Json::parse(callback.binding);
    return true;
  }
  static bool decode(const Json& j, RewordControl::RewardCallback& out, std::string& error) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
      error = "expected null or {\"path\": P, \"component\": C, \"method\": M}";
      return false;
    }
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
    const MethodInfo* method = context && context->registry
                                   ? context->registry->method(target->typeName(), name)
                                   : nullptr;
    if (!method) {
      error = std::string(target->typeName()) + " has no registered method " + name;
      return false;
    }
    if (method->arity != 0) {
      error = name + " takes arguments; a reward callback takes none";
      return false;
    }
    Ref<Component> ref(target);
    auto call = method->call;
    out = RewordControl::RewardCallback([ref, call] {
      if (Component* c = ref.get()) call(*c, Json::array());
    });
    out.binding = Json{
        {"path", target->gameObject().path()},
        {"component", std::string(target->typeName())},
        {"method",
         name}}.dump();
    return true;
  }
};
