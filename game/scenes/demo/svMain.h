#pragma once
#include <string>

#include "game/framework/Base.h"

class ShareController;
class VorlBannerControl;

// The controller of the "services" scene, a developer's page for trying the outside services by
// hand: each button does what the game's own scenes do with a service, and each section's status
// line says what came of it, read back from the controllers and the engine's services rather than
// from what the button meant to do.
//
// Advertising goes through the live holders that _MobileAdsInitialize (on this scene's
// MainControl) places; sharing through a "Social" made from the template as the battle and the
// map make theirs; the reminder repeats the map's start-up sequence; the reports go to the
// settings' report host, and the promotion banner downloads its list from the banner hosts.
class svMain : public Base {
 public:
  ENGINE_TYPE(svMain)
  void Start2() override;
  void Update2() override;

  // Advertising.
  void BannerClick();
  void InterstitialClick();
  void RewardedClick();
  void AppOpenClick();
  // Sharing.
  void CaptureClick();
  void ShareClick();
  // The daily reminder.
  void ScheduleClick();
  // The reports to the maker's server.
  void ReportClick();
  void ScoreClick();

  int grants = 0;           // rewards granted while this scene was up
  std::string lastAd;       // what the last advertising button did
  std::string capturePath;  // the picture the last capture wrote; empty when none was written
  int captures = 0;         // capture button presses
  int shares = 0;           // shares started (the share callback's count)
  int reminders = 0;        // schedule button presses
  // Each report: sent, then answered with its reply text.
  bool reportSent = false, reportAnswered = false;
  std::string reportReply;
  bool scoreSent = false, scoreAnswered = false;
  std::string scoreReply;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("grants", &svMain::grants)
        .field("lastAd", &svMain::lastAd)
        .field("capturePath", &svMain::capturePath)
        .field("captures", &svMain::captures)
        .field("shares", &svMain::shares)
        .field("reminders", &svMain::reminders)
        .field("reportSent", &svMain::reportSent)
        .field("reportAnswered", &svMain::reportAnswered)
        .field("reportReply", &svMain::reportReply)
        .field("scoreSent", &svMain::scoreSent)
        .field("scoreAnswered", &svMain::scoreAnswered)
        .field("scoreReply", &svMain::scoreReply)
        .method("BannerClick", &svMain::BannerClick)
        .method("InterstitialClick", &svMain::InterstitialClick)
        .method("RewardedClick", &svMain::RewardedClick)
        .method("AppOpenClick", &svMain::AppOpenClick)
        .method("CaptureClick", &svMain::CaptureClick)
        .method("ShareClick", &svMain::ShareClick)
        .method("ScheduleClick", &svMain::ScheduleClick)
        .method("ReportClick", &svMain::ReportClick)
        .method("ScoreClick", &svMain::ScoreClick);
  }

 private:
  std::string adsStatus() const;
  std::string shareStatus() const;
  std::string reminderStatus() const;
  std::string reportStatus() const;
  std::string promoStatus() const;
  // What came of asking for a full-screen advertisement of `kind`: shown, or not ready.
  std::string fullScreenOutcome(const char* kind) const;

  engine::Ref<ShareController> social_;
  engine::Ref<VorlBannerControl> promo_;
  GameObject adsLabel_, shareLabel_, reminderLabel_, reportLabel_, promoLabel_;
};
