/*
 * Hands channel registration, clearing and scheduling to the engine's notification service. It
 * keeps no state: each operation looks the service up through service(), and without one it logs a
 * warning and does nothing more. AddSchedule goes through SetAndroidNotification, so its warning
 * carries that name.
 */
#include "game/services/_Notifications.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/notification_service.h"

namespace {
// The engine's notification service; none (and a line in the log saying so) in an engine built
// without one.
engine::NotificationService* service(engine::Context& c, const char* operation) {
  if (!c.notifications)
    engine::log().warning(std::string("_Notifications.") + operation +
                          ": this engine has no notification service");
  return c.notifications;
}
}  // namespace

void _Notifications::RegisterChannel(const std::string& cannelId, const std::string& title,
                                     const std::string& description) {
  if (auto* s = service(services(), "RegisterChannel"))
    s->registerChannel({cannelId, title, description, engine::NotificationImportance::High});
}

void _Notifications::AllClear() {
  if (auto* s = service(services(), "AllClear")) {
    // Pending and shown notifications are cleared separately: cancelling the schedule alone would
    // leave a delivered one on display.
    s->cancelAllScheduled();
    s->removeAllShown();
  }
}

void _Notifications::AddSchedule(const std::string& title, const std::string& message,
                                 int badgeCount, int elapsedTime, const std::string& cannelId) {
  SetAndroidNotification(title, message, badgeCount, elapsedTime, cannelId);
}

void _Notifications::SetAndroidNotification(const std::string& title, const std::string& message,
                                            int badgeCount, int elapsedTime,
                                            const std::string& cannelId) {
  auto* s = service(services(), "SetAndroidNotification");
  if (!s) return;
  engine::Notification n;
  n.title = title;
  n.text = message;
  n.badge = badgeCount;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  // The delay counts from this call: 86400 seconds fires one day from now.
  n.fireAt = s->timeFromNow(elapsedTime);
  // This should be an id given to RegisterChannel, since Android takes a notification's importance
  // from its channel.
  n.channel = cannelId;
  s->schedule(std::move(n));
}
