// The daily reminder as the map arms it at every start.
#include <gtest/gtest.h>

#include "engine/core/local_clock.h"
#include "engine/platform/app_info.h"
#include "engine/platform/notification_service.h"
#include "game/services/_Notifications.h"
#include "tests/game/services/services_fixture.h"

namespace servicetest {
namespace {

// The fixture starts a host with the notification component and repeats the calls the map makes
// when it opens: clear, register the channel, schedule. The tests move the host's clock by hand
// and run a frame to let due reminders appear, then read the service's pending and shown lists.
// Starting the host again stands for a restart of the game, so what is still pending afterwards
// must have been kept outside the running host.
class NotificationsTest : public ServiceHostTest {
 protected:
  void SetUp() override {
    ServiceHostTest::SetUp();
    begin();
  }
  // Kept apart from SetUp so that a test can call it a second time to restart the game.
  void begin() {
    start([](engine::Registry& r) { r.add<_Notifications>(); });
    ASSERT_NE(host_->context().notifications, nullptr);
  }
  // Moves the clock only; a reminder that has come due is shown by the next runFrame().
  void at(const char* local) { ASSERT_TRUE(host_->clock().set(local)) << local; }
  // What the map does when it starts.
  static void openMap() {
    // Clearing comes first: it drops the reminder of the last visit, which would otherwise stay
    // beside the new one, and takes away one already shown.
    _Notifications::AllClear();
    _Notifications::RegisterChannel("channelId", "marrowfen", "marrowfen");
    // 86400 seconds are 24 hours, counted from the clock at this call, and the 1 before it arrives
    // as the badge. The texts are looked up here, so the reminder keeps the language of this
    // visit.
    _Notifications::AddSchedule(Base::Msg("TTL", ""), Base::Msg("TTLSUB", ""), 1, 86400,
                                "channelId");
  }
  // Asks the host on each call, so a test does not hold on to a service from before a restart.
  engine::NotificationService& notifications() { return *host_->context().notifications; }
};

TEST_F(NotificationsTest, OpeningTheMapTwiceWithinADayLeavesOneReminderADayAfterTheSecondVisit) {
  at("2026-12-24T10:00:00");
  openMap();
  at("2026-12-24T17:45:30");
  openMap();
  host_->runFrame();

  auto pending = notifications().pending();
  ASSERT_EQ(pending.size(), 1u);
  const engine::Notification reminder = pending[0];
  // Counted from the second visit at 17:45:30. The first visit's reminder, due at 10:00:00 that
  // day, is gone.
  EXPECT_EQ(reminder.fireAt, "2026-12-25T17:45:30");
  EXPECT_EQ(reminder.title, "Marrowfen");
  EXPECT_EQ(reminder.text, "Today's nuts have arrived.\nCome and see your insects!");
  EXPECT_EQ(reminder.badge, 1);
  EXPECT_EQ(reminder.smallIcon, "icon_small");
  EXPECT_EQ(reminder.largeIcon, "icon_large");
  EXPECT_EQ(reminder.channel, "channelId");
  ASSERT_EQ(notifications().channels().size(), 1u);
  const engine::NotificationChannel channel = notifications().channels()[0];
  EXPECT_EQ(channel.id, "channelId");
  EXPECT_EQ(channel.name, "marrowfen");
  EXPECT_EQ(channel.description, "marrowfen");
  EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
  EXPECT_TRUE(notifications().shown().empty());
}

TEST_F(NotificationsTest, AReminderShownMeanwhileIsTakenAwayWhenTheMapOpens) {
  at("2026-12-24T10:00:00");
  openMap();
  at("2026-12-25T09:59:59");
  host_->runFrame();
  EXPECT_TRUE(notifications().shown().empty()) << "shown a second early";
  at("2026-12-25T10:00:00");
  host_->runFrame();
  ASSERT_EQ(notifications().shown().size(), 1u);
  // A shown reminder leaves the pending list and does not repeat by itself; only the next visit
  // arms another.
  EXPECT_TRUE(notifications().pending().empty());
  EXPECT_EQ(logged("notification shown >- Marrowfen: Today's nuts have arrived."), 1);

  at("2026-12-25T20:00:00");
  openMap();
  EXPECT_TRUE(notifications().shown().empty());
  ASSERT_EQ(notifications().pending().size(), 1u);
  EXPECT_EQ(notifications().pending()[0].fireAt, "2026-12-26T20:00:00");
}

TEST_F(NotificationsTest, TheReminderSurvivesARestart) {
  at("2026-12-24T10:00:00");
  openMap();
  begin();  // the player closes the game and starts it again
  auto pending = notifications().pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireAt, "2026-12-25T10:00:00");
  EXPECT_EQ(pending[0].title, "Marrowfen");
  // The channel also lasts over the restart, although openMap() was not called again.
  ASSERT_EQ(notifications().channels().size(), 1u);
  // And it still comes due in the new run.
  at("2026-12-25T10:00:00");
  host_->runFrame();
  EXPECT_EQ(notifications().shown().size(), 1u);
}

// Both languages of the message table carry the reminder's title and text.
TEST_F(NotificationsTest, TheReminderSpeaksThePlayersLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* textStart;
  } cases[] = {
      {"English", "Marrowfen", "Today's nuts have arrived."},
      {"Japanese", "マローフェン", "今日の木の実がとどいているよ。"},
  };
  for (const auto& c : cases) {
    // Drops the message table kept in Base's statics, so the next lookup reads the language set
    // below. The second pass would otherwise still find the English texts.
    Base::ResetStatics();
    host_->context().app->setLanguage(c.language);
    at("2026-12-24T10:00:00");
    openMap();
    auto pending = notifications().pending();
    ASSERT_EQ(pending.size(), 1u) << c.language;
    EXPECT_EQ(pending[0].title, c.title) << c.language;
    // rfind with position 0 can match only at the start, so this checks the beginning of the text.
    EXPECT_EQ(pending[0].text.rfind(c.textStart, 0), 0u) << c.language << ": " << pending[0].text;
  }
}

}  // namespace
}  // namespace servicetest
