/*
 * Keeps notification channels and scheduled notifications in SQLite tables, with a copy in memory
 * that the queries and the per-frame check read. open() creates the tables and loads both lists;
 * from then on a registration, a new schedule or a removal goes to the file first and reaches
 * memory only once committed. update() works the other way round: it marks a due notification
 * shown in memory, hands it to the presenter if there is one, then records the result in the file.
 * Fire times are compared as text, so they must all have the one fixed-width form that schedule()
 * enforces.
 */
#include "engine/platform/notification_service.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/platform/sqlite_helpers.h"

namespace engine {

namespace {
using sqlite::exec;
using sqlite::Statement;
using sqlite::Transaction;

// Runs at every open, so each statement must do nothing when its table exists. AUTOINCREMENT keeps
// the ids of deleted rows from being given out again, which a plain INTEGER PRIMARY KEY would
// allow.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_channels("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL,"
    " importance TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, body TEXT NOT NULL,"
    " badge INTEGER NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL,"
    " fire_at TEXT NOT NULL, channel TEXT NOT NULL, shown INTEGER NOT NULL,"
    " presented_id INTEGER NOT NULL);";

// The shape a fire time must have: 'd' stands for any digit, every other character for itself. It
// has to agree with kTimePattern and with the format in timeFromNow().
constexpr std::string_view kTimeShape = "dddd-dd-ddTdd:dd:dd";
constexpr std::string_view kTimePattern = "yyyy-MM-ddTHH:mm:ss";

// Checks the form, not the calendar: "2026-12-24T9:00:00" fails with 18 characters instead of 19,
// while a month of 13 would pass. The fixed width is what lets update() compare times as text.
bool isFireTime(std::string_view text) {
  if (text.size() != kTimeShape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kTimeShape[i] == 'd' ? !digit : text[i] != kTimeShape[i]) return false;
  }
  return true;
}

// The inverse of importanceName() for names read from the file; any unknown name counts as High.
NotificationImportance importanceOf(std::string_view name) {
  if (name == "low") return NotificationImportance::Low;
  if (name == "default") return NotificationImportance::Default;
  return NotificationImportance::High;
}

void logRefused(const std::filesystem::path& file, std::string_view what, std::string_view why) {
  log().error("notifications " + file.string() + ": " + std::string(what) + " was not stored (" +
              std::string(why) + ")");
}

// A log line keeps to one line.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// These names are stored in the channel table, so changing one also needs importanceOf() to keep
// reading the old one.
std::string_view importanceName(NotificationImportance importance) {
  switch (importance) {
    case NotificationImportance::Low:
      return "low";
    case NotificationImportance::Default:
      return "default";
    case NotificationImportance::High:
      break;
  }
  return "high";
}

std::unique_ptr<NotificationService> NotificationService::open(const std::filesystem::path& file,
                                                               const LocalClock& clock,
                                                               std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *error = "notifications " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    // SQLite can hand out a handle even when opening fails. It is closed here, after its message
    // has been read; closing a null handle does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // The preferences store holds the same file open; a short wait outlasts its writes.
  sqlite3_busy_timeout(db, 2000);
  // From here the service owns `db`, so the failure return below closes it through the destructor.
  std::unique_ptr<NotificationService> service(new NotificationService(db, file, clock));
  std::string why;
  // A full sync, without the preferences' folder sync after the journal is deleted: what a power
  // cut can roll back here is the last change to the reminder (re-armed, cleared, marked shown),
  // and the map arms the reminder afresh every time it opens.
  if (!exec(db, "PRAGMA synchronous=FULL", &why) || !exec(db, kSchema, &why) ||
      !service->load(&why)) {
    *error = "notifications " + file.string() + ": " + why;
    return nullptr;
  }
  return service;
}

NotificationService::NotificationService(sqlite3* db, std::filesystem::path file,
                                         const LocalClock& clock)
    : db_(db), file_(std::move(file)), clock_(clock) {}

NotificationService::~NotificationService() { sqlite3_close(db_); }

// Fills both lists from the file. A read error part way leaves them incomplete, which is harmless
// because open() then discards the service.
bool NotificationService::load(std::string* error) {
  Statement channels(db_, "SELECT id, name, description, importance FROM notification_channels");
  int rc;
  while ((rc = channels.step()) == SQLITE_ROW)
    channels_.push_back({channels.columnText(0), channels.columnText(1), channels.columnText(2),
                         importanceOf(channels.columnText(3))});
  if (rc != SQLITE_DONE) {
    *error = channels.error();
    return false;
  }
  // Ordering by id restores the order of scheduling, on which update() relies to break ties
  // between equal fire times.
  Statement rows(db_,
                 "SELECT id, title, body, badge, small_icon, large_icon, fire_at, channel, shown,"
                 " presented_id FROM notifications ORDER BY id");
  while ((rc = rows.step()) == SQLITE_ROW) {
    Notification n;
    n.id = rows.columnNumber(0);
    n.title = rows.columnText(1);
    n.text = rows.columnText(2);
    n.badge = static_cast<int>(rows.columnNumber(3));
    n.smallIcon = rows.columnText(4);
    n.largeIcon = rows.columnText(5);
    n.fireAt = rows.columnText(6);
    n.channel = rows.columnText(7);
    n.shown = rows.columnNumber(8) != 0;
    n.presentedId = static_cast<uint32_t>(rows.columnNumber(9));
    notifications_.push_back(std::move(n));
  }
  if (rc != SQLITE_DONE) {
    *error = rows.error();
    return false;
  }
  return true;
}

void NotificationService::setPresenter(std::unique_ptr<NotificationPresenter> presenter) {
  presenter_ = std::move(presenter);
}

bool NotificationService::registerChannel(const NotificationChannel& channel) {
  Transaction tx(db_);
  Statement put(db_,
                "INSERT OR REPLACE INTO notification_channels(id, name, description, importance)"
                " VALUES(?, ?, ?, ?)");
  put.text(1, channel.id)
      .text(2, channel.name)
      .text(3, channel.description)
      .text(4, importanceName(channel.importance));
  // Stops at the first step that fails, so memory below is touched only after a successful commit.
  // The transaction's own error is logged if it has one, else the statement's.
  if (!tx.ok() || !put.run() || !tx.commit()) {
    logRefused(file_, "channel " + channel.id, tx.error().empty() ? put.error() : tx.error());
    return false;
  }
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  auto it = std::find_if(channels_.begin(), channels_.end(), same);
  if (it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
  return true;
}

bool NotificationService::cancelAllScheduled() {
  Transaction tx(db_);
  Statement drop(db_, "DELETE FROM notifications WHERE shown = 0");
  if (!tx.ok() || !drop.run() || !tx.commit()) {
    logRefused(file_, "cancelling the schedule", tx.error().empty() ? drop.error() : tx.error());
    return false;
  }
  std::erase_if(notifications_, [](const Notification& n) { return !n.shown; });
  return true;
}

bool NotificationService::removeAllShown() {
  Transaction tx(db_);
  Statement drop(db_, "DELETE FROM notifications WHERE shown = 1");
  if (!tx.ok() || !drop.run() || !tx.commit()) {
    logRefused(file_, "removing the shown", tx.error().empty() ? drop.error() : tx.error());
    return false;
  }
  // Withdrawn only after the commit, so a refused removal leaves them on screen, and before the
  // erase, which discards the ids. An id of 0 means the presenter never showed it.
  for (const Notification& n : notifications_)
    if (n.shown && n.presentedId && presenter_) presenter_->withdraw(n.presentedId);
  std::erase_if(notifications_, [](const Notification& n) { return n.shown; });
  return true;
}

int64_t NotificationService::schedule(Notification n) {
  if (!isFireTime(n.fireAt)) {
    log().error("notifications: \"" + n.fireAt + "\" is not a fire time like 2026-12-24T10:00:00");
    return 0;
  }
  auto known = [&](const NotificationChannel& c) { return c.id == n.channel; };
  // An unregistered channel only earns a warning; the notification is still scheduled.
  if (std::none_of(channels_.begin(), channels_.end(), known))
    log().warning("notifications: channel " + n.channel + " is not registered");
  // The caller's values are overridden to match the two zeros in the INSERT, so memory and file
  // start out alike.
  n.shown = false;
  n.presentedId = 0;
  Transaction tx(db_);
  Statement put(db_,
                "INSERT INTO notifications(title, body, badge, small_icon, large_icon, fire_at,"
                " channel, shown, presented_id) VALUES(?, ?, ?, ?, ?, ?, ?, 0, 0)");
  put.text(1, n.title)
      .text(2, n.text)
      .number(3, n.badge)
      .text(4, n.smallIcon)
      .text(5, n.largeIcon)
      .text(6, n.fireAt)
      .text(7, n.channel);
  if (!tx.ok() || !put.run()) {
    logRefused(file_, "notification " + oneLine(n.title),
               tx.error().empty() ? put.error() : tx.error());
    return 0;
  }
  // The row id of the insert just made on this connection. It is answered to the caller only if
  // the commit below succeeds.
  n.id = sqlite3_last_insert_rowid(db_);
  if (!tx.commit()) {
    logRefused(file_, "notification " + oneLine(n.title), tx.error());
    return 0;
  }
  notifications_.push_back(n);
  log().info("notification scheduled >- " + oneLine(n.title) + " at " + n.fireAt + " on " +
             n.channel);
  return n.id;
}

// For example, 3600 seconds from 2026-12-24T23:30:00 gives 2026-12-25T00:30:00. The result has the
// form schedule() accepts.
std::string NotificationService::timeFromNow(int64_t seconds) const {
  // Wall-clock arithmetic on the local time, read as if it were UTC so that no time zone rule
  // of this machine moves it.
  std::tm now = clock_.now();
  std::time_t at = timegm(&now) + static_cast<std::time_t>(seconds);
  std::tm fire{};
  gmtime_r(&at, &fire);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fire);
  return text;
}

size_t NotificationService::update() {
  std::string now;
  // Points into `notifications_`, so nothing may add to or erase from that list until the loop
  // below ends, a presenter's show() included.
  std::vector<Notification*> due;
  for (Notification& n : notifications_) {
    if (n.shown) continue;
    // The clock is read only once something pending turns up, and then just once, so the whole
    // pass compares against the same moment.
    if (now.empty()) now = clock_.format(kTimePattern);
    // A time equal to now is due, and so is one long past: what came due while the program was not
    // running is shown at the first update().
    if (n.fireAt <= now) due.push_back(&n);
  }
  // The fire times are zero-padded, so text order is time order.
  std::stable_sort(due.begin(), due.end(), [](const Notification* a, const Notification* b) {
    return a->fireAt < b->fireAt;
  });
  for (Notification* n : due) {
    n->shown = true;
    log().info("notification shown >- " + oneLine(n->title) + ": " + oneLine(n->text) + " (due " +
               n->fireAt + ", channel " + n->channel + ")");
    // The id is stored with the row below, so removeAllShown() can withdraw the notification even
    // after a restart. It stays 0 without a presenter.
    if (presenter_) n->presentedId = presenter_->show(*n);
    // Kept as shown even when the file refuses it, so it is not shown again every frame.
    Statement mark(db_, "UPDATE notifications SET shown = 1, presented_id = ? WHERE id = ?");
    mark.number(1, n->presentedId).number(2, n->id);
    if (!mark.run()) logRefused(file_, "notification " + std::to_string(n->id), mark.error());
  }
  // Counts everything that came due, including what the presenter could not show or the file
  // refused to record.
  return due.size();
}

// Answers copies, which stay valid when a later schedule(), update() or removal changes the list.
std::vector<Notification> NotificationService::pending() const {
  std::vector<Notification> out;
  for (const Notification& n : notifications_)
    if (!n.shown) out.push_back(n);
  return out;
}

std::vector<Notification> NotificationService::shown() const {
  std::vector<Notification> out;
  for (const Notification& n : notifications_)
    if (n.shown) out.push_back(n);
  return out;
}

}  // namespace engine
