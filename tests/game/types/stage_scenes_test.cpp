// The eleven battle scenes as the build writes them, and the templates the battle instantiates:
// every object the battle code looks up by name is there with the components it expects, each
// area has its own spawn points and hazards, the team can walk from the start to every spawn
// point and to the boss, and the physics layers keep each side's strikes on the other side.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_loader.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_scene_section.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine_host.h"
#include "engine/visual/visual_components.h"
#include "game/types/register_game.h"
#include "tests/engine/platform/test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Json;

const fs::path kAssets = fs::path(MARROWFEN_SOURCE_DIR) / "assets";
const fs::path kGenerated = fs::path(MARROWFEN_BINARY_DIR) / "generated";

constexpr int kTeam = 8, kEnemy = 9, kTeamStrike = 10, kEnemyStrike = 11, kSearch = 12,
              kPickup = 13, kHazard = 0;

// The first object named `first` anywhere under `roots` (inactive ones too), then each further
// name a direct child: the way the battle code's lookups walk a path.
GameObject findIn(const std::vector<GameObject>& roots, const std::string& path) {
  std::vector<std::string> names;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::vector<GameObject> open(roots.rbegin(), roots.rend());
  GameObject found;
  while (!open.empty() && !found) {
    GameObject g = open.back();
    open.pop_back();
    if (g.name() == names[0]) found = g;
    std::vector<GameObject> kids = g.children();
    open.insert(open.end(), kids.rbegin(), kids.rend());
  }
  for (size_t i = 1; found && i < names.size(); ++i) found = found.findChild(names[i]);
  return found;
}

void collect(GameObject g, std::vector<GameObject>& out) {
  out.push_back(g);
  for (const GameObject& c : g.children()) collect(c, out);
}

std::vector<GameObject> everything(const std::vector<GameObject>& roots) {
  std::vector<GameObject> out;
  for (const GameObject& r : roots) collect(r, out);
  return out;
}

std::vector<CircleCollider2D*> circles(GameObject g, bool trigger) {
  std::vector<CircleCollider2D*> out;
  for (engine::Component* c : g.components())
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c); circle && circle->isTrigger == trigger)
      out.push_back(circle);
  return out;
}

bool near(engine::Vec3 a, engine::Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

// One quiet headless engine with every game type for the whole suite: the scenes are built
// into its template realm, where nothing wakes or runs, so what is checked is the file itself.
class StageScenes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = std::make_unique<engine::testing::TempDir>();
    engine::HostOptions options;
    options.assetsDir = kAssets;
    options.generatedDir = kGenerated;
    options.dataDir = data_->path();
    options.silentAudio = true;
    options.recordUrls = true;
    options.echoLog = false;
    options.registerTypes = registerGameTypes;
    std::string error;
    host_ = engine::EngineHost::start(options, &error);
    ASSERT_TRUE(host_) << error;
  }
  static void TearDownTestSuite() {
    host_.reset();
    data_.reset();
  }

  struct Scene {
    Json document;
    std::vector<GameObject> roots;
  };

  static Scene load(int area) {
    Scene s;
    fs::path file = kGenerated / "scenes" / ("Stage" + std::to_string(area) + ".json");
    std::string error;
    auto document = engine::readSceneFile(file, &error);
    EXPECT_TRUE(document) << error;
    if (!document) return s;
    s.document = *document;
    engine::SceneLoader loader(host_->world(), host_->registry(), file.string());
    s.roots = loader.build(s.document["objects"], engine::Realm::Template);
    EXPECT_EQ(loader.errorCount(), 0) << file;
    return s;
  }

  static GameObject templateRoot(const std::string& path) { return host_->templates().load(path); }

  static inline std::unique_ptr<engine::testing::TempDir> data_;
  static inline std::unique_ptr<engine::EngineHost> host_;
};

