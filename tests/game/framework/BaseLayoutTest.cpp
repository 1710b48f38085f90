// The view's corners, filling the screen, corner markers and the label steps of the dressing
// passes. The camera of the fixture has half height 5; the screen is the 720 x 1280 reference
// screen, so the view is 10 high and 10 * 720 / 1280 = 5.625 wide.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite_library.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using engine::GameObject;
using engine::Vec3;

// The float literal comes first so that the whole expression is computed in float; 720 / 1280 on
// its own would be an integer division and give 0.
constexpr float kViewWidth = 10.0f * 720 / 1280;

// Tolerant comparison for positions and scales that come out of float divisions. Tests that expect
// values to be stored unchanged compare vectors with EXPECT_EQ instead.
void ExpectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class BaseLayoutTest : public FrameworkTest {
 protected:
  // The odd position and the caller's scale are there to be overwritten: a fill that skips the
  // centring leaves 7s behind, and an axis the fill does not touch still shows the caller's scale.
  GameObject backdrop(Vec3 scale) {
    GameObject g = world().create("Back");
    g.addComponent<engine::SpriteRenderer>()->sprite =
        host_->renderer().sprites().sprite("Image/back_001");  // 4 x 10 units
    g.setLocalScale(scale);
    g.setPosition({7, 7, 7});
    return g;
  }
};

