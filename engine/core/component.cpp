/*
 * Passes a component's requests on to the world its object belongs to, and a behaviour's calls for
 * engine services to the current context. Without a world, the delayed-call methods do nothing.
 * The accessors world, deltaTime and random go through services, which throws when there is no
 * context or the context has no world.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag already holds its new value when the world is told; setting the same value again
  // tells it nothing.
  if (World* w = owner_.world(); w && owner_) w->componentEnabledChanged(*this);
}

void Behaviour::invoke(std::string_view method, float delaySeconds) {
  World* w = gameObject().world();
  if (!w || !gameObject()) return;
  // The name is resolved now, not when the delay ends, so an unknown method is logged here and
  // nothing is scheduled.
  auto call = w->resolveMethod(*this, method);
  if (!call) {
    log().warning("invoke: " + std::string(typeName()) + " has no method " + std::string(method));
    return;
  }
  w->addDelayedCall(*this, method, std::move(call), delaySeconds);
}

void Behaviour::invoke(std::function<void()> call, float delaySeconds, std::string_view label) {
  World* w = gameObject().world();
  if (!w || !gameObject() || !call) return;
  // The label goes where the other overload passes the method name.
  w->addDelayedCall(*this, label, std::move(call), delaySeconds);
}

void Behaviour::cancelInvoke(std::string_view method) {
  if (World* w = gameObject().world()) w->cancelDelayedCalls(*this, method);
}

Context& Behaviour::services() {
  Context* c = Context::current();
  if (!c || !c->world) throw std::logic_error("a behaviour ran outside a running engine");
  return *c;
}

World& Behaviour::world() { return *services().world; }

float Behaviour::deltaTime() {
  Context& c = services();
  return c.time ? c.time->deltaTime() : 0.0f;
}

Random& Behaviour::random() {
  Context& c = services();
  if (!c.random) throw std::logic_error("this engine has no random source");
  return *c.random;
}

bool Behaviour::isInvoking(std::string_view method) const {
  World* w = gameObject().world();
  return w && w->hasDelayedCall(*this, method);
}

}  // namespace engine