// The fighter tree both sides share: a round solid body and a wider trigger on the side's
// layer, the sprite "img" whose strike hitbox "atbase" sits in front of the head on the strike
// layer, and the life bar "lbar" above.
void expectFighter(GameObject f, int bodyLayer, int strikeLayer, const std::string& behaviour) {
  ASSERT_TRUE(f);
  SCOPED_TRACE(f.name());
  EXPECT_EQ(f.layer(), bodyLayer);
  EXPECT_TRUE(f.getComponentByType(behaviour));
  auto* body = f.getComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->bodyType, engine::BodyType::Dynamic);
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_TRUE(body->fixedRotation);
  auto solid = circles(f, false), trigger = circles(f, true);
  ASSERT_EQ(solid.size(), 1u);
  ASSERT_EQ(trigger.size(), 1u);
  EXPECT_FLOAT_EQ(solid[0]->radius, 0.35f);
  EXPECT_FLOAT_EQ(trigger[0]->radius, 0.55f);

  GameObject img = f.findChild("img");
  ASSERT_TRUE(img);
  EXPECT_TRUE(img.getComponent<engine::SpriteRenderer>());
  EXPECT_TRUE(img.getComponentByType("_Animation"));
  GameObject strike = img.findChild("atbase");
  ASSERT_TRUE(strike);
  EXPECT_EQ(strike.layer(), strikeLayer);
  EXPECT_TRUE(strike.activeSelf());
  EXPECT_TRUE(near(strike.localPosition(), {0, 0.8f, 0}));
  EXPECT_TRUE(strike.getComponentByType("bPlayerAtbase"));
  auto hit = circles(strike, true);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_FLOAT_EQ(hit[0]->radius, 0.5f);

  GameObject bar = f.findChild("lbar");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(near(bar.localPosition(), {0, 0.7f, 0}));
  // A full bar is about as wide as the insect, whatever size its picture is drawn at.
  auto* barSprite = bar.getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(barSprite);
  EXPECT_NEAR(barSprite->boundsSize().x, 0.9f, 0.01f);
  EXPECT_NEAR(barSprite->boundsSize().y, 0.11f, 0.01f);
}

// The objects every battle scene must hold, with a component each must carry ("" for any).
struct Needed {
  const char* path;
  const char* component;
};

const Needed kShared[] = {
    {"Main Camera", "Camera"},
    {"Main Camera", "AudioSource"},
    {"Main", "bMain"},
    {"Main", "AudioSource"},
    {"CharList", ""},
    {"Canvas", "Canvas"},
    {"StageLevel", "Text"},
    {"RightTop", ""},
    {"knCount", "Text"},
    {"lfCount", "Text"},
    {"Comment", ""},
    {"camps1", ""},
    {"camps2", ""},
    {"startPos", ""},
    {"pointBoss", ""},
    {"Canvas/ttpnl", ""},
    {"Canvas/EndPanel", ""},
    {"Canvas/EndPanel2", ""},
    {"Canvas/EndPanel2/gtitems", ""},
    {"Canvas/EndPanel2/cointxt", "_NbCountUp"},
    {"Canvas/EndPanel2/cointxt", "Text"},
    {"Canvas/EndPanel2/VidzButton", "_Button"},
};

// Under each fighter panel "pnl" + n.
const Needed kPanel[] = {
    {"face", "Image"},           {"face/name", "Text"},      {"deadimg", "Image"},
    {"deadimg/dedbar", "Image"}, {"waza1", "Button"},        {"waza1", "_Button"},
    {"waza1/waza", "Image"},     {"waza1/wazan", "Text"},    {"waza1/lockimg", "Image"},
    {"waza2", "Button"},         {"waza2", "_Button"},       {"waza2/waza", "Image"},
    {"waza2/wazan", "Text"},     {"waza2/lockimg", "Image"},
};

// Under each insect panel "newClPanel" + i of the first result panel.
const Needed kInsectResult[] = {
    {"fimg/pnlface", "Image"},           {"pnlname", "Text"},
    {"lvlPnl/pnllvl", "Text"},           {"lvlPnl/nxtbar/bar", "_BarCtrl"},
    {"lvlPnl/lvlupefct", "_BrinkAlpha"},
};

// An insect is made with eight leaf slots; the panel shows one "pup" + s for each.
constexpr int kLeafSlots = 8;

void expectNeeded(const std::vector<GameObject>& roots, const std::string& prefix,
                  const Needed& n) {
  std::string path = prefix + n.path;
  GameObject g = findIn(roots, path);
  ASSERT_TRUE(g) << "no " << path;
  if (*n.component) {
    EXPECT_TRUE(g.getComponentByType(n.component)) << path << " has no " << n.component;
  }
}

