#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

class LocalClock;

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::High;
};

struct Notification {
  int64_t id = 0;  // given by schedule(); never reused
  std::string title;
  std::string text;
  int badge = 0;
  std::string smallIcon;
  std::string largeIcon;
  std::string fireAt;  // local time, "yyyy-MM-ddTHH:mm:ss"
  std::string channel;
  bool shown = false;
  uint32_t presentedId = 0;  // the presenter's id of the shown notification; 0 when none
};

// Shows a due notification outside the game (a desktop notification) and takes it away again.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  // Answers the presenter's id for what it showed, 0 when it could not show it.
  virtual uint32_t show(const Notification& notification) = 0;
  virtual void withdraw(uint32_t presentedId) = 0;
};

// The device's local notifications: channels, and notifications scheduled at a local time,
// pending until they are due and shown after. Everything is kept in two tables of the
// preferences database (notification_channels, notifications), each change one synced
// transaction, so the schedule survives a restart; a change that cannot be stored leaves both
// the file and this object as they were. update(), called once a frame, shows what has come due:
// it is logged ("notification shown >- ...") and handed to the presenter when there is one.
class NotificationService {
 public:
  // Opens the tables in `file` (created when absent); none, with `error` saying why, when the
  // file cannot be used.
  static std::unique_ptr<NotificationService> open(const std::filesystem::path& file,
                                                   const LocalClock& clock, std::string* error);
  ~NotificationService();
  NotificationService(const NotificationService&) = delete;
  NotificationService& operator=(const NotificationService&) = delete;

  void setPresenter(std::unique_ptr<NotificationPresenter> presenter);
  bool hasPresenter() const { return presenter_ != nullptr; }

  // Registers the channel, replacing one of the same id.
  bool registerChannel(const NotificationChannel& channel);
  // Drops every pending notification.
  bool cancelAllScheduled();
  // Takes every shown notification away (from the presenter too) and forgets it.
  bool removeAllShown();
  // Schedules `notification` at its fireAt; answers its new id, 0 when it was refused (a fire
  // time not of the form above) or could not be stored.
  int64_t schedule(Notification notification);
  // The local time `seconds` from now on the engine's clock, written as fire times are.
  std::string timeFromNow(int64_t seconds) const;

  // Shows every pending notification whose time has come, earliest first; answers how many.
  size_t update();

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  std::vector<Notification> pending() const;
  std::vector<Notification> shown() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  NotificationService(sqlite3* db, std::filesystem::path file, const LocalClock& clock);
  bool load(std::string* error);

  sqlite3* db_;
  std::filesystem::path file_;
  const LocalClock& clock_;
  std::unique_ptr<NotificationPresenter> presenter_;
  std::vector<NotificationChannel> channels_;
  std::vector<Notification> notifications_;  // pending and shown, in the order scheduled
};

std::string_view importanceName(NotificationImportance importance);

}  // namespace engine
