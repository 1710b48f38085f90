#pragma once
// How RewordControl's reward callback reads and writes in scene files and the driver; included by
// registration files only (it brings in the JSON library).
#include "engine/core/component_codec.h"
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
    BoundMethod bound;
    if (!decodeBoundMethod(j, 0, bound, error)) return false;
    out = RewordControl::RewardCallback([ref = bound.target, call = bound.call] {
      if (Component* c = ref.get()) call(*c, Json::array());
    });
    out.binding = bound.binding;
    return true;
  }
};
