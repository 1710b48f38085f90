// What scene and template files reach of the UI behaviours through the registry.
#include <string>

#include "game/framework/AnyValue.h"
#include "game/framework/_Bound.h"
#include "game/framework/_Button.h"
#include "game/framework/_NbCountUp.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

class UiRegistryTest : public UiFixture {};

TEST_F(UiRegistryTest, PropertiesRunTheirSetters) {
  engine::Registry& r = host_->registry();
  engine::GameObject g = make("cointxt");
  auto* c = add<_NbCountUp>(g);
  // Setting a field through the registry returns an error text, so an empty string means success.
  ASSERT_EQ(r.field("_NbCountUp", "AddNumb")->set(*c, 1234), "");
  EXPECT_EQ(c->addnumb, 1234);
  // A tenth of 1234 in whole numbers. It shows that the setter ran and that the field was not
  // simply written.
  EXPECT_EQ(c->adval, 123) << "setting the amount also sets its step";

  auto* b = add<_Bound>(make("coin"));
  EXPECT_EQ(r.field("_Bound", "DedTime")->set(*b, 2), "");
  EXPECT_EQ(r.field("_Bound", "BoundVal")->set(*b, 100), "");
  EXPECT_EQ(b->dedTime, 2.0f);
  EXPECT_EQ(b->boundVal, 100);
}

TEST_F(UiRegistryTest, ClickValuesOfAnyKindComeFromTheSceneFileAndReadBack) {
  engine::Registry& r = host_->registry();
  // Created by its type name and not attached to an object, which is enough for reading and
  // writing its fields.
  std::unique_ptr<engine::Component> relay = r.create("_Button");
  const engine::FieldInfo* f = r.field("_Button", "tObject");
  ASSERT_TRUE(relay && f);
  // Pairs the JSON as a scene file gives it with the value the field should then hold.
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
    // The cast holds because the registry made this component under the name _Button.
    EXPECT_EQ(static_cast<_Button&>(*relay).tObject, c.held) << c.name;
    // Reading back must give the same kind as well: the text "3" may not come back as the number
    // 3. Lists and objects are kept as JSON text and turned back here.
    EXPECT_EQ(f->get(*relay), c.given) << c.name;
  }
  EXPECT_EQ(AnyValue(3), AnyValue(3.0)) << "numbers compare by value";
  EXPECT_NE(AnyValue(3), AnyValue("3"));
  // The argument is the fallback, returned when the value has no whole-number form.
  EXPECT_EQ(AnyValue(2.5).toInt(7), 7) << "a decimal is not a whole number";
}

}  // namespace
}  // namespace ui_test
