/*
 * Checks how notifications are scheduled, shown, cancelled and kept in a database file, with a
 * clock that moves only when a test moves it. The fixture opens services on one file in a
 * temporary folder, so closing a service and opening another stands for a restart. update() is
 * what makes due notifications appear: it passes them to the presenter and moves them from
 * pending() to shown(). A recording presenter takes the place of the desktop and notes what it was
 * told.
 */
#include "engine/platform/notification_service.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/local_clock.h"
#include "engine/platform/prefs_store.h"
#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

// Writes down what it was asked to show and to take away.
class RecordingPresenter : public NotificationPresenter {
 public:
  // Kept outside the presenter, which the service owns once it is set. The test reads the record
  // through its own variable, which must outlive the service.
  struct Record {
    std::vector<std::string> shown;  // titles, in order
    std::vector<uint32_t> withdrawn;
  };
  explicit RecordingPresenter(Record& record) : record_(record) {}
  uint32_t show(const Notification& n) override {
    record_.shown.push_back(n.title);
    // Hands out 100, 101 and so on, numbers that are easy to recognise when the service passes
    // them back to withdraw().
    return next_++;
  }
  void withdraw(uint32_t id) override { record_.withdrawn.push_back(id); }

 private:
  Record& record_;
  uint32_t next_ = 100;
};

class NotificationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(clock_.set("2026-12-24T10:00:00")); }

  std::unique_ptr<NotificationService> open() {
    std::string error;
    auto service = NotificationService::open(file(), clock_, &error);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void. A failed open therefore returns null.
    EXPECT_TRUE(service) << error;
    return service;
  }
  std::filesystem::path file() const { return dir_ / PrefsStore::kFileName; }

  Notification reminder(const std::string& title, int64_t inSeconds, NotificationService& s) {
    Notification n;
    n.title = title;
    n.text = title + " text";
    n.badge = 1;
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    // Counted from the clock at the moment of the call, so a reminder made after clock_.advance()
    // is due that much later.
    n.fireAt = s.timeFromNow(inSeconds);
    n.channel = "channelId";
    return n;
  }

  static std::vector<std::string> titles(const std::vector<Notification>& list) {
    std::vector<std::string> out;
    for (const auto& n : list) out.push_back(n.title);
    return out;
  }

  testing::TempDir dir_;
  testing::LogCapture log_;
  // The services work from this very clock, so advancing it moves their time as well.
  LocalClock clock_;
};

TEST_F(NotificationServiceTest, DueNotificationsAreShownOnceInTimeOrderAndLogged) {
  auto service = open();
  RecordingPresenter::Record record;
  service->setPresenter(std::make_unique<RecordingPresenter>(record));
  service->registerChannel({"channelId", "marrowfen", "marrowfen"});
  // Scheduled out of order on purpose: late comes before early, so the order in which they are
  // shown must come from the fire times.
  ASSERT_NE(service->schedule(reminder("late", 120, *service)), 0);
  ASSERT_NE(service->schedule(reminder("early", 60, *service)), 0);
  ASSERT_NE(service->schedule(reminder("tomorrow", 86400, *service)), 0);

  EXPECT_EQ(service->update(), 0u);
  clock_.advance(59);
  EXPECT_EQ(service->update(), 0u);
  // 59 + 61 = 120 seconds, exactly the fire time of late, so a notification counts as due in its
  // very second and not only after it.
  clock_.advance(61);  // both early (60 s) and late (120 s) are due now
  EXPECT_EQ(service->update(), 2u);
  EXPECT_EQ(service->update(), 0u);
  EXPECT_EQ(record.shown, (std::vector<std::string>{"early", "late"}));
  // The list of shown ones runs newest first, the reverse of the order in which the presenter got
  // them.
  EXPECT_EQ(titles(service->shown()), (std::vector<std::string>{"late", "early"}));
  EXPECT_EQ(titles(service->pending()), (std::vector<std::string>{"tomorrow"}));
  EXPECT_TRUE(log_.contains("notification shown >- early: early text (due 2026-12-24T10:01:00"))
      << log_.all();
}

TEST_F(NotificationServiceTest, ChannelsAndTheScheduleSurviveARestart) {
  {
    auto service = open();
    service->registerChannel({"channelId", "old name", "old", NotificationImportance::Low});
    // The same id again replaces the entry and keeps its place. No importance is given here, and
    // the channel ends up High, not with the Low from before.
    service->registerChannel({"channelId", "marrowfen", "marrowfen"});
    service->registerChannel({"other", "o", "o", NotificationImportance::Default});
    service->schedule(reminder("shown", 10, *service));
    service->schedule(reminder("waiting", 3600, *service));
    clock_.advance(10);
    service->update();
  }
  auto again = open();
  ASSERT_EQ(again->channels().size(), 2u);
  EXPECT_EQ(again->channels()[0].name, "marrowfen");
  EXPECT_EQ(again->channels()[0].importance, NotificationImportance::High);
  EXPECT_EQ(again->channels()[1].importance, NotificationImportance::Default);
  ASSERT_EQ(titles(again->pending()), (std::vector<std::string>{"waiting"}));
  const Notification waiting = again->pending()[0];
  // Fixed when it was scheduled: 10:00:00 plus 3600 seconds. The 10 seconds that passed before the
  // restart do not shift it.
  EXPECT_EQ(waiting.fireAt, "2026-12-24T11:00:00");
  EXPECT_EQ(waiting.badge, 1);
  EXPECT_EQ(waiting.smallIcon, "icon_small");
  EXPECT_EQ(waiting.largeIcon, "icon_large");
  EXPECT_EQ(waiting.channel, "channelId");
  EXPECT_EQ(titles(again->shown()), (std::vector<std::string>{"shown"}));
  // Ids are not handed out twice, even across a restart.
  int64_t before = again->pending()[0].id;
  EXPECT_GT(again->schedule(reminder("new", 5, *again)), before);
}