TEST_F(StageScenes, EveryStageHoldsWhatTheBattleLooksUp) {
  for (int area = 1; area <= 11; ++area) {
    SCOPED_TRACE("Stage" + std::to_string(area));
    Scene s = load(area);
    for (const Needed& n : kShared) expectNeeded(s.roots, "", n);
    for (int i = 1; i <= 3; ++i) {
      expectFighter(findIn(s.roots, "player" + std::to_string(i)), kTeam, kTeamStrike, "bPlayer");
      std::string panel = "Canvas/pnl" + std::to_string(i) + "/";
      for (const Needed& n : kPanel) expectNeeded(s.roots, panel, n);
      std::string result = "Canvas/EndPanel/newClPanel" + std::to_string(i) + "/";
      for (const Needed& n : kInsectResult) expectNeeded(s.roots, result, n);
      for (int slot = 1; slot <= kLeafSlots; ++slot) {
        std::string pup = result + "lfpnl/pup" + std::to_string(slot) + "/";
        for (const Needed& n :
             {Needed{"lock", "Image"}, Needed{"nxtbar/bar", "_BarCtrl"}, Needed{"tpicon", "Image"}})
          expectNeeded(s.roots, pup, n);
      }
      EXPECT_FALSE(findIn(s.roots, result + "lfpnl/pup" + std::to_string(kLeafSlots + 1)));
    }
    // What the battle shows only later starts hidden.
    for (const char* hidden : {"Canvas/ttpnl", "Canvas/EndPanel", "Canvas/EndPanel2",
                               "Canvas/pnl1/deadimg", "Canvas/pnl2/waza1/lockimg"}) {
      GameObject g = findIn(s.roots, hidden);
      ASSERT_TRUE(g) << hidden;
      EXPECT_FALSE(g.activeSelf()) << hidden;
    }
    EXPECT_EQ(findIn(s.roots, "Main Camera").tag(), "MainCamera");
  }
}

// The parts that make the areas differ: how many waves (spawn points "point1".., numbered
// without a gap), the volcano's bomb point, the water surface and the palms that drop
// coconuts.
struct AreaCase {
  int area;
  int points;
  bool volcano, water, trees;
};
const AreaCase kAreas[] = {
    {1, 3, false, false, false},  {2, 4, false, false, false}, {3, 4, false, false, true},
    {4, 5, false, false, false},  {5, 4, false, false, false}, {6, 5, false, false, false},
    {7, 5, false, false, false},  {8, 6, false, false, false}, {9, 5, true, false, false},
    {10, 6, false, false, false}, {11, 3, false, true, false},
};

TEST_F(StageScenes, EachAreaHasItsOwnWavesAndHazards) {
  for (const AreaCase& c : kAreas) {
    SCOPED_TRACE("Stage" + std::to_string(c.area));
    Scene s = load(c.area);
    for (int n = 1; n <= 9; ++n)
      EXPECT_EQ(bool(findIn(s.roots, "point" + std::to_string(n))), n <= c.points) << "point" << n;
    EXPECT_EQ(bool(findIn(s.roots, "kznpos")), c.volcano);
    EXPECT_EQ(bool(findIn(s.roots, "suimen")), c.water);
    std::vector<GameObject> trees;
    for (const GameObject& g : everything(s.roots))
      if (g.tag() == "tree") trees.push_back(g);
    EXPECT_EQ(!trees.empty(), c.trees);
    // A tree is solid on the hazard layer, so fighters bump into it, and has a wider area that
    // notices them, with the ways round it as its children.
    for (const GameObject& t : trees) {
      EXPECT_EQ(t.layer(), kHazard);
      EXPECT_EQ(circles(t, false).size(), 1u);
      EXPECT_EQ(circles(t, true).size(), 1u);
      EXPECT_GE(t.childCount(), 2);
    }
  }
}

