// The battle's screenshot share: the preview panel pauses the fighters, and only a share that
// was begun pays a nut when the panel closes.
#include "engine/platform/share_sheet.h"
#include "game/framework/_Bound.h"
#include "tests/game/battle/bmain_fixture.h"

namespace bmain_test {
namespace {

class ShareTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    if (HasFatalFailure()) return;
    play(0);
    step();  // "Social" starts in the frame after the battle's
    bMain::stopFlg = false;
  }
  void press(const std::string& path) {
    engine::GameObject button = find(path);
    ASSERT_TRUE(button) << path;
    button.getComponent<engine::Button>()->OnPointerClick({});
  }
  engine::GameObject panel() { return find("Canvas/stTwtPnl"); }
};

TEST_F(ShareTest, ThePreviewPausesTheFightersAndClosingWithoutSharingPaysNothing) {
  press("Canvas/stTwt/stTwtBtn");
  EXPECT_EQ(logged("tweet click").size(), 1u);
  EXPECT_TRUE(bMain::stopFlg);
  ASSERT_TRUE(panel().activeSelf());
  const engine::Sprite& preview =
      panel().findChild("stTwtImg").getComponent<engine::Image>()->sprite;
  EXPECT_TRUE(preview.valid()) << "the capture shows in the panel";
  EXPECT_EQ(preview.pivot, (engine::Vec2{0.5f, 0.5f}));

  press("Canvas/stTwtPnl/stTwtCls");
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_FALSE(bMain::stopFlg);
  EXPECT_FALSE(battle().twiFlg);
  EXPECT_TRUE(battle().kinomiLst.empty());
  EXPECT_TRUE(copiesOf("kinomi").empty());
}

TEST_F(ShareTest, ABegunSharePaysOneNutAtTheCameraWhenThePanelCloses) {
  press("Canvas/stTwt/stTwtBtn");
  press("Canvas/stTwtPnl/stTwtTweet");
  EXPECT_TRUE(battle().twiFlg);
  ASSERT_EQ(host_->shareSheet().items().size(), 1u);
  // The player backs out of the sheet: the share still counts.
  host_->shareSheet().cancel();

  press("Canvas/stTwtPnl/stTwtCls");
  EXPECT_FALSE(bMain::stopFlg);
  ASSERT_EQ(battle().kinomiLst.size(), 1u);
  int kind = battle().kinomiLst[0];
  EXPECT_GE(kind, 1);
  EXPECT_LE(kind, 7);
  std::vector<engine::GameObject> nuts = copiesOf("kinomi");
  ASSERT_EQ(nuts.size(), 1u);
  engine::Vec3 camera = find("Main Camera").position();
  EXPECT_EQ(nuts[0].position(), (engine::Vec3{camera.x, camera.y, 0}));
  EXPECT_EQ(nuts[0].getComponent<engine::SpriteRenderer>()->sprite.path,
            "Sprites/kinomi" + std::to_string(kind));
  auto* bounce = nuts[0].getComponent<_Bound>();
  EXPECT_EQ(bounce->DedTime(), 2);
  EXPECT_EQ(bounce->BoundVal(), 100);

  // A new capture starts over: closing it unshared pays nothing more.
  press("Canvas/stTwt/stTwtBtn");
  EXPECT_FALSE(battle().twiFlg);
  press("Canvas/stTwtPnl/stTwtCls");
  EXPECT_EQ(battle().kinomiLst.size(), 1u);
}

}  // namespace
}  // namespace bmain_test
