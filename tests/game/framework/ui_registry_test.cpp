// What scene and template files reach of the UI behaviours through the registry.
#include "game/framework/_Bound.h"
#include "game/framework/_NbCountUp.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

class UiRegistryTest : public UiFixture {};

TEST_F(UiRegistryTest, EveryTypeIsMadeByItsNameAndKnowsIt) {
  struct Entry {
    const char* name;
    bool isBase;
  };
  const Entry entries[] = {
      {"ButtonState", false}, {"ButtonClickVC", false}, {"_Button", true},     {"_DDDrag", false},
      {"_DDDrop", false},     {"_CameraSwip", false},   {"_Animation", true},  {"AlphaZero", true},
      {"AnimEnd", false},     {"Destroy", true},        {"OneFlash", true},    {"toMove", true},
      {"_Brink", true},       {"_BrinkAlp2", true},     {"_BrinkAlpha", true}, {"_BomBomb", true},
      {"_Bound", false},      {"_Hajikeru", true},      {"_Nagareru", true},   {"_Honoo", true},
      {"_Position", false},   {"_Rotation", false},     {"_Up", true},         {"_BarCtrl", true},
      {"_NbCountUp", true}};
  engine::Registry& r = host_->registry();
  for (const Entry& e : entries) {
    std::unique_ptr<engine::Component> c = r.create(e.name);
    ASSERT_TRUE(c) << e.name << " cannot be made by name";
    EXPECT_EQ(c->typeName(), e.name) << "a scene file naming " << e.name << " gets another type";
    EXPECT_EQ(dynamic_cast<Base*>(c.get()) != nullptr, e.isBase) << e.name;
    if (e.isBase) {
      EXPECT_TRUE(r.field(e.name, "UpdateStop")) << e.name << " lacks the Base fields";
    }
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

TEST_F(UiRegistryTest, ClickValuesOfAnyKindComeFromTheSceneFile) {
  engine::Registry& r = host_->registry();
  auto* relay = r.create("_Button").release();
  std::unique_ptr<engine::Component> owned(relay);
  const engine::FieldInfo* f = r.field("_Button", "tObject");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->set(*relay, "3"), "");
  EXPECT_EQ(f->get(*relay), "3");
  EXPECT_EQ(f->set(*relay, engine::Json{{"kind", 2}}), "");
  EXPECT_EQ(f->get(*relay)["kind"], 2);
}

}  // namespace
}  // namespace ui_test