TEST_F(StageScenes, TheTeamCanWalkFromTheStartToEverySpawnPointAndTheBoss) {
  for (const AreaCase& c : kAreas) {
    SCOPED_TRACE("Stage" + std::to_string(c.area));
    Scene s = load(c.area);
    std::vector<std::string> problems;
    engine::NavBakeInput input = engine::readNavigationSection(s.document["navigation"], problems);
    EXPECT_TRUE(problems.empty());
    std::string error;
    auto mesh = engine::NavMesh::bake(input, &error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_TRUE(input.obstacles.size() > 0) << "every area has something to walk round";
    engine::Vec3 start = findIn(s.roots, "startPos").position();
    std::vector<std::string> goals = {"pointBoss"};
    for (int n = 1; n <= c.points; ++n) goals.push_back("point" + std::to_string(n));
    for (const std::string& goal : goals) {
      engine::Vec3 end = findIn(s.roots, goal).position();
      auto path = mesh->findPath({start.x, start.y}, {end.x, end.y});
      ASSERT_TRUE(path) << "no way to " << goal;
      EXPECT_FALSE(path->partial) << goal << " is cut off or inside an obstacle";
      engine::Vec2 last = path->corners.back();
      EXPECT_LT(std::hypot(last.x - end.x, last.y - end.y), 0.05f) << goal;
    }
  }
}

// Every button of the scenes and of the battle's templates calls a registered method of a
// component its target carries: a misspelt method would only show as a warning when tapped.
TEST_F(StageScenes, EveryButtonCallsAMethodItsTargetHas) {
  std::vector<GameObject> all;
  for (int area = 1; area <= 11; ++area)
    for (const GameObject& g : everything(load(area).roots)) all.push_back(g);
  for (const char* t : {"Prefab/BadEnd", "MyTwet/stTwtPnl", "MyTwet/stTwt"})
    if (GameObject root = templateRoot(t)) collect(root, all);
  int bindings = 0;
  for (const GameObject& g : all) {
    auto* button = g.getComponent<engine::Button>();
    if (!button) continue;
    EXPECT_FALSE(button->onClick.empty()) << g.path() << " calls nothing";
    for (const auto& b : button->onClick) {
      ++bindings;
      ASSERT_TRUE(b.target) << g.path();
      EXPECT_TRUE(b.target.getComponentByType(b.component))
          << g.path() << ": " << b.target.path() << " has no " << b.component;
      EXPECT_TRUE(host_->registry().method(b.component, b.method))
          << g.path() << ": no method " << b.component << "." << b.method;
    }
  }
  EXPECT_GT(bindings, 0);
}

// The templates the battle instantiates, with the children and components it reaches in them.
struct TemplateCase {
  const char* path;
  int layer;  // -1: any
  std::vector<Needed> needed;
};

TEST_F(StageScenes, TheBattleTemplatesHoldWhatTheBattleReaches) {
  expectFighter(templateRoot("Prefab/enemy1"), kEnemy, kEnemyStrike, "bEnemy");
  GameObject search = templateRoot("Prefab/enemy1").findChild("search");
  ASSERT_TRUE(search);
  EXPECT_EQ(search.layer(), kSearch);
  EXPECT_TRUE(search.getComponentByType("bEnemySearch"));
  ASSERT_EQ(circles(search, true).size(), 1u);
  EXPECT_FLOAT_EQ(circles(search, true)[0]->radius, 3);

  const TemplateCase cases[] = {
      {"Prefab/pCanvas", -1, {{"pCanvas", "Canvas"}}},
      {"Prefab/param", -1, {{"param", "_Position"}, {"param/Text", "Text"}}},
      {"Prefab/val", -1, {{"val", "Text"}, {"val", "Destroy"}}},
      {"Prefab/dead", kPickup, {{"dead", "SpriteRenderer"}}},
      {"Prefab/box2", kPickup, {{"box2", "Rigidbody2D"}, {"box2", "_Hajikeru"}}},
      {"Prefab/box3", kPickup, {{"box3", "Rigidbody2D"}, {"box3", "_Hajikeru"}}},
      {"Prefab/kinomi",
       kPickup,
       {{"kinomi", "SpriteRenderer"}, {"kinomi", "Rigidbody2D"}, {"kinomi", "_Bound"}}},
      {"Prefab/kinomiLeaf", kPickup, {{"kinomiLeaf", "Rigidbody2D"}, {"kinomiLeaf", "_Bound"}}},
      {"Prefab/dummy", -1, {{"dummy", ""}}},
      {"Prefab/denger", -1, {{"denger", ""}}},
      {"Prefab/ame", kPickup, {{"ame", "Rigidbody2D"}, {"ame", "Destroy"}}},
      {"Prefab/konayuki", kPickup, {{"konayuki", "Rigidbody2D"}, {"konayuki", "Destroy"}}},
      {"Prefab/kaminari", kPickup, {{"kaminari", "Rigidbody2D"}, {"kaminari", "Destroy"}}},
      {"Prefab/tanburu", kHazard, {{"tanburu", "Rigidbody2D"}, {"tanburu", "CircleCollider2D"}}},
      {"Prefab/yukidama", kHazard, {{"yukidama", "CircleCollider2D"}}},
      {"Prefab/yashi", kHazard, {{"yashi", "Rigidbody2D"}, {"yashi", "_Bound"}}},
      {"Prefab/boxkzn", kPickup, {{"boxkzn", "Rigidbody2D"}, {"boxkzn", "_Bound"}}},
      {"Prefab/BadEnd",
       -1,
       {{"BadEnd/gtitems", ""}, {"BadEnd/bebtn1", "_Button"}, {"BadEnd/BEVidzButton", "_Button"}}},
      {"Prefab/gtleaf",
       -1,
       {{"gtleaf/tpname", "Text"}, {"gtleaf/lff/typimg", "Image"}, {"gtleaf/lff/Text", "Text"}}},
      {"Prefab/gtkinomi", -1, {{"gtkinomi/Image", "Image"}, {"gtkinomi/Text", "Text"}}},
      {"MyTwet/stTwtPnl",
       -1,
       {{"stTwtPnl/stTwtImg", "Image"},
        {"stTwtPnl/stTwtCls", "_Button"},
        {"stTwtPnl/stTwtTweet", "_Button"}}},
      {"MyTwet/stTwt", -1, {{"stTwt/stTwtBtn", "_Button"}}},
  };
  size_t before = host_->log().lineCount();
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject root = templateRoot(c.path);
    ASSERT_TRUE(root);
    if (c.layer >= 0) {
      EXPECT_EQ(root.layer(), c.layer);
    }
    for (const Needed& n : c.needed) expectNeeded({root}, "", n);
  }
  for (size_t i = before; i < host_->log().lineCount(); ++i)
    EXPECT_NE(host_->log().level(i), engine::Log::Level::Error) << host_->log().lines()[i];
}

