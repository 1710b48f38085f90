#pragma once
// How ShareController's callbacks read and write in scene files and the driver; included by
// registration files only (it brings in the JSON library).
#include <string>

#include "engine/core/component_codec.h"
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
    BoundMethod bound;
    if (!decodeBoundMethod(j, sizeof...(A), bound, error)) return false;
    out = Callback([ref = bound.target, call = bound.call](A... a) {
      if (Component* c = ref.get()) call(*c, Json::array({Codec<std::decay_t<A>>::encode(a)...}));
    });
    out.binding = bound.binding;
    return true;
  }
};
