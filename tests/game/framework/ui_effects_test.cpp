// Motion, blink and burst effects, run frame by frame on the virtual clock.
#include <cmath>

#include "game/framework/Destroy.h"
#include "game/framework/OneFlash.h"
#include "game/framework/_Animation.h"
#include "game/framework/_BomBomb.h"
#include "game/framework/_Bound.h"
#include "game/framework/_Brink.h"
#include "game/framework/_BrinkAlpha.h"
#include "game/framework/_Hajikeru.h"
#include "game/framework/_Honoo.h"
#include "game/framework/_Nagareru.h"
#include "game/framework/_Position.h"
#include "game/framework/toMove.h"
#include "tests/game/framework/ui_fixture.h"

namespace ui_test {
namespace {

class UiEffectTest : public UiFixture {};

TEST_F(UiEffectTest, BombPulsesFasterAndExplodesAtTwoSeconds) {
  engine::GameObject bomb = make("bomb");
  bomb.setLocalScale({2, 2, 1});
  auto* b = add<_BomBomb>(bomb);
  std::vector<double> explosions;
  b->_BombCallBack = [&] { explosions.push_back(now()); };
  std::vector<double> pulses;
  std::vector<float> sizes;
  float lastTm = b->_tm;
  // Runs past the two seconds so that a second explosion would be caught by the count below.
  while (now() < 2.2) {
    frames(1, 0.01f);
    // The wait time changes with every pulse, so a new value of _tm marks the frame in which a
    // pulse happened.
    if (b->_tm != lastTm) {
      pulses.push_back(now());
      sizes.push_back(bomb.localScale().x);
      lastTm = b->_tm;
    }
  }
  // Each pulse waits 0.8 times the one before: 0.3, 0.24, 0.192...
  std::vector<double> want;
  // Adds up the shrinking gaps to get the expected moments: 0.3, 0.54, 0.732, 0.8856 and so on.
  double t = 0, gap = 0.3;
  for (int i = 0; i < 6; ++i) {
    t += gap;
    want.push_back(t);
    gap *= 0.8;
  }
  // Fatal on purpose, because the loops below index the first six entries of pulses and sizes.
  ASSERT_GE(pulses.size(), 6u);
  // A pulse can only fall on a frame, so each may come up to one 0.01 s frame late. The delays add
  // up from pulse to pulse, and the tolerance grows with them.
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(pulses[i], want[i], 0.011 * (i + 1)) << "pulse " << i;
  // The first pulse shows the start size, the next the swollen one, and so on.
  for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(sizes[i], i % 2 ? 2.2f : 2.0f) << "pulse " << i;
  // The bomb began with a z scale of 1, so this shows that pulsing writes z as well.
  EXPECT_EQ(bomb.localScale().z, 0.0f);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_NEAR(explosions[0], 2.0, 0.011);
}

// Holds what the landing tests share: the coin's body, for reading velocities, and a count of the
// callbacks made.
class UiBoundTest : public UiFixture {
 protected:
  // A coin with a rigid body under gravity, tilted so the upright reset shows.
  _Bound* coin(float dedTime, int boundVal) {
    engine::GameObject g = make("coin");
    g.setPosition({0, 1, 0});
    g.setLocalRotation(30);
    body_ = body(g);
    auto* b = add<_Bound>(g);
    b->DedTime(dedTime);
    b->BoundVal(boundVal);
    b->_cb = [this] { ++callbacks_; };
    return b;
  }
  engine::Rigidbody2D* body_ = nullptr;
  int callbacks_ = 0;
};

TEST_F(UiBoundTest, CallsBackOnlyAfterItsSecondLanding) {
  _Bound* b = coin(10, 300);
  engine::GameObject g = b->gameObject();
  std::vector<int> stepsSeen;
  int callbacksAtFirstLanding = -1;
  // A jump's push acts in the physics of the frame after it: the change of velocity then shows
  // the force (for a weight of 1), less gravity of the one or two steps of a 1/30 s frame.
  std::vector<engine::Vec2> pushes;
  bool pushPending = false;
  engine::Vec2 beforePush;
  // Ends at the callback, or after 300 frames (10 seconds) so that a coin that never lands twice
  // fails the test and does not hang it.
  for (int i = 0; i < 300 && callbacks_ == 0; ++i) {
    int before = b->step;
    frames(1, 1.0f / 30);
    // The coin was created turned by 30 degrees, so a rotation of 0 from the first frame on also
    // covers the starting tilt.
    EXPECT_EQ(g.rotation(), 0.0f) << "turning is undone every frame";
    // Reads the push announced by the frame before, as the velocity gained since then turned back
    // into a force.
    if (pushPending) pushes.push_back(forceFor(body_->velocity() - beforePush));
    // A push is expected after the very first frame and after the frame in which step goes from 1
    // to 2, which makes two in all.
    pushPending = i == 0 || (before == 1 && b->step == 2);
    beforePush = body_->velocity();
    // Records a step only when it changes, so the list holds the order of the states and not how
    // long each lasted.
    if (stepsSeen.empty() || stepsSeen.back() != b->step) {
      stepsSeen.push_back(b->step);
      if (b->step == 1) callbacksAtFirstLanding = callbacks_;
    }
  }
  EXPECT_EQ(stepsSeen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(callbacksAtFirstLanding, 0) << "the first landing must not call back";
  EXPECT_EQ(callbacks_, 1);
  ASSERT_EQ(pushes.size(), 2u);
  // One step of gravity changes the velocity by 9.81 times the step, which forceFor turns back
  // into 9.81. Two steps therefore hide at most 19.62 of a push.
  const float gravityOfTwoSteps = 2 * 9.81f;
  // With a boundVal of 300 the first push may measure as little as 300 - 19.62 = 280.38 and still
  // be right.
  EXPECT_GE(pushes[0].y, 300 - gravityOfTwoSteps);
  EXPECT_LT(pushes[0].y, 600);
  // The lower limit is a fifth of boundVal, 300 / 5 = 60, again less the gravity mixed into the
  // reading.
  EXPECT_GE(pushes[1].y, 60 - gravityOfTwoSteps) << "the second jump is lower";
  EXPECT_LT(pushes[1].y, 300);
  for (const auto& f : pushes) EXPECT_TRUE(f.x >= -300 && f.x < 300) << f.x;
  // Landed for good: no gravity and no motion left; nothing more is called or pushed.
  EXPECT_EQ(body_->gravityScale, 0);
  const engine::Vec3 restingAt = g.position();
  // One more second of frames gives a late push, callback or fall the time to show.
  frames(30, 1.0f / 30);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(body_->velocity(), (engine::Vec2{0, 0}));
  EXPECT_EQ(g.position(), restingAt);
}

TEST_F(UiBoundTest, DestroyedBeforeTheSecondLandingNeverCallsBack) {
  _Bound* b = coin(0.5f, 2000);  // a jump this high lasts well past half a second
  // The handle is taken now because b points into the coin and must not be used once the coin is
  // destroyed. The handle can still be tested then.
  engine::GameObject g = b->gameObject();
  // Two seconds, well beyond the dedTime of 0.5, so a callback arriving after the destruction
  // would be counted too.
  frames(60, 1.0f / 30);
  EXPECT_FALSE(g) << "gone after dedTime";
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(UiEffectTest, PositionFollowerLeavesWithItsTarget) {
  engine::GameObject target = make("enemy1");
  target.setPosition({2, 3, 0});
  engine::GameObject follower = make("hpbar");
  add<_Position>(follower)->trg = target;
  frames(1, 0.1f);
  EXPECT_EQ(follower.position(), (engine::Vec3{2, 3, 0}));
  target.destroy();
  frames(1, 0.1f);  // the target goes at the end of this frame
  frames(1, 0.1f);
  EXPECT_FALSE(follower) << "removed in the frame after its target went";
}

// The sprites share image 0 and the same 4 x 4 rectangle, so only the names f1 to f3 tell the
// tests which one is shown.
std::vector<engine::Sprite> threeFrames() {
  std::vector<engine::Sprite> out;
  for (int i = 1; i <= 3; ++i) {
    engine::Sprite s;
    s.image = 0;
    s.rect = {0, 0, 4, 4};
    s.name = "f" + std::to_string(i);
    out.push_back(s);
  }
  return out;
}

TEST_F(UiEffectTest, AnimationWithLastDeleteGoesAfterItsThirdFrame) {
  camera();
  engine::GameObject g = make("hit");
  auto* sr = add<engine::SpriteRenderer>(g);
  auto* a = add<_Animation>(g);
  a->sprites = threeFrames();
  a->LastDelete = true;
  std::vector<std::string> shown;
  int gone = 0;
  for (int frame = 1; frame <= 20 && !gone; ++frame) {
    frames(1, 0.06f);  // a picture step every second frame
    // The handle is checked first, since sr belongs to the object and must not be read after its
    // destruction.
    if (!g)
      gone = frame;
    else if (shown.empty() || shown.back() != sr->sprite.name)
      shown.push_back(sr->sprite.name);
  }
  // Pictures change in frames 2 and 4, and the object is gone in frame 6. The empty name is the
  // renderer before the first step, and f3 is not seen because the third step destroys the object.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "f1", "f2"}));
  EXPECT_EQ(gone, 6) << "destroyed in the step that passes the third picture";
}

TEST_F(UiEffectTest, AnimationOutOfViewCountsButKeepsItsPicture) {
  camera();
  engine::GameObject g = make("far");
  g.setPosition({50, 0, 0});
  auto* sr = add<engine::SpriteRenderer>(g);
  auto* a = add<_Animation>(g);
  a->sprites = threeFrames();
  frames(4, 0.06f);
  // Four frames of 0.06 s make two picture steps. The index has advanced by two although the
  // renderer still has its empty sprite.
  EXPECT_EQ(a->idx, 2);
  EXPECT_EQ(sr->sprite.name, "");
}

TEST_F(UiEffectTest, AnimationOnAUiImageAnimatesAnywhereOnScreen) {
  camera();
  // Canvas pixels lie far outside the camera's world view; the image is still on screen.
  engine::GameObject g = uiElement("icon", {250, 500, 0}, {64, 64});
  auto* a = add<_Animation>(g);
  a->sprites = threeFrames();
  frames(2, 0.06f);
  EXPECT_EQ(g.getComponent<engine::Image>()->sprite.name, "f1");
}

TEST_F(UiEffectTest, DestroyTimerAndFrameOut) {
  camera();
  engine::GameObject timed = make("timed");
  add<Destroy>(timed)->Time = 1;
  engine::GameObject watched = make("watched");
  add<Destroy>(watched)->FrameOutDest = true;  // Time 0: a timer would end it at once
  // The two runs end at 0.9 s and 1.1 s, on either side of the one-second timer, so rounding at
  // exactly 1 does not matter.
  runFor(0.9, 0.1f);
  EXPECT_TRUE(timed);
  EXPECT_TRUE(watched);
  runFor(0.2, 0.1f);
  EXPECT_FALSE(timed);
  EXPECT_TRUE(watched) << "a frame-out destroy never uses its timer";
  // Height 20 is outside the camera's view, so leaving the view is what ends this one.
  watched.setPosition({0, 20, 0});
  frames(1, 0.1f);
  EXPECT_FALSE(watched);
}

TEST_F(UiEffectTest, BrinkSwingsBetweenHalfAndSixTenthsGrey) {
  engine::GameObject g = make("btn");
  add<engine::Image>(g);  // white
  add<_Brink>(g);
  std::vector<float> greys;
  for (int i = 0; i < 120; ++i) {
    frames(1, 0.01f);
    float r = g.getComponent<engine::Image>()->color.r;
    // A grey lasts for several 0.01 s frames, so a value is stored only when it differs from the
    // last. What remains is the sequence of steps, beginning with the image's white.
    if (greys.empty() || std::fabs(greys.back() - r) > 1e-6f) greys.push_back(r);
  }
  std::vector<float> want{1, 0.6f, 0.55f, 0.5f, 0.55f, 0.6f, 0.55f, 0.5f};
  // Later swings may add more values, so only a minimum is required before the first eight are
  // compared.
  ASSERT_GE(greys.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(greys[i], want[i], 1e-4f) << "step " << i;
  EXPECT_EQ(g.getComponent<engine::Image>()->color.a, 1.0f);
}

TEST_F(UiEffectTest, BrinkAlphaFadesInAndOutOnceAndStaysInvisible) {
  engine::GameObject g = make("glow");
  auto* img = add<engine::Image>(g);
  auto* b = add<_BrinkAlpha>(g);
  frames(3, 0.05f);
  EXPECT_EQ(img->color.a, 0.0f) << "nothing before OnStart";
  b->OnStart();
  float peak = 0;
  double peakAt = 0, start = now();
  for (int i = 0; i < 40; ++i) {
    frames(1, 0.05f);
    // The strict comparison keeps the time at which the highest alpha was first reached.
    if (img->color.a > peak) peak = img->color.a, peakAt = now() - start;
  }
  // Rising to 1 in half a second means about 0.1 for each 0.05 s frame, so the peak may miss 1 by
  // one such step.
  EXPECT_NEAR(peak, 1.0f, 0.11f);
  EXPECT_NEAR(peakAt, 0.5, 0.06);
  EXPECT_LE(img->color.a, 0.0f);
  // A long frame that overshoots 1 must not leave it swinging back up.
  b->OnStart();
  // At two units a second a 0.3 s frame adds 0.6, so the second long frame would carry the alpha
  // to 1.2, past the turning point.
  frames(1, 0.3f);
  frames(1, 0.3f);
  // These 0.8 s are enough to fall by 1.6, more than the overshoot, so the fade must have
  // finished.
  for (int i = 0; i < 80; ++i) frames(1, 0.01f);
  EXPECT_LE(img->color.a, 0.0f);
}

TEST_F(UiEffectTest, FlameLivesTwoSecondsOpaqueForTheFirst) {
  engine::GameObject g = make("flame");
  // The z of 3 is there to show that the flame puts itself at z 0.
  g.setPosition({0, 0, 3});
  auto* sr = add<engine::SpriteRenderer>(g);
  add<_Honoo>(g);
  frames(1, 0.1f);
  // The start size is random, so the test can check its range but not a value.
  float s = g.localScale().y;
  EXPECT_TRUE(s >= 0.5f && s <= 1.0f) << s;
  runFor(0.8, 0.1f);
  EXPECT_GE(sr->color.a, 1.0f);
  EXPECT_EQ(g.position().z, 0.0f);
  // After 0.9 s the flame has risen 0.9, which is one unit a second.
  EXPECT_NEAR(g.position().y, 0.9f, 1e-3f);
  runFor(1.2, 0.1f);
  EXPECT_FALSE(g);
}

TEST_F(UiEffectTest, BurstUpwardsIsShotOnceShrinksAndGoes) {
  engine::GameObject g = make("spark");
  auto* rb = body(g);
  auto* h = add<_Hajikeru>(g);
  // Has to be set before the first frame, because that frame starts the behaviour and fires the
  // shot.
  h->up = true;
  frames(1, 0.05f);  // falls, then starts: gravity off, and the shot
  EXPECT_EQ(rb->gravityScale, 0.0f);
  // The body falls in the first frame before gravity is switched off. That speed is subtracted
  // below so that only the shot is measured.
  const engine::Vec2 fallen = rb->velocity();
  frames(1, 0.05f);  // the shot acts over the first physics step
  const engine::Vec2 v = rb->velocity();
  const engine::Vec2 f = forceFor(v - fallen);
  EXPECT_NEAR(f.y, 200.0f, 1e-2f);
  EXPECT_TRUE(f.x >= -200 && f.x < 200) << f.x;
  // Rotation runs a quarter turn ahead of the direction of flight: straight up is 90 + 90 = 180
  // degrees. With y at 200 and x within 200 either way, the result lies between 135 and 225, so no
  // wrap at 360 is needed.
  float angle = std::atan2(f.y, f.x) * engine::kDegreesPerRadian + 90;
  EXPECT_NEAR(g.rotation(), angle, 1e-3f) << "faces its way";
  frames(1, 0.05f);
  EXPECT_EQ(rb->velocity(), v) << "shot once, and nothing pulls it down";
  // Brings the age to 0.35 s. The next two runs take it to 0.55 s, while it shrinks, and 0.65 s,
  // when it is gone.
  runFor(0.2, 0.05f);
  EXPECT_EQ(g.localScale().x, 1.0f) << "full size until 0.4 s";
  runFor(0.2, 0.05f);
  EXPECT_LT(g.localScale().x, 1.0f);
  EXPECT_GE(g.localScale().x, 0.0f);
  runFor(0.1, 0.05f);
  EXPECT_FALSE(g);
}

TEST_F(UiEffectTest, PointerSlidesFromFirstToSecondTargetAgainAndAgain) {
  engine::GameObject a = make("from");
  a.setPosition({0, 0, 0});
  engine::GameObject b = make("to");
  b.setPosition({1, 0, 0});
  engine::GameObject hand = make("yaji");
  hand.setPosition({9, 9, 0});
  add<toMove>(hand)->trg1 = a;
  hand.getComponent<toMove>()->trg2 = b;
  // Frames of 0.125 s have an exact binary value, so four of them make exactly the half second of
  // waiting.
  frames(3, 0.125f);
  EXPECT_EQ(hand.position(), (engine::Vec3{9, 9, 0})) << "waits half a second";
  frames(1, 0.125f);
  EXPECT_EQ(hand.position(), (engine::Vec3{0, 0, 0}));
  frames(1, 0.125f);
  EXPECT_NEAR(hand.position().x, 0.625f, 1e-4f) << "5 units a second";
  frames(1, 0.125f);  // arrives at 1, which is within 0.1: back to the start
  EXPECT_EQ(hand.position(), (engine::Vec3{0, 0, 0}));
}

TEST_F(UiEffectTest, OneFlashIsHiddenUntilSetThenFadesAndShrinksAway) {
  engine::GameObject g = make("flash");
  // An uneven scale shows that Set brings back the object's own size and not a fixed one.
  g.setLocalScale({2, 2, 1});
  auto* sr = add<engine::SpriteRenderer>(g);
  auto* f = add<OneFlash>(g);
  frames(2, 0.125f);
  EXPECT_EQ(g.localScale(), (engine::Vec3{0, 0, 0}));
  f->Set(1.5f);
  EXPECT_EQ(g.localScale(), (engine::Vec3{2, 2, 1}));
  frames(4, 0.125f);  // 0.5 s
  EXPECT_GE(sr->color.a, 1.0f) << "opaque for half a second";
  frames(4, 0.125f);
  // 0.625 is 1.5, the value given to Set, less seven frames of 0.125. Five more frames take away
  // the remaining 0.625.
  EXPECT_NEAR(sr->color.a, 0.625f, 1e-4f) << "then fading";
  EXPECT_EQ(g.localScale(), (engine::Vec3{2, 2, 1}));
  frames(5, 0.125f);
  EXPECT_EQ(g.localScale(), (engine::Vec3{0, 0, 0})) << "gone once faded";
}

TEST_F(UiEffectTest, FlowWithoutItsTrailTemplateStillFlowsAndGoes) {
  engine::GameObject g = make("wave");
  auto* rb = body(g);
  add<_Nagareru>(g);
  // Remembers where the log stands, so that lines written while the host started are not searched.
  size_t logged = host_->log().lineCount();
  frames(1, 0.1f);  // falls, then starts: gravity off, and the push
  const engine::Vec2 fallen = rb->velocity();
  runFor(0.4, 0.1f);
  // The change since the fall is the single push. A push repeated every frame would measure
  // several times 100.
  engine::Vec2 f = forceFor(rb->velocity() - fallen);
  EXPECT_NEAR(f.x, 100.0f, 1e-2f) << "pushed once along x";
  EXPECT_EQ(f.y, 0.0f) << "and nothing pulls it down";
  EXPECT_EQ(rb->gravityScale, 0.0f);
  // Five frames of 0.1 s at 540 degrees a second make 270.
  EXPECT_NEAR(g.rotation(), 270.0f, 1e-2f) << "540 degrees a second";
  int warnings = 0;
  for (const std::string& line : host_->log().linesSince(logged))
    warnings += line.find("_Nagareru trail") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "a missing trail is reported once, not every frame";
  runFor(0.6, 0.1f);
  EXPECT_FALSE(g);
}

}  // namespace
}  // namespace ui_test
