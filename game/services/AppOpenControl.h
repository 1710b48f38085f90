#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/ad_service.h"

// The advertisement shown when the player comes back to the app. It loads when its holder starts,
// keeps a loaded one for TIMEOUT, and drops it at every scene unload. A return within the
// suppression stamp OVidzTime (set a minute ahead by an interstitial or a reward) shows nothing, so
// the return from another advertisement never brings a second one.
class AppOpenControl : public engine::Behaviour {
 public:
  ENGINE_TYPE(AppOpenControl)
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void LoadAd();
  void ShowAd();
  void DestroyAd();

  std::string AD_UNIT_ID;  // settings "adUnitAppOpen"
  // A time span in seconds: a loaded advertisement expires this long after loading.
  double TIMEOUT = 4 * 60 * 60;
  // When the loaded advertisement expires: a local date stamp "yyyyMMddHHmmss" ("0": none).
  std::string _expireTime = "0";
  engine::AdHandle _appOpenAd;
  // A local date stamp "yyyyMMddHHmmss" before which the app-open advertisement is not shown.
  static std::string OVidzTime;

  // A new run in the same process (tests).
  static void ResetStatics() { OVidzTime = "0"; }

  template <class B>
  static void Bind(B& b) {
    b.field("AD_UNIT_ID", &AppOpenControl::AD_UNIT_ID)
        .field("TIMEOUT", &AppOpenControl::TIMEOUT)
        .field("_expireTime", &AppOpenControl::_expireTime)
        .field("_appOpenAd", &AppOpenControl::_appOpenAd)
        .staticField("OVidzTime", &AppOpenControl::OVidzTime)
        .method("LoadAd", &AppOpenControl::LoadAd)
        .method("ShowAd", &AppOpenControl::ShowAd)
        .method("DestroyAd", &AppOpenControl::DestroyAd);
  }
};
