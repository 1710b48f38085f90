/*
 * Runs the sandbox scene from the project's assets directory in a full host and checks a walker's
 * route, two bodies meeting, a button click and a card dropped on a zone. The fixture writes a
 * clip into a generated directory, starts the host over both directories, loads the scene and runs
 * one frame, so each test begins with a scene that has already been updated once. Tests then send
 * pointer events or let time pass, and read the outcome from components and labels found by path.
 * After pointer events a frame has to run before the outcome is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/runtime/sandbox_components.h"
#include "engine/visual/visual_components.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "tests/support/silent_wav.h"

namespace engine::testing {
namespace {

// A short silent clip, standing in for the generated sound the button plays.
void writeSilentWav(const std::filesystem::path& file) { test_support::writeSilentWav(file); }

// The shipped sandbox scene, over the shipped assets.
class SandboxSceneTest : public HostFixture {
 protected:
  void SetUp() override {
    data_ = std::make_unique<TempDir>();
    // Written before the host starts, under the root the host is given for generated files. The
    // click test expects a clip with "pon" in its name.
    writeSilentWav(generated_.path() / "Audio/pon.wav");
    host_ = startHost(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets", generated_.path());
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use host_
    // without checking it.
    ASSERT_TRUE(host_);
    ASSERT_TRUE(host_->scenes().loadNow("sandbox"));
    // The walker test reads its path before it runs a frame of its own, so whatever the first
    // update prepares has to happen here.
    host_->runFrame();
  }
  const std::string& text(const std::string& path) { return get<Text>(path)->text; }
  // Press and release share one point and one frame, so there is no movement between them that
  // could count as a drag.
  void tap(Vec2 at) {
    host_->input().pointerDown(at);
    host_->input().pointerUp(at);
    host_->runFrame();
  }

  TempDir generated_;
};

// The bounds are strict: a corner on an edge, such as (1.6, 0), counts as outside. The straight
// line from (0, -4) to (-0.5, 4) passes y = 0 at x = -0.25, inside the box.
bool insideObstacle(Vec2 p) { return p.x > -2.2f && p.x < 1.6f && p.y > -0.6f && p.y < 0.6f; }

TEST_F(SandboxSceneTest, TheWalkerGoesRoundTheObstacle) {
  auto* walker = get<NavWalker>("Walker");
  // A direct route has two points, start and end; a third means at least one turn.
  ASSERT_GE(walker->path.size(), 3u) << "a straight line would cross the obstacle";
  EXPECT_NEAR(walker->path.front().x, 0, 1e-3);
  EXPECT_NEAR(walker->path.front().y, -4, 1e-3);
  EXPECT_NEAR(walker->path.back().x, -0.5f, 0.05f);
  EXPECT_NEAR(walker->path.back().y, 4, 0.05f);
  EXPECT_FALSE(walker->partial);
  for (Vec2 corner : walker->path)
    EXPECT_FALSE(insideObstacle(corner)) << "corner " << corner.x << ", " << corner.y;
  // There and back again (the path is about 9 units at 2.5 a second), never through it.
  for (int frame = 0; frame < 240; ++frame) {
    host_->runFrame();
    Vec3 p = find("Walker").position();
    // ASSERT leaves the test at the first bad frame, so the message names the moment the walker
    // entered.
    ASSERT_FALSE(insideObstacle({p.x, p.y})) << "frame " << frame << " at " << p.x << ", " << p.y;
  }
}

TEST_F(SandboxSceneTest, TheTwoBodiesMeetAndTheLabelSaysSo) {
  EXPECT_EQ(text("Canvas/TriggerText"), "Not met yet / まだ");
  host_->advance(3);
  auto* trigger = get<TriggerLabel>("BodyA");
  EXPECT_EQ(trigger->meetings, 1);
  EXPECT_EQ(trigger->lastOther, "BodyB");
  EXPECT_EQ(text("Canvas/TriggerText"), "Met BodyB x1 / 出会い");
}

TEST_F(SandboxSceneTest, ClickingTheButtonCountsAndPlaysASound) {
  auto* counter = get<ClickCounter>("Canvas/ClickButton");
  Vec2 at = host_->input().screenPointOf(find("Canvas/ClickButton"));
  EXPECT_NEAR(at.x, 190, 1e-3);
  EXPECT_NEAR(at.y, 1140, 1e-3);
  // Taken before the tap, so that sounds played earlier do not count as the click's.
  const size_t before = host_->audio().playCount();
  tap(at);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(text("Canvas/ClickButton/Label"), "Clicks: 1");
  auto played = host_->audio().playedSince(before);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NE(played[0].clip.find("pon"), std::string::npos) << played[0].clip;
  // A tap on the label over the button is a tap on the button.
  tap({at.x + 100, at.y + 20});
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(SandboxSceneTest, TheCardDroppedOnTheZoneIsNamedThereAndGoesHome) {
  InputSystem& input = host_->input();
  GameObject card = find("Canvas/Card");
  const Vec3 home = card.localPosition();
  const Vec2 from = input.screenPointOf(card);
  const Vec2 to = input.screenPointOf(find("Canvas/DropZone"));
  input.pointerDown(from);
  host_->runFrame();
  // Quarter steps: i = 1 moves the card 25% of the way and i = 4 puts the pointer exactly on the
  // zone. Dividing by 4.0f matters, as integer division would give 0 for the first three steps.
  for (int i = 1; i <= 4; ++i) {
    input.pointerMove(from + (to - from) * (i / 4.0f));
    host_->runFrame();
  }
  // Checked while the pointer is still down, because the release sends the card back to where it
  // started.
  EXPECT_NEAR(input.screenPointOf(card).x, to.x, 1e-3) << "the card follows the pointer";
  input.pointerUp(to);
  host_->runFrame();
  auto* zone = get<DropTarget>("Canvas/DropZone");
  EXPECT_EQ(zone->drops, 1);
  EXPECT_EQ(zone->lastDropped, "Card");
  EXPECT_EQ(text("Canvas/DropZone/Label"), "Dropped: Card");
  EXPECT_EQ(card.localPosition(), home);
  EXPECT_EQ(get<DragCard>("Canvas/Card")->drags, 1);
}

}  // namespace
}  // namespace engine::testing
