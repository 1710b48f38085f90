#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/notification_service.h"

struct DBusConnection;

namespace engine {

class Environment;

// Due notifications as desktop notifications, through the notification daemon of the session
// bus (org.freedesktop.Notifications: Notify and CloseNotification). The bus is the one the
// environment names (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus); none is ever started.
class DesktopNotifier : public NotificationPresenter {
 public:
  static constexpr int kReplyTimeoutMs = 1000;

  // None, with `why` telling, when there is no session bus to reach.
  // `appName` is the sender the daemon shows.
  static std::unique_ptr<DesktopNotifier> connect(const Environment& env, std::string appName,
                                                  std::string* why);
  static std::unique_ptr<DesktopNotifier> connectTo(const std::string& address, std::string appName,
                                                    std::string* why);
  ~DesktopNotifier() override;

  // Answers the daemon's id, 0 when it did not answer (the reason is logged once).
  uint32_t show(const Notification& notification) override;
  void withdraw(uint32_t presentedId) override;

 private:
  DesktopNotifier(DBusConnection* connection, std::string appName)
      : connection_(connection), appName_(std::move(appName)) {}

  DBusConnection* connection_;
  std::string appName_;
  bool complained_ = false;
};

}  // namespace engine
