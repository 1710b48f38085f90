#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/platform/ad_service.h"

// The banner at the bottom of the screen. It loads when its holder starts and shows itself once
// loaded; a battle hides it and the next scene's start-up shows it again. Scenes reach the live
// banner controller through _VidzControl.
class VidzControl : public engine::Behaviour {
 public:
  ENGINE_TYPE(VidzControl)
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadAd();
  void CreateBannerView();
  void DestroyAd();
  // Takes the banner off the screen (battle start) and puts it back (later scenes).
  void HideBanner();
  void ShowBanner();

  // Every advertisement controller uses the service's test unit of its kind instead of its own.
  static bool Debug;
  std::string adUnitId_Android;  // the banner's unit (settings "adUnitBannerAndroid")
  std::string adUnitId_Iphone;   // the other platform's unit, kept for its build
  engine::AdHandle _bannerView;
  static engine::Ref<VidzControl> _VidzControl;

  // A new run in the same process (tests).
  static void ResetStatics();

  template <class B>
  static void Bind(B& b) {
    b.staticField("Debug", &VidzControl::Debug)
        .field("adUnitId_Android", &VidzControl::adUnitId_Android)
        .field("adUnitId_Iphone", &VidzControl::adUnitId_Iphone)
        .field("_bannerView", &VidzControl::_bannerView)
        .staticField("_VidzControl", &VidzControl::_VidzControl)
        .method("LoadAd", &VidzControl::LoadAd)
        .method("CreateBannerView", &VidzControl::CreateBannerView)
        .method("DestroyAd", &VidzControl::DestroyAd)
        .method("HideBanner", &VidzControl::HideBanner)
        .method("ShowBanner", &VidzControl::ShowBanner);
  }
};
