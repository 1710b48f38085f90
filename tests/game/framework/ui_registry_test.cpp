// What scene and template files reach of the UI behaviours through the registry.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/framework/AnyValue.h"
#include "game/framework/_Bound.h"
#include "game/framework/_Button.h"
#include "game/framework/_NbCountUp.h"
#include "game/framework/register_gallery.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

class UiRegistryTest : public UiFixture {};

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
TEST_F(UiRegistryTest, EveryRegisteredTypeIsMadeByItsNameAndKeepsItsFields) {
  engine::Registry& r = host_->registry();
  registerGalleryTypes(r);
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

TEST_F(UiRegistryTest, PropertiesRunTheirSetters) {
  engine::Registry& r = host_->registry();
  engine::GameObject g = make("cointxt");
  auto* c = add<_NbCountUp>(g);
  ASSERT_EQ(r.field("_NbCountUp", "AddNumb")->set(*c, 1234), "");
  EXPECT_EQ(c->addnumb, 1234);
  EXPECT_EQ(c->adval, 123) << "setting the amount also sets its step";

  auto* b = add<_Bound>(make("coin"));
  EXPECT_EQ(r.field("_Bound", "DedTime")->set(*b, 2), "");
  EXPECT_EQ(r.field("_Bound", "BoundVal")->set(*b, 100), "");
  EXPECT_EQ(b->dedTime, 2.0f);
  EXPECT_EQ(b->boundVal, 100);
}

TEST_F(UiRegistryTest, ClickValuesOfAnyKindComeFromTheSceneFileAndReadBack) {
  engine::Registry& r = host_->registry();
  std::unique_ptr<engine::Component> relay = r.create("_Button");
  const engine::FieldInfo* f = r.field("_Button", "tObject");
  ASSERT_TRUE(relay && f);
  struct Case {
    const char* name;
    engine::Json given;
    AnyValue held;
  };
  const Case cases[] = {
      {"whole number", 3, 3},
      {"number as text", "3", "3"},
      {"decimal", 2.5, 2.5},
      {"switch", true, AnyValue(true)},
      {"nothing", nullptr, AnyValue()},
      {"list", engine::Json::array({1, "a"}), AnyValue::composite(R"([1,"a"])")},
      {"object", engine::Json{{"kind", 2}}, AnyValue::composite(R"({"kind":2})")},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(f->set(*relay, c.given), "") << c.name;
    EXPECT_EQ(static_cast<_Button&>(*relay).tObject, c.held) << c.name;
    EXPECT_EQ(f->get(*relay), c.given) << c.name;
  }
  EXPECT_EQ(AnyValue(3), AnyValue(3.0)) << "numbers compare by value";
  EXPECT_NE(AnyValue(3), AnyValue("3"));
  EXPECT_EQ(AnyValue(2.5).toInt(7), 7) << "a decimal is not a whole number";
}

}  // namespace
}  // namespace ui_test
