// Drag handles that snap home, drop targets, and the camera swipe.
#include "game/framework/_CameraSwip.h"
#include "game/framework/_DDDrag.h"
#include "game/framework/_DDDrop.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

// A pointer event at a reference-screen pixel (y down), as the input routing sends it.
engine::PointerEvent at(float x, float y, engine::GameObject target = {}) {
  // The drag tests pass screen pixels by hand, so no input device or event routing takes part. A
  // test that leaves out the target sends an empty object handle.
  engine::PointerEvent e;
  e.screen = {x, y};
  e.target = target;
  return e;
}

// Compares each component within 0.001, because the positions have been through float conversions
// between screen, canvas and world. A mismatch is recorded but does not stop the test, so all
// three components get reported.
void expectNear(engine::Vec3 got, engine::Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

class UiDragTest : public UiFixture {};

TEST_F(UiDragTest, UiCardFollowsTheGripAndReturnsHomeWithNoTarget) {
  // A nut on the shelf: canvas pixels, the reference screen's centre is the canvas origin.
  engine::GameObject shelf = uiElement("kinomiw1", {-200, 300, 0}, {120, 120});
  engine::GameObject card = make("kinom", shelf);
  // The offset puts the card's centre at canvas x -200 + 10 = -190. The z of 5 is there so that
  // the reset to z 0 at the end of the drag can be seen.
  card.setLocalPosition({10, 0, 5});
  card.setSize({80, 80});
  add<engine::Image>(card);
  auto* drag = add<_DDDrag>(card);
  frames(1, 0.1f);
  // Taken after the first frame and before the grip, so the later checks measure travel from the
  // real starting position.
  engine::Vec3 home = card.position();

  // Gripped 5 pixels right of its centre (screen x = 360 - 190 + 5, y = 640 - 300).
  drag->OnBeginDrag(at(175, 340, card));
  // The parent is remembered when the drag begins, which is what lets the card return to the shelf
  // after something else has reparented it.
  EXPECT_EQ(drag->parentTransform, shelf);
  // The finger goes 100 pixels right and 100 down. Screen y grows downwards and canvas y upwards,
  // so the expected move is {100, -100}.
  drag->OnDrag(at(275, 440, card));
  expectNear(card.position(), home + engine::Vec3{100, -100, 0}, "the grip stays under the finger");

  // Something may move it meanwhile (a scene lifting it to the top of the canvas).
  card.setParent(host_->world().find("Canvas"), true);
  // The card now hangs under the canvas, so ending the drag has to restore both the parent and the
  // position.
  drag->OnEndDrag(at(275, 440, card));
  EXPECT_EQ(card.parent(), shelf) << "back under the parent it had";
  expectNear(card.position(), {home.x, home.y, 0}, "back where it started, z 0");
  EXPECT_EQ(card.localPosition().z, 0.0f);
}

TEST_F(UiDragTest, WorldObjectDragsInCameraSpace) {
  camera();
  engine::GameObject piece = make("piece");
  piece.setPosition({1, 2, 0});
  auto* drag = add<_DDDrag>(piece);
  frames(1, 0.1f);
  auto* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Turns a world point into a pointer event. The camera's screen point has y up while events have
  // y down, hence the flip against the pixel height.
  auto screenOf = [&](engine::Vec3 w) {
    engine::Vec3 s = cam->worldToScreenPoint(w);
    return at(s.x, static_cast<float>(engine::Camera::pixelHeight()) - s.y, piece);
  };
  // The grip is 0.2 right of the piece's centre. With the finger at x 3.2 the centre must be at
  // 3.2 - 0.2 = 3, not jump to the finger.
  drag->OnBeginDrag(screenOf({1.2f, 2, 0}));
  drag->OnDrag(screenOf({3.2f, -1, 0}));
  expectNear(piece.position(), {3, -1, 0}, "moved with the finger, grip kept");
  drag->OnEndDrag(screenOf({3.2f, -1, 0}));
  expectNear(piece.position(), {1, 2, 0}, "snapped back");
  EXPECT_FALSE(piece.parent());
}

TEST_F(UiDragTest, DropTargetSeesTheDraggedObjectWhereItWasLetGo) {
  engine::GameObject card = uiElement("kinom", {-200, 300, 0}, {80, 80});
  auto* drag = add<_DDDrag>(card);
  drag->tObject = 4;
  engine::GameObject slot = uiElement("kinomiw2", {100, -200, 0}, {120, 120});
  auto* drop = add<_DDDrop>(slot);
  drop->tObject = 2;
  engine::GameObject gotTarget, gotDragged;
  engine::Vec3 seenAt;
  // The callback gets the drop target first and the dragged object second. The position is copied
  // here because the card has gone home by the time the checks run.
  drop->_DropCallBack = [&](engine::GameObject gm, engine::GameObject dropgm) {
    gotTarget = gm;
    gotDragged = dropgm;
    seenAt = dropgm.position();
  };
  frames(1, 0.1f);

  // Screen 160, 340 is the card's centre (360 - 200, 640 - 300), so the grip has no offset and
  // 460, 840 puts the card exactly on the slot at {100, -200}.
  drag->OnBeginDrag(at(160, 340, card));
  drag->OnDrag(at(460, 840, card));
  engine::PointerEvent e = at(460, 840, slot);
  e.dragged = card;
  // The drop has to come before the end of the drag, since OnEndDrag sends the card home and the
  // callback would then see it there.
  drop->OnDrop(e);
  drag->OnEndDrag(at(460, 840, card));

  EXPECT_EQ(gotTarget, slot);
  EXPECT_EQ(gotDragged, card);
  expectNear(seenAt, {100, -200, 0}, "the drop comes while the card is on the slot");
  expectNear(card.position(), {-200, 300, 0}, "and the card still goes home");
  EXPECT_EQ(drag->tObject, 4);
}

TEST_F(UiDragTest, DropWithoutACallbackIsIgnored) {
  engine::GameObject slot = uiElement("kinomiw3", {0, 0, 0}, {120, 120});
  auto* drop = add<_DDDrop>(slot);
  engine::PointerEvent e = at(360, 640, slot);
  e.dragged = uiElement("kinom", {0, 0, 0}, {10, 10});
  drop->OnDrop(e);  // must not throw
  SUCCEED();
}

// The arguments of one Track call: pressed in this step, still held, let go in this step, and
// where the pointer is.
struct SwipeStep {
  bool down, held, released;
  engine::Vec3 pointer;
};

struct SwipeCase {
  const char* name;
  std::vector<SwipeStep> steps;
  engine::Vec3 moved;  // camera travel after all steps at dt 0.1
  // Expected value after the last step. In MovesOnlyWhileHeld the release comes 100 pixels left of
  // the press, giving 300 - 200 = 100, and the following idle step leaves it alone.
  float deltaX;
};

class UiSwipeTest : public UiFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(UiSwipeTest, CameraFollowsAgainstTheFinger) {
  engine::GameObject cam = camera();
  auto* swipe = add<_CameraSwip>(cam);
  frames(1, 0.1f);
  ASSERT_TRUE(swipe->mainCamera);
  // The camera does not start at the origin (its z is -10), so the test compares travel and not
  // the final position.
  engine::Vec3 before = cam.position();
  for (const SwipeStep& s : GetParam().steps)
    swipe->Track(s.down, s.held, s.released, s.pointer, 0.1f);
  // In DragLeftAndUp the pointer travels {-40, 20} in two held steps, and times -0.05 that is {2,
  // -1}.
  expectNear(cam.position() - before, GetParam().moved, GetParam().name);
  EXPECT_NEAR(swipe->deltaX, GetParam().deltaX, 1e-4f);
}

// With dt 0.1 a pointer travel of d pixels moves the camera by -d * 0.05.
INSTANTIATE_TEST_SUITE_P(Swipes, UiSwipeTest,
                         ::testing::Values(SwipeCase{"NoMovement",
                                                     {{true, true, false, {100, 100, 0}},
                                                      {false, true, false, {100, 100, 0}},
                                                      {false, false, true, {100, 100, 0}}},
                                                     {0, 0, 0},
                                                     0},
                                           SwipeCase{"DragLeftAndUp",
                                                     {{true, true, false, {300, 300, 0}},
                                                      {false, true, false, {280, 310, 0}},
                                                      {false, true, false, {260, 320, 0}},
                                                      {false, false, true, {260, 320, 0}}},
                                                     {2, -1, 0},
                                                     0},
                                           SwipeCase{"MovesOnlyWhileHeld",
                                                     {{true, true, false, {300, 300, 0}},
                                                      {false, false, true, {200, 300, 0}},
                                                      {false, false, false, {100, 300, 0}}},
                                                     {0, 0, 0},
                                                     100},
                                           SwipeCase{"NoSwipeWithoutADown",
                                                     {{false, true, false, {300, 300, 0}},
                                                      {false, true, false, {100, 300, 0}}},
                                                     {0, 0, 0},
                                                     0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui_test
