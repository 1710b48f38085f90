// Every type the game registers, walked through the registry the way scene files and the driver
// reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "game/framework/Base.h"
#include "game/types/register_game.h"
#include "tests/game/framework/ui_fixture.h"

namespace {

// The UI fixture's quiet headless engine, with every game type.
class RegistryWalkTest : public ui_test::UiFixture {
 protected:
  void registerTypes(engine::Registry& r) override { registerGameTypes(r); }
};

// A value of the same kind as `v` but different from it, or none when there is no generic
// neighbour (objects, sprites and clips by path, empty lists).
std::optional<engine::Json> neighbour(const engine::Json& v) {
  if (v.is_boolean()) return engine::Json(!v.get<bool>());
  if (v.is_number_integer()) return engine::Json(v.get<int64_t>() + 3);
  if (v.is_number()) return engine::Json(v.get<double>() + 0.5);
  if (v.is_string() && !v.get<std::string>().empty())
    return engine::Json(v.get<std::string>() + "x");
  if (v.is_array() && !v.empty() && v[0].is_number()) {
    engine::Json out = engine::Json::array();
    for (const auto& x : v) out.push_back(x.get<double>() * 0.5 + 0.25);  // stays a colour
    return out;
  }
  return std::nullopt;
}

// Scene files and the driver reach types by name only, so every registered type is walked: a
// class that names itself wrongly, a base that does not resolve, a Base subclass that forgets its
// base, a field bound twice, a field whose value does not read back or a field the copy of a
// template loses shows here, not in some scene.
TEST_F(RegistryWalkTest, EveryRegisteredTypeIsMadeByItsNameAndKeepsItsFields) {
  engine::Registry& r = host_->registry();
  const std::vector<std::string> names = r.typeNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::TypeInfo* info = r.type(name);
    ASSERT_TRUE(info);

    std::vector<std::string> bases;
    for (const engine::TypeInfo* t = info; !t->baseName.empty() && bases.size() < 16;) {
      bases.push_back(t->baseName);
      t = r.type(t->baseName);
      if (!t) {
        ADD_FAILURE() << "the base " << bases.back() << " is not registered";
        break;
      }
    }
    std::set<std::string> fieldNames;
    for (const engine::FieldInfo* f : r.allFields(name))
      EXPECT_TRUE(fieldNames.insert(f->name).second) << f->name << " is bound twice";
    for (const engine::StaticFieldInfo& f : info->staticFields) {
      engine::Json value = f.get();
      EXPECT_EQ(f.set(value), "") << "static " << f.name << " refuses its own value " << value;
      EXPECT_EQ(f.get(), value) << "static " << f.name;
    }
    if (!info->create) continue;  // abstract

    engine::Component* c = make("holder of " + name).addComponent(info->create());
    EXPECT_EQ(c->typeName(), name) << "a scene file naming " << name << " gets another type";
    bool claimsBase = std::find(bases.begin(), bases.end(), "Base") != bases.end();
    EXPECT_EQ(dynamic_cast<Base*>(c) != nullptr, claimsBase)
        << "a Base subclass registers Base as its base, and only a Base subclass does";

    for (const engine::FieldInfo* f : r.allFields(name)) {
      engine::Json value = f->get(*c);
      std::string why = f->set(*c, value);
      if (why == "read-only") continue;
      EXPECT_EQ(why, "") << f->name << " refuses its own value " << value;
      EXPECT_EQ(f->get(*c), value) << f->name << " does not read back";
      if (auto other = neighbour(value); other && f->set(*c, *other).empty()) {
        EXPECT_NE(f->get(*c), value) << f->name << " ignores a new value " << *other;
      }
    }
    std::unique_ptr<engine::Component> copy = r.clone(*c);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->typeName(), name);
    for (const engine::FieldInfo* f : r.allFields(name))
      EXPECT_EQ(f->get(*copy), f->get(*c)) << "a copy loses " << f->name;
  }
}

}  // namespace
