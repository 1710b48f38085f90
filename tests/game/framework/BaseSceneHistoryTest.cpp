// Scene changes through real scene files: the history stack, the delayed load, the log line and
// the scene-wide dressing pass that runs once per loaded scene.
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "tests/game/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

using History = std::vector<std::string>;

class BaseSceneHistoryTest : public FrameworkTest {
 protected:
  std::string active() { return world().activeSceneName(); }
  History history() { return Base::scenes.value_or(History{}); }
  void frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) host_->runFrame(seconds);
  }
  // LoadScene from the current controller, then the frames until the new scene has started.
  void forwardTo(const std::string& scene) {
    ctrl()->LoadScene(scene);
    frames(1, 0.15f);
    ASSERT_NE(active(), scene) << "the load waits 0.3 s";
    frames(1, 0.15f);
    ASSERT_EQ(active(), scene) << "0.3 s after the call the scene is loaded, in that frame";
    host_->runFrame();  // the new scene's behaviours start
  }
};

TEST_F(BaseSceneHistoryTest, ForwardPushesEachSceneAndBackPopsTheCurrentOne) {
  // Two controllers in "map": only the first to start pushes the scene.
  writeScene("map", standardScene(R"({"name": "Ctrl2", "components": [{"type": "Probe"}]})"));
  load("op");
  EXPECT_EQ(history(), (History{"op"}));

  size_t plays = host_->audio().playCount();
  forwardTo("map");
  EXPECT_EQ(history(), (History{"map", "op"}));
  EXPECT_EQ(logged("次のシーン >- map"), 1);
  auto played = host_->audio().playedSince(plays);
  ASSERT_FALSE(played.empty()) << "the scene-change sound plays on the controller's player";
  EXPECT_EQ(played.front().clip, "Audio/monyu");
  EXPECT_EQ(played.front().source, "Ctrl");

  forwardTo("Stage1");
  EXPECT_EQ(history(), (History{"Stage1", "map", "op"}));

  // Back: 0.4 s to BackScene2, which pops "Stage1" and loads "map" 0.3 s later.
  ctrl()->BackScene();
  frames(1, 0.25f);
  EXPECT_EQ(history(), (History{"Stage1", "map", "op"}));
  frames(2, 0.25f);
  EXPECT_EQ(history(), (History{"map", "op"}));
  EXPECT_EQ(active(), "Stage1");
  frames(1, 0.25f);
  EXPECT_EQ(active(), "map");
  host_->runFrame();
  EXPECT_EQ(history(), (History{"map", "op"})) << "the scene returned to is not pushed again";
  EXPECT_EQ(logged("次のシーン >- map"), 2);
}

TEST_F(BaseSceneHistoryTest, BackInTheOnlySceneOfTheHistoryStaysWhereItIs) {
  load("op");
  int loads = host_->scenes().loadCount();
  ctrl()->BackScene();
  frames(8, 0.25f);
  EXPECT_EQ(active(), "op");
  EXPECT_EQ(host_->scenes().loadCount(), loads);
  EXPECT_FALSE(host_->scenes().loadPending());
  EXPECT_EQ(logged("次のシーン"), 0);
}

TEST_F(BaseSceneHistoryTest, NextSceneLoadsTheNamedSceneAfterItsLongerLeadIn) {
  load("op");
  ctrl()->NScene = "map";
  ctrl()->NextScene();
  frames(3, 0.25f);  // 0.75 s: NextScene2 has run, the load is still 0.3 s away
  EXPECT_EQ(active(), "op");
  EXPECT_EQ(logged("次のシーン >- map"), 1);
  frames(1, 0.25f);
  EXPECT_EQ(active(), "map");
}

TEST_F(BaseSceneHistoryTest, TheSceneWideDressingRunsOncePerLoadedScene) {
  load("op");
  EXPECT_TRUE(Base::_oneTimeFlg);
  engine::Text* loose = find("Loose").getComponent<engine::Text>();
  EXPECT_EQ(loose->font, "Font/DelaGothicOne") << "the pass reaches labels outside any controller";

  // A second controller starting in the same scene does not dress the whole scene again.
  loose->font = "Font/Other";
  addProbe("Late");
  host_->runFrame();
  EXPECT_EQ(loose->font, "Font/Other");

  // The unload clears the flag, so the first start-up in the next scene dresses it.
  forwardTo("map");
  EXPECT_EQ(find("Loose").getComponent<engine::Text>()->font, "Font/DelaGothicOne");
  EXPECT_TRUE(Base::_oneTimeFlg);
}

}  // namespace
}  // namespace fwtest