TEST_F(BaseLayoutTest, FillScreenStretchesTheSpriteOverTheViewAndCentresIt) {
  // A sprite 4 wide and 10 high under a half height of 5: the height scale is 1 and the width
  // scale 5.625 / 4 (on a screen twice as wide as high it would be 20 / 4 = 5).
  load("op");
  // Moves the camera off the origin so that centring on the camera differs from centring on the
  // world. The filled sprite has to land on x 1, y 2 but on z 0, not on the camera's -10.
  find("Main Camera").setPosition({1, 2, -10});
  Probe* base = ctrl();
  struct Case {
    const char* name;
    void (*fill)(Base&, GameObject);
    Vec3 scale;
  };
  // FillScreenWidth widens by a further 1.3, so x is 5.625 / 4 * 1.3 = 1.828 while y keeps its 3;
  // FillScreenHeight sets y and keeps x at 3. Each of the four sets z to 0.
  const Case cases[] = {
      {"FillScreen", [](Base& b, GameObject g) { b.FillScreen(g); }, {kViewWidth / 4, 1, 0}},
      {"FillScreen x2", [](Base& b, GameObject g) { b.FillScreen(g, 2); }, {kViewWidth / 2, 2, 0}},
      {"FillScreenWidth",
       [](Base& b, GameObject g) { b.FillScreenWidth(g); },
       {kViewWidth / 4 * 1.3f, 3, 0}},
      {"FillScreenHeight", [](Base& b, GameObject g) { b.FillScreenHeight(g); }, {3, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject g = backdrop({3, 3, 3});
    c.fill(*base, g);
    ExpectVec(g.localScale(), c.scale);
    ExpectVec(g.position(), {1, 2, 0});
    // Every case creates an object called Back, and the lookup by name after the loop must find
    // the last one. The frame lets the destruction take effect before the next is created.
    g.destroy();
    host_->runFrame();
  }
  GameObject named = backdrop({1, 1, 1});
  base->FillScreen(std::string("Back"));
  ExpectVec(named.localScale(), {kViewWidth / 4, 1, 0});
}

TEST_F(BaseLayoutTest, CornersBoundTheViewAndItsEdgesCountAsInside) {
  load("op");
  Probe* base = ctrl();
  // Half the width is 2.8125, so the corners are (-2.8125, -5) and (2.8125, 5). Their z values
  // differ, 0 and 1, so the two cannot be compared as points of one plane.
  ExpectVec(base->CamLeftBottom(), {-kViewWidth / 2, -5, 0});
  ExpectVec(base->CamRightTop(), {kViewWidth / 2, 5, 1});
  // The static camRightTop has to hold the same corner, for code that reads it without a
  // controller.
  ExpectVec(Base::camRightTop, base->CamRightTop());

  Vec3 lb = base->CamLeftBottom(), rt = base->CamRightTop();
  struct Case {
    const char* name;
    Vec3 position;
    bool inside;
  };
  const Case cases[] = {
      {"centre", {0, 0, 0}, true},
      {"top-right corner", {rt.x, rt.y, 0}, true},
      {"bottom-left corner", {lb.x, lb.y, 0}, true},
      {"left edge", {lb.x, 0, 0}, true},
      {"just above", {0, rt.y + 0.01f, 0}, false},
      {"just left", {lb.x - 0.01f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    // ifCameraIn judges the position of the controller's own object, so the controller itself is
    // moved from case to case.
    base->gameObject().setPosition(c.position);
    EXPECT_EQ(base->ifCameraIn(), c.inside) << c.name;
  }
}

// The markers start at z 3 and must keep it; only x and y follow the view. Sprite and image
// markers are both present, since each kind of element has to be made invisible, and two markers
// have no element at all, which must not log an error.
TEST_F(BaseLayoutTest, CornerMarkersMoveToTheViewCornersAndTurnInvisible) {
  writeScene("op", standardScene(R"(
    {"name": "LeftTop", "position": [1, 1, 3], "components": [{"type": "SpriteRenderer"}]},
    {"name": "RightBottom", "position": [1, 1, 3], "components": [{"type": "Image"}]},
    {"name": "RightTop", "position": [1, 1, 3]},
    {"name": "LeftBottom", "position": [1, 1, 3]},
    {"name": "_RightTopObject"}, {"name": "_LeftTopObject"})"));
  load("op");
  float x = kViewWidth / 2;
  ExpectVec(find("LeftTop").position(), {-x, 5, 3});
  ExpectVec(find("RightBottom").position(), {x, -5, 3});
  ExpectVec(find("RightTop").position(), {x, 5, 3});
  ExpectVec(find("LeftBottom").position(), {-x, -5, 3});
  EXPECT_EQ(find("LeftTop").getComponent<engine::SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(find("RightBottom").getComponent<engine::Image>()->color.a, 0);
  // Only x and y are checked for this one, with x = 2.8125 and y = 5.
  EXPECT_NEAR(find("_RightTopObject").position().x, x, 1e-4f);
  EXPECT_NEAR(find("_RightTopObject").position().y, 5, 1e-4f);
  ExpectVec(find("_LeftTopObject").position(), {-x, 5, 0});
  EXPECT_EQ(logged("error: "), 0);
}

// Markers are optional: a scene with none of them must load without a single error or warning
// line.
TEST_F(BaseLayoutTest, ASceneWithoutMarkersDressesWithoutErrors) {
  load("op");
  EXPECT_EQ(logged("error: "), 0);
  EXPECT_EQ(logged("warning: "), 0);
}

TEST_F(BaseLayoutTest, LabelsGetTheirMessagesAndTheGameFont) {
  writeScene("op", standardScene(R"(
    {"name": "Labels", "children": [
      {"name": "_TTL", "components": [{"type": "Text", "text": "old"}]},
      {"name": "_BLANK", "components": [{"type": "Text", "text": "keep me"}]},
      {"name": "TWO", "components": [{"type": "Text", "text": "not an _ id"}]},
      {"name": "Ika", "components": [{"type": "Text", "font": "Font/ikamodoki1_0"}]},
      {"name": "Other", "components": [{"type": "Text", "font": "Font/Other"}]},
      {"name": "Off", "active": false, "children": [
        {"name": "Deep", "components": [{"type": "Text", "font": "Font/Other"}]}]}]})"));
  // Loads the scene without running a frame, so that the Start2 hook and the template below are in
  // place before the controller starts. The runFrame call further down then runs Start2 and the
  // dressing pass.
  ASSERT_TRUE(host_->scenes().loadNow("op"));
  // Start2 runs before the dressing, so a text it writes into a message label is replaced.
  ctrl()->onStart2 = [this](Probe&) {
    find("Labels").findChild("_TTL").getComponent<engine::Text>()->text = "from Start2";
  };
  // The template has to be loaded before that frame, because the pass can only dress templates
  // that are already loaded at that time.
  GameObject blueprint = host_->templates().load("Prefab/thing");
  host_->runFrame();
  EXPECT_EQ(blueprint.getComponent<engine::Text>()->font, "Font/DelaGothicOne")
      << "loaded templates are dressed too";

  struct Case {
    const char* path;
    const char* text;
    const char* font;
  };
  // Text and font follow separate rules. _BLANK has a message made of blanks, so its old text
  // stays, yet its font is changed. TWO is an id in the table but lacks the leading underscore, so
  // its text stays as well. The ikamodoki font is kept, while Font/Other is replaced even below an
  // inactive parent.
  const Case cases[] = {
      {"Labels/_TTL", "Title", "Font/DelaGothicOne"},
      {"Labels/_BLANK", "keep me", "Font/DelaGothicOne"},
      {"Labels/TWO", "not an _ id", "Font/DelaGothicOne"},
      {"Labels/Ika", "", "Font/ikamodoki1_0"},
      {"Labels/Other", "", "Font/DelaGothicOne"},
      {"Labels/Off/Deep", "", "Font/DelaGothicOne"},
  };
  for (const Case& c : cases) {
    engine::Text* label = world().findPath(c.path).getComponent<engine::Text>();
    ASSERT_TRUE(label) << c.path;
    EXPECT_EQ(label->text, c.text) << c.path;
    EXPECT_EQ(label->font, c.font) << c.path;
  }
  // Names are collected by their underscore, in scene order, whether or not the text was replaced:
  // _BLANK is listed and TWO is not.
  EXPECT_EQ(Base::_MsgNames, (std::vector<std::string>{"_TTL", "_BLANK"}));
}

}  // namespace
}  // namespace fwtest
