/*
 * Finds members of a body by its type name and the member name in the registry of the current
 * engine context, anew on each call. Velocity and force vectors are encoded to Json on the way in,
 * and reads are decoded on the way out. A read starts from its default and returns to it when
 * decoding fails. A refused write or a force call that throws a standard exception is logged as a
 * warning with the object's path, and the caller is not told.
 */
#include "game/framework/Body2D.h"

#include "engine/core/component_codec.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace {
// Null while no context is current; callers then treat the member as missing.
const engine::Registry* registry() {
  engine::Context* c = engine::Context::current();
  return c ? c->registry : nullptr;
}

const engine::FieldInfo* fieldOf(engine::Component* body, std::string_view name) {
  const engine::Registry* r = registry();
  return (body && r) ? r->field(body->typeName(), name) : nullptr;
}

void setField(engine::Component* body, std::string_view name, const engine::Json& value) {
  if (const engine::FieldInfo* f = fieldOf(body, name)) {
    // `set` answers with the reason for a refusal, and an empty text means the value was accepted.
    std::string refused = f->set(*body, value);
    if (!refused.empty())
      engine::log().warning("body " + body->gameObject().path() + " refused " + std::string(name) +
                            " >- " + refused);
  }
}
}  // namespace

engine::Component* Body2D::Of(engine::GameObject g) {
  // A type registered with "Rigidbody2D" as its base counts as well.
  return engine::findComponent(g, "Rigidbody2D");
}

engine::Vec2 Body2D::Velocity(engine::Component* body) {
  engine::Vec2 v;
  std::string error;
  if (const engine::FieldInfo* f = fieldOf(body, "velocity"))
    if (!engine::Codec<engine::Vec2>::decode(f->get(*body), v, error)) v = {};
  return v;
}

void Body2D::SetVelocity(engine::Component* body, engine::Vec2 v) {
  setField(body, "velocity", engine::Codec<engine::Vec2>::encode(v));
}

float Body2D::GravityScale(engine::Component* body) {
  float scale = 1;
  std::string error;
  if (const engine::FieldInfo* f = fieldOf(body, "gravityScale"))
    if (!engine::Codec<float>::decode(f->get(*body), scale, error)) scale = 1;
  return scale;
}

void Body2D::SetGravityScale(engine::Component* body, float scale) {
  setField(body, "gravityScale", scale);
}

void Body2D::AddForce(engine::Component* body, engine::Vec2 force) {
  const engine::Registry* r = registry();
  const engine::MethodInfo* m = (body && r) ? r->method(body->typeName(), "AddForce") : nullptr;
  if (!m) return;
  try {
    // The arguments travel as one array, so the single force is wrapped in it.
    m->call(*body, engine::Json::array({engine::Codec<engine::Vec2>::encode(force)}));
  } catch (const std::exception& e) {
    engine::log().warning("body " + body->gameObject().path() + " AddForce >- " + e.what());
  }
}
