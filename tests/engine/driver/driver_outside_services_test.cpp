// The driver's view of the services the game reaches outside itself: local notifications and
// the share sheet.
#include <gtest/gtest.h>

#include "engine/platform/notification_service.h"
#include "engine/platform/share_sheet.h"
#include "tests/engine/driver/driver_fixture.h"

namespace engine::testing {
namespace {

// Runs the driver over an empty scene, as these tests need only the host's services. They act on a
// service directly through the host's context and then read the result back through requests.
class DriverOutsideServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeAssets(assets_.path(), {{"empty", R"({"objects": []})"}});
    host_ = startHost(assets_.path(), data_.path());
    ASSERT_TRUE(host_);
    driver_ = std::make_unique<Driver>(*host_);
  }
  // The qualified name picks the two-argument function of engine::testing; an unqualified call
  // would find this member instead. The test framework's own namespace is written ::testing for
  // the same reason.
  Json ask(const std::string& request) { return testing::ask(*driver_, request); }

  // Members are destroyed from last to first: the driver goes before the host it refers to, and
  // the host before the folders it works in.
  TempDir assets_, data_;
  std::unique_ptr<EngineHost> host_;
  std::unique_ptr<Driver> driver_;
};

TEST_F(DriverOutsideServicesTest, NotificationsListChannelsPendingAndShown) {
  // Fixing the clock first makes the fire times exact: "soon" falls at 10:01:00 and "tomorrow" at
  // 10:00:00 the next day.
  ask(R"({"cmd":"clock","local":"2026-12-24T10:00:00"})");
  NotificationService& service = *host_->context().notifications;
  service.registerChannel({"channelId", "marrowfen", "about the game"});
  for (auto [title, seconds] : {std::pair{"soon", 60}, std::pair{"tomorrow", 86400}}) {
    Notification n;
    n.title = title;
    n.text = std::string(title) + " text";
    n.badge = 1;
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireAt = service.timeFromNow(seconds);
    n.channel = "channelId";
    service.schedule(n);
  }
  // 61 seconds pass the first notification's 60 and stay far short of the second's 86400, so one
  // moves to the shown list and one stays pending.
  ask(R"({"cmd":"advance","seconds":61})");

  Json answer = ask(R"({"cmd":"notifications"})");
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_EQ(answer["channels"], Json::parse(R"([{"id":"channelId","name":"marrowfen",
      "description":"about the game","importance":"high"}])"));
  ASSERT_EQ(answer["pending"].size(), 1u);
  const Json& pending = answer["pending"][0];
  EXPECT_EQ(pending["title"], "tomorrow");
  EXPECT_EQ(pending["text"], "tomorrow text");
  EXPECT_EQ(pending["badge"], 1);
  EXPECT_EQ(pending["smallIcon"], "icon_small");
  EXPECT_EQ(pending["largeIcon"], "icon_large");
  // 86400 seconds after the time set above, not after the moment of the request.
  EXPECT_EQ(pending["fireAt"], "2026-12-25T10:00:00");
  EXPECT_EQ(pending["channel"], "channelId");
  ASSERT_EQ(answer["shown"].size(), 1u);
  EXPECT_EQ(answer["shown"][0]["title"], "soon");
}

TEST_F(DriverOutsideServicesTest, SharesListWhatWasSharedAndWhetherTheSheetIsOpen) {
  Json none = ask(R"({"cmd":"shares"})");
  EXPECT_EQ(none["shares"], Json::array());
  // With no sheet open the answer holds null; once one is open it holds that share's number.
  EXPECT_EQ(none["open"], nullptr);

  // The picture has to exist before it is shared, and its content need not be a real PNG here.
  writeFile(data_ / "screenShot.png", "picture");
  host_->context().share->share("message", "https://store.example/?id=x", data_ / "screenShot.png");
  Json open = ask(R"({"cmd":"shares"})");
  ASSERT_EQ(open["shares"].size(), 1u);
  const Json& item = open["shares"][0];
  EXPECT_EQ(item["number"], 1);
  EXPECT_EQ(item["text"], "message");
  EXPECT_EQ(item["link"], "https://store.example/?id=x");
  // The image path points into the share's own numbered folder, not at the file that was handed
  // in.
  EXPECT_EQ(item["image"], (data_ / "shares/0001/screenShot.png").string());
  EXPECT_EQ(item["folder"], (data_ / "shares/0001").string());
  EXPECT_EQ(item["outcome"], "open");
  EXPECT_EQ(open["open"], 1);

  // The player closes the sheet through the overlay, as the driver clicks anything else.
  Json click = ask(R"({"cmd":"click","path":"ShareOverlay/ShareBackdrop/SharePanel/ShareClose"})");
  EXPECT_EQ(click["clicked"], "ShareOverlay/ShareBackdrop/SharePanel/ShareClose") << click.dump();
  Json closed = ask(R"({"cmd":"shares"})");
  // Closing keeps the share in the list and changes only its outcome, while "open" goes back to
  // null.
  EXPECT_EQ(closed["shares"][0]["outcome"], "cancelled");
  EXPECT_EQ(closed["open"], nullptr);
}

}  // namespace
}  // namespace engine::testing
