#pragma once
#include <string>

#include "engine/core/component.h"

// The daily reminder, through the device's local notifications. The map calls the statics each
// time it starts: AllClear, RegisterChannel("channelId", "marrowfen", "marrowfen"), then
// AddSchedule(Msg("TTL"), Msg("TTLSUB"), 1, 86400, "channelId"), so exactly one reminder is
// pending, a day after the latest visit, and one already shown is taken away.
class _Notifications : public engine::Behaviour {
 public:
  ENGINE_TYPE(_Notifications)

  static constexpr const char* kSmallIcon = "icon_small";
  static constexpr const char* kLargeIcon = "icon_large";

  // Registers (or re-registers) the channel with high importance.
  static void RegisterChannel(const std::string& cannelId, const std::string& title,
                              const std::string& description);
  // Cancels every scheduled notification, then removes every one already shown.
  static void AllClear();
  // One notification `elapsedTime` seconds from now (by SetAndroidNotification).
  static void AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                          int elapsedTime, const std::string& cannelId);
  static void SetAndroidNotification(const std::string& title, const std::string& message,
                                     int badgeCount, int elapsedTime, const std::string& cannelId);

  template <class B>
  static void Bind(B& b) {
    b.staticMethod("RegisterChannel", &_Notifications::RegisterChannel)
        .staticMethod("AllClear", &_Notifications::AllClear)
        .staticMethod("AddSchedule", &_Notifications::AddSchedule)
        .staticMethod("SetAndroidNotification", &_Notifications::SetAndroidNotification);
  }
};