TEST_F(NotificationServiceTest, CancellingAndRemovingTakeTheirOwnHalfAndStayDone) {
  RecordingPresenter::Record record;
  {
    auto service = open();
    service->setPresenter(std::make_unique<RecordingPresenter>(record));
    service->schedule(reminder("shown", 1, *service));
    service->schedule(reminder("pending", 100, *service));
    clock_.advance(1);
    service->update();

    // Cancelling touches only what is still waiting, so the presenter is not asked to withdraw
    // anything.
    ASSERT_TRUE(service->cancelAllScheduled());
    EXPECT_TRUE(service->pending().empty());
    EXPECT_EQ(titles(service->shown()), (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(record.withdrawn.empty());

    service->schedule(reminder("pending again", 100, *service));
    ASSERT_TRUE(service->removeAllShown());
    EXPECT_TRUE(service->shown().empty());
    // 100 is the id the presenter returned for the one notification it showed, so the service has
    // kept that number along with the entry.
    EXPECT_EQ(record.withdrawn, (std::vector<uint32_t>{100}));
    EXPECT_EQ(titles(service->pending()), (std::vector<std::string>{"pending again"}));
  }
  auto again = open();
  EXPECT_TRUE(again->shown().empty());
  EXPECT_EQ(titles(again->pending()), (std::vector<std::string>{"pending again"}));
}

// The tables live in the preferences file beside the store's own table; neither disturbs the
// other, whichever opens first.
TEST_F(NotificationServiceTest, SharesThePreferencesFileWithTheStore) {
  std::string error;
  auto prefs = PrefsStore::open(file(), &error);
  ASSERT_TRUE(prefs) << error;
  auto service = open();
  // The writes of the two alternate while both have the file open, so neither may keep it locked
  // between calls.
  ASSERT_TRUE(prefs->setString("dDataBeetle", "saved"));
  ASSERT_NE(service->schedule(reminder("kept", 60, *service)), 0);
  ASSERT_TRUE(prefs->setInt("_AudioStatusKey", 1));
  service.reset();
  prefs.reset();

  auto prefsAgain = PrefsStore::open(file(), &error);
  ASSERT_TRUE(prefsAgain) << error;
  EXPECT_EQ(prefsAgain->getString("dDataBeetle"), "saved");
  EXPECT_EQ(prefsAgain->getInt("_AudioStatusKey"), 1);
  // Two entries, the two set above: the notification tables do not show up as preferences.
  EXPECT_EQ(prefsAgain->entries().size(), 2u);
  EXPECT_EQ(titles(open()->pending()), (std::vector<std::string>{"kept"}));
}

// The cases cross a day, a year and a leap day. On the summer-time night 01:30 plus 3600 seconds
// gives 02:30, a time that clocks in Central Europe skip, so no time zone enters the sum.
TEST_F(NotificationServiceTest, FireTimesAreWallClockArithmeticAcrossEveryBoundary) {
  struct Case {
    const char* now;
    int64_t seconds;
    const char* fireAt;
  };
  const Case cases[] = {
      {"2026-12-24T10:00:00", 86400, "2026-12-25T10:00:00"},
      {"2026-12-31T23:30:00", 86400, "2027-01-01T23:30:00"},
      {"2028-02-28T12:00:00", 86400, "2028-02-29T12:00:00"},
      {"2026-03-29T01:30:00", 3600, "2026-03-29T02:30:00"},  // a summer-time night in Europe
      {"2026-12-24T10:00:00", 0, "2026-12-24T10:00:00"},
  };
  auto service = open();
  for (const auto& c : cases) {
    // The clock is set after the service was opened, so timeFromNow() has to read it anew on each
    // call.
    ASSERT_TRUE(clock_.set(c.now)) << c.now;
    EXPECT_EQ(service->timeFromNow(c.seconds), c.fireAt) << c.now << " + " << c.seconds;
  }
}

TEST_F(NotificationServiceTest, AFireTimeOfAnotherShapeIsRefused) {
  auto service = open();
  // Empty, a space in place of the T, no separators, and a letter where the last digit belongs. An
  // id of 0 means refused.
  for (const char* bad : {"", "2026-12-24 10:00:00", "20261224100000", "2026-12-24T10:00:0x"}) {
    Notification n;
    n.title = "bad";
    n.fireAt = bad;
    EXPECT_EQ(service->schedule(n), 0) << bad;
  }
  EXPECT_TRUE(service->pending().empty());
  // A second service reads the file itself, so this shows that nothing was written, not merely
  // that the first one's list is empty.
  EXPECT_TRUE(open()->pending().empty());
}

TEST_F(NotificationServiceTest, AFileThatIsNotADatabaseIsReportedAndLeftAlone) {
  testing::writeFile(file(), "not a database at all, just some text that is long enough");
  std::string error;
  EXPECT_FALSE(NotificationService::open(file(), clock_, &error));
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  // Opening must not overwrite or repair a file it cannot use, so the text has to be there
  // unchanged.
  EXPECT_EQ(testing::readFile(file()), "not a database at all, just some text that is long enough");
}

}  // namespace
}  // namespace engine
