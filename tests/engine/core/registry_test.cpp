/*
 * Checks how component types are described to the registry and then used by name, with JSON as the
 * common form for values. A type's Bind lists its fields, properties and methods; the registry
 * turns these into entries that read, write or call on an instance. Setters report a problem as
 * text and an empty text means success, while calls with bad arguments throw. The tests also cover
 * inheritance between types, creation by name and cloning. Static values outlive a single test, so
 * they are reset before they are relied on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

// A component with one member of each kind the registry can bind: numbers, text, a colour, an
// object handle, a list, methods and statics. The defaults matter, as several tests compute from
// hp = 10.
class Stats : public Component {
 public:
  ENGINE_TYPE(Stats)
  int hp = 10;
  float speed = 1.5f;
  // A narrow unsigned type, so that -1 has to be refused and not wrapped to 255.
  unsigned char level = 1;
  std::string title = "none";
  Color tint;
  GameObject target;
  std::vector<int> marks;

  void Heal(int amount) { hp += amount; }
  std::string Describe(const std::string& prefix, int times) const {
    return prefix + std::to_string(hp * times);
  }
  static inline int counter = 0;
  // A value kept outside the component, as the preferences keep the tutorial step.
  static inline int savedValue = 0;
  // Counts the setter's calls, since a second write of the same value would not show in
  // savedValue.
  static inline int savedWrites = 0;
  static int Add(int a, int b) { return a + b; }

  template <class B>
  static void Bind(B& b) {
    // The order of these calls is the order in which allFields lists them; a test relies on "hp"
    // being first.
    b.field("hp", &Stats::hp)
        .field("speed", &Stats::speed)
        .field("level", &Stats::level)
        .field("title", &Stats::title)
        .field("tint", &Stats::tint)
        .field("target", &Stats::target)
        .field("marks", &Stats::marks)
        .property(
            "hpText", [](const Stats& self) { return std::to_string(self.hp); },
            [](Stats& self, const std::string& text) { self.hp = std::stoi(text); })
        .property(
            "doubleHp", [](const Stats& self) { return 2 * self.hp; }, nullptr)
        .externalProperty(
            "saved", [](const Stats&) { return savedValue; },
            [](Stats&, const int& v) {
              savedValue = v;
              ++savedWrites;
            })
        .method("Heal", &Stats::Heal)
        .method("Describe", &Stats::Describe)
        .staticField("counter", &Stats::counter)
        .staticMethod("Add", &Stats::Add);
  }
};

// Binds nothing of its own: the registration below adds its base and its one field.
class BossStats : public Stats {
 public:
  // Bind is still reachable here through C++ inheritance, so the registry has to notice that it
  // belongs to the base. Otherwise the fields of Stats would be listed twice.
  ENGINE_TYPE(BossStats)
  bool enraged = false;
};

// Registers both types and builds a small scene: a holder with a Stats component, and a Goal below
// a Room so that object paths have two parts.
class RegistryTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    registry_.add<Stats>();
    // The base is linked by its registered name, which is how lookups on BossStats reach the
    // members of Stats.
    registry_.add<BossStats>().inherits(Stats::kTypeName).field("enraged", &BossStats::enraged);
    // A static keeps its value from one test to the next in the same process.
    Stats::counter = 0;
    holder = world_.create("Holder");
    stats = holder.addComponent<Stats>();
    goal = world_.create("Goal", world_.create("Room"));
  }
  // Returns the setter's problem text, empty on success. An unknown field fails the test but still
  // returns a text, so the null entry is not followed.
  std::string set(const std::string& field, const Json& value) {
    const FieldInfo* f = registry_.field("Stats", field);
    EXPECT_NE(f, nullptr) << field;
    return f ? f->set(*stats, value) : "no field";
  }
  // Has no check for an unknown name, so it may be used only with fields that are bound.
  Json get(const std::string& field) { return registry_.field("Stats", field)->get(*stats); }

  GameObject holder, goal;
  Stats* stats = nullptr;
};

TEST_F(RegistryTest, FieldsReadAndWriteThroughJson) {
  struct Case {
    const char* name;
    const char* field;
    Json input;
    Json readBack;
  };
  // Colour codes are read in pairs of hex digits divided by 255: in #FF8000 the pair 80 gives 128
  // / 255. Without a fourth pair alpha is 1.
  const Case cases[] = {
      {"whole number", "hp", 25, 25},
      {"decimal", "speed", 0.25, 0.25},
      {"text", "title", "ヘラクレス", "ヘラクレス"},
      {"list", "marks", Json::array({1, 2, 3}), Json::array({1, 2, 3})},
      {"colour as a list", "tint", Json::array({0.5, 0.25, 0, 1}), Json::array({0.5, 0.25, 0, 1})},
      {"colour code", "tint", "#FF8000", Json::array({1.0, 128 / 255.0, 0, 1})},
      {"colour code with alpha", "tint", "#00ff0080", Json::array({0, 1, 0, 128 / 255.0})},
      {"object by path", "target", Json{{"path", "Room/Goal"}}, Json{{"path", "Room/Goal"}}},
      {"object by bare path", "target", "Room/Goal", Json{{"path", "Room/Goal"}}},
      {"no object", "target", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set(c.field, c.input), "") << c.name;
    Json back = get(c.field);
    // JSON null has size 0, a single value 1 and a list its length. Stopping on a difference here
    // keeps the indexing below within both lists.
    ASSERT_EQ(back.size(), c.readBack.size()) << c.name << ": " << back.dump();
    // Colour parts pass through a float, so 128 / 255 does not come back as exactly the same
    // double.
    if (back.is_array())
      for (size_t i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i].get<double>(), c.readBack[i].get<double>(), 1e-6) << c.name;
    else
      EXPECT_EQ(back, c.readBack) << c.name;
  }
  set("target", {{"path", "Room/Goal"}});
  // The last case cleared the target, so it is set once more to check the handle itself and not
  // only its JSON form.
  EXPECT_EQ(stats->target, goal);
}

TEST_F(RegistryTest, RefusedValuesLeaveTheFieldUnchanged) {
  struct Case {
    const char* name;
    const char* field;
    Json input;
    const char* why;
  };
  // List items are counted from 0, so "x" in [1, "x"] is item 1. The valid 1 before it must not be
  // stored either.
  const Case cases[] = {
      {"text for a number", "hp", "many", "expected a number"},
      {"number too large", "hp", 1e20, "out of range"},
      {"negative for an unsigned", "level", -1, "out of range"},
      {"list item", "marks", Json::array({1, "x"}), "item 1"},
      {"not a colour code", "tint", "#GG0000", "colour"},
      {"short colour code", "tint", "#FFF", "colour"},
      {"colour of two numbers", "tint", Json::array({1, 2}), "list of 3"},
      {"missing object", "target", {{"path", "Room/Nowhere"}}, "no object at Room/Nowhere"},
      {"object as a number", "target", 3, "path"},
  };
  // Starts from a real object, so that a refused write which cleared the target would be noticed.
  stats->target = holder;
  for (const Case& c : cases) {
    Json before = get(c.field);
    std::string problem = set(c.field, c.input);
    EXPECT_NE(problem.find(c.why), std::string::npos) << c.name << ": " << problem;
    EXPECT_EQ(get(c.field), before) << c.name;
  }
}

TEST_F(RegistryTest, AnObjectFieldOfADestroyedObjectReadsAsNull) {
  stats->target = goal;
  goal.destroy();
  world_.flushDestroys();
  EXPECT_EQ(get("target"), nullptr);
}

TEST_F(RegistryTest, ADerivedTypeHasItsBasesFieldsAndMethodsAndCopiesThem) {
  EXPECT_NE(registry_.field("BossStats", "hp"), nullptr);
  EXPECT_NE(registry_.method("BossStats", "Heal"), nullptr);
  EXPECT_EQ(registry_.field("Stats", "enraged"), nullptr);
  std::vector<std::string> names;
  // Base fields come first and the type's own follow, hence "hp" at the front and "enraged" at the
  // back.
  for (const FieldInfo* f : registry_.allFields("BossStats")) names.push_back(f->name);
  EXPECT_EQ(names.front(), "hp");
  EXPECT_EQ(names.back(), "enraged");
  EXPECT_EQ(names.size(), registry_.allFields("Stats").size() + 1)
      << "a class without a Bind of its own must not bind its base's fields again";

  // This one is attached to no object, so cloning has to work from the component alone.
  BossStats boss;
  boss.hp = 99;
  boss.enraged = true;
  boss.tint = {0, 0, 1, 1};
  auto copy = registry_.clone(boss);
  ASSERT_NE(copy, nullptr);
  // The cast shows that the clone has the derived type, although it is handed out through a base
  // pointer.
  auto* b = dynamic_cast<BossStats*>(copy.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->hp, 99);
  EXPECT_TRUE(b->enraged);
  EXPECT_EQ(b->tint, (Color{0, 0, 1, 1}));
  // An unknown name gives a null pointer and does not throw.
  EXPECT_EQ(registry_.create("Nope"), nullptr);
}

TEST_F(RegistryTest, ATypeIsRegisteredUnderTheNameItGivesItself) {
  EXPECT_EQ(Stats::kTypeName, "Stats");
  EXPECT_EQ(stats->typeName(), "Stats");
  ASSERT_NE(registry_.type("BossStats"), nullptr);
  EXPECT_EQ(registry_.type("BossStats")->baseName, "Stats");
  auto made = registry_.create("BossStats");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->typeName(), "BossStats");
  EXPECT_NE(dynamic_cast<BossStats*>(made.get()), nullptr);
}

TEST_F(RegistryTest, PropertiesReadAndWriteThroughTheirAccessors) {
  EXPECT_EQ(set("hpText", "42"), "");
  EXPECT_EQ(stats->hp, 42);
  EXPECT_EQ(get("hpText"), "42");
  EXPECT_EQ(get("doubleHp"), 84);
  // A property bound with nullptr for its setter answers every write with this text.
  EXPECT_EQ(set("doubleHp", 10), "read-only");
  EXPECT_EQ(stats->hp, 42);

  auto copy = registry_.clone(*stats);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(static_cast<Stats&>(*copy).hp, 42);
}

// A value kept outside the component is read and written through it, but a clone leaves the
// outside alone: every object made from a template would otherwise write it again.
TEST_F(RegistryTest, ExternalPropertiesAreNotWrittenByAClone) {
  Stats::savedValue = 0;
  Stats::savedWrites = 0;
  EXPECT_EQ(set("saved", 7), "");
  EXPECT_EQ(get("saved"), 7);
  ASSERT_EQ(Stats::savedWrites, 1);
  // Three clones would raise the count to 4 if cloning ran the external setter.
  for (int i = 0; i < 3; ++i) ASSERT_NE(registry_.clone(*stats), nullptr);
  EXPECT_EQ(Stats::savedWrites, 1);
  EXPECT_EQ(Stats::savedValue, 7);
}

TEST_F(RegistryTest, MethodsTakeArgumentsAndGiveResults) {
  const MethodInfo* heal = registry_.method("Stats", "Heal");
  const MethodInfo* describe = registry_.method("Stats", "Describe");
  ASSERT_NE(heal, nullptr);
  ASSERT_NE(describe, nullptr);
  EXPECT_EQ(heal->arity, 1u);
  EXPECT_EQ(describe->arity, 2u);
  // A method without a result answers JSON null, which compares equal to nullptr.
  EXPECT_EQ(heal->call(*stats, Json::array({5})), nullptr);
  EXPECT_EQ(stats->hp, 15);
  // Heal has just raised hp from 10 to 15, so times 2 gives 30.
  EXPECT_EQ(describe->call(*stats, Json::array({"hp x2 = ", 2})), "hp x2 = 30");
}

TEST_F(RegistryTest, BadArgumentsAreAnInvalidArgumentError) {
  const MethodInfo* describe = registry_.method("Stats", "Describe");
  struct Case {
    const char* name;
    Json args;
    const char* why;
  };
  // Null stands for an empty argument list and fails on the count, whereas a bare number or an
  // object fails for not being a list. In messages arguments count from 1, so the "y" is argument
  // 2.
  const Case cases[] = {
      {"none", Json::array(), "expected 2 arguments, got 0"},
      {"one short", Json::array({"x"}), "expected 2 arguments, got 1"},
      {"wrong type", Json::array({"x", "y"}), "argument 2: expected a number"},
      {"not a list", Json{{"prefix", "x"}}, "list"},
      {"a bare number", 3, "list"},
      {"null", nullptr, "expected 2 arguments, got 0"},
  };
  for (const Case& c : cases) {
    // Caught by hand and not with EXPECT_THROW, because the message is checked too. The more
    // specific handler must stand first, since invalid_argument is also a std::exception.
    try {
      describe->call(*stats, c.args);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.name << ": " << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": not an invalid_argument: " << e.what();
    }
  }
  EXPECT_EQ(stats->hp, 10);
}

TEST_F(RegistryTest, StaticFieldsAndMethods) {
  const StaticFieldInfo* counter = registry_.staticField("Stats", "counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->set(12), "");
  EXPECT_EQ(Stats::counter, 12);
  EXPECT_EQ(counter->get(), 12);
  // Any text other than the empty one is a refusal; the value of 12 must survive it.
  EXPECT_NE(counter->set("lots"), "");
  EXPECT_EQ(Stats::counter, 12);
  // Static members are found through the derived type as well, like fields and methods.
  EXPECT_NE(registry_.staticField("BossStats", "counter"), nullptr);

  const StaticMethodInfo* add = registry_.staticMethod("Stats", "Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->arity, 2u);
  EXPECT_EQ(add->call(Json::array({2, 3})), 5);
  EXPECT_THROW(add->call(Json::array({2})), std::invalid_argument);
}

}  // namespace
}  // namespace engine::test