// Each side's strikes reach only the other side, the search only the team, and pickups and
// effects nothing, while hazards and walls stop everyone.
TEST_F(StageScenes, PhysicsLayersKeepEachSidesStrikesOnTheOtherSide) {
  struct Pair {
    const char* what;
    int a, b;
    bool meet;
  };
  const Pair pairs[] = {
      {"team and enemies push each other", kTeam, kEnemy, true},
      {"team mates push apart", kTeam, kTeam, true},
      {"enemies push apart", kEnemy, kEnemy, true},
      {"a team strike hits enemies", kTeamStrike, kEnemy, true},
      {"a team strike spares the team", kTeamStrike, kTeam, false},
      {"a team strike passes hazards", kTeamStrike, kHazard, false},
      {"an enemy strike hits the team", kEnemyStrike, kTeam, true},
      {"an enemy strike spares enemies", kEnemyStrike, kEnemy, false},
      {"strikes pass each other", kTeamStrike, kEnemyStrike, false},
      {"an enemy notices the team", kSearch, kTeam, true},
      {"an enemy ignores enemies", kSearch, kEnemy, false},
      {"an enemy ignores team strikes", kSearch, kTeamStrike, false},
      {"nuts fall through fighters", kPickup, kTeam, false},
      {"nuts fall through walls", kPickup, kHazard, false},
      {"nuts fall through nuts", kPickup, kPickup, false},
      {"hazards hit the team", kHazard, kTeam, true},
      {"hazards hit enemies", kHazard, kEnemy, true},
      {"hazards meet walls", kHazard, kHazard, true},
  };
  const engine::LayerMatrix& layers = host_->physics().layers();
  for (const Pair& p : pairs) {
    EXPECT_EQ(layers.collides(p.a, p.b), p.meet) << p.what;
    EXPECT_EQ(layers.collides(p.b, p.a), p.meet) << p.what;
  }
}

}  // namespace
