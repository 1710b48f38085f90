/*
 * Keeps one banner ad, by its handle, through loading, showing, hiding and destruction. Start
 * calls LoadAd, which creates the banner if there is none and requests an ad; a successful reply
 * shows it. An empty _bannerView means there is no banner to act on.
 */
#include "game/services/VidzControl.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "game/services/LiveController.h"

bool VidzControl::Debug = false;
engine::Ref<VidzControl> VidzControl::_VidzControl;

void VidzControl::ResetStatics() {
  Debug = false;
  LiveController<VidzControl>::Reset(_VidzControl);
}

void VidzControl::Awake() {
  // Units not given by the holder's file come from the settings.
  if (engine::Settings* settings = services().settings) {
    if (adUnitId_Android.empty()) adUnitId_Android = settings->get("adUnitBannerAndroid");
    if (adUnitId_Iphone.empty()) adUnitId_Iphone = settings->get("adUnitBannerIphone");
  }
}

void VidzControl::Start() { LoadAd(); }

void VidzControl::OnDestroy() {
  DestroyAd();
  LiveController<VidzControl>::Release(_VidzControl, this);
}

void VidzControl::LoadAd() {
  engine::AdService* ads = services().ads;
  if (!ads) return;
  if (!_bannerView) CreateBannerView();
  engine::log().info("Loading banner ad.");
  engine::Ref<VidzControl> self(this);
  ads->load(_bannerView, [self](engine::AdHandle ad, const std::string& error) {
    VidzControl* control = self.get();
    // The reply may come after this controller is gone, or after its banner was destroyed or
    // replaced; showing it then would act on a handle no longer held here.
    if (!control || !(control->_bannerView == ad)) return;
    if (!error.empty()) {
      engine::log().info("Banner view failed to load an ad with error : " + error);
      return;
    }
    services().ads->show(ad);
  });
  LiveController<VidzControl>::Claim(_VidzControl, this);
}

void VidzControl::CreateBannerView() {
  engine::AdService* ads = services().ads;
  if (!ads) return;
  engine::log().info("Creating banner view");
  // The old banner goes first: overwriting its handle would leave nothing to destroy it by.
  if (_bannerView) DestroyAd();
  std::string unit = adUnitId_Android;
  if (Debug && services().settings) unit = services().settings->get("adTestUnitBanner");
  _bannerView = ads->create(engine::AdFormat::Banner, unit);
}

void VidzControl::DestroyAd() {
  if (!_bannerView) return;
  engine::log().info("Destroying banner ad.");
  if (engine::AdService* ads = services().ads) ads->destroy(_bannerView);
  // Cleared even without a service, so a second DestroyAd returns at once and the next LoadAd
  // creates a new banner.
  _bannerView = {};
}

void VidzControl::HideBanner() {
  if (engine::AdService* ads = services().ads; ads && _bannerView) ads->hide(_bannerView);
}

void VidzControl::ShowBanner() {
  if (engine::AdService* ads = services().ads; ads && _bannerView) ads->show(_bannerView);
}
