#pragma once
// How ShareController's callbacks read and write in scene files and the driver; included by
// registration files only (it brings in the JSON library).
#include <string>

#include "engine/core/component_codec.h"
#include "engine/core/context.h"
#include "engine/core/registry.h"
#include "game/services/ShareController.h"

// Null for none; {"path": P, "component": C, "method": M} binds a registered method of that
// component taking the callback's arguments (the path of the capture for _wcSCCallBack, none for
// _wcSC2CallBack); the call is skipped once the component is gone. A callback set by game code
// writes as true.
template <class... A>
struct engine::Codec<ShareController::Callback<A...>> {
  using Callback = ShareController::Callback<A...>;

  static Json encode(const Callback& callback) {
    if (!callback) return nullptr;
    if (!callback.binding.empty()) return Json::parse(callback.binding);
    return true;
  }
  static bool decode(const Json& j, Callback& out, std::string& error) {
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
    if (method->arity != sizeof...(A)) {
      error = name + " takes " + std::to_string(method->arity) +
              " arguments; this callback gives " + std::to_string(sizeof...(A));
      return false;
    }
    Ref<Component> ref(target);
    auto call = method->call;
    out = Callback([ref, call](A... a) {
      if (Component* c = ref.get()) call(*c, Json::array({Codec<std::decay_t<A>>::encode(a)...}));
    });
    out.binding = Json{
        {"path", target->gameObject().path()},
        {"component", std::string(target->typeName())},
        {"method",
         name}}.dump();
    return true;
  }
};
