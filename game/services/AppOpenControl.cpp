/*
 * Keeps one app-open advertisement loaded and offers it when the app resumes. LoadAd requests it,
 * the load callback stores its handle and expiry stamp, and OnApplicationPause leads to ShowAd;
 * closing the advertisement calls LoadAd again. Callbacks hold a Ref because they can outlive the
 * component. OVidzTime is shared with the interstitial and rewarded controllers, which push it
 * ahead to hold this advertisement back.
 */
#include "game/services/AppOpenControl.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/settings.h"
#include "game/framework/Base.h"
#include "game/services/AdStamp.h"
#include "game/services/VidzControl.h"

std::string AppOpenControl::OVidzTime = "0";

void AppOpenControl::Awake() {
  if (AD_UNIT_ID.empty() && services().settings)
    AD_UNIT_ID = services().settings->get("adUnitAppOpen");
}

void AppOpenControl::Start() {
  engine::log().info("******* Start!!");
  if (engine::SceneManager* scenes = services().scenes) {
    // Listeners stay for the whole run; a handle keeps this one harmless once the holder is gone.
    engine::Ref<AppOpenControl> self(this);
    scenes->addSceneUnloadedListener("AppOpenControl#" + std::to_string(componentId()),
                                     [self](const std::string&) {
                                       if (AppOpenControl* control = self.get())
                                         control->DestroyAd();
                                     });
  }
  LoadAd();
  // "0" is below any real stamp, so a suppression left from before ends here.
  OVidzTime = "0";
}

void AppOpenControl::OnDestroy() { DestroyAd(); }

void AppOpenControl::LoadAd() {
  engine::AdService* ads = services().ads;
  if (!ads) return;
  DestroyAd();
  std::string unit = AD_UNIT_ID;
  if (VidzControl::Debug && services().settings)
    unit = services().settings->get("adTestUnitAppOpen");
  engine::Ref<AppOpenControl> self(this);
  ads->load(engine::AdFormat::AppOpen, unit, [self](engine::AdHandle ad, const std::string& error) {
    AppOpenControl* control = self.get();
    engine::AdService* service = services().ads;
    if (!control || !error.empty()) {
      if (!error.empty())
        engine::log().info("******* App open ad failed to load an ad with error : " + error);
      // No component will keep this handle, so it is destroyed here.
      service->destroy(ad);
      return;
    }
    // Loads can overlap; an advertisement from an earlier answer is destroyed before its handle is
    // overwritten.
    control->DestroyAd();
    control->_appOpenAd = ad;
    // With the default TIMEOUT of 14400 seconds, a load at 10:00:00 expires at 14:00:00.
    control->_expireTime = AdStamp(services().clock, static_cast<int64_t>(control->TIMEOUT));
    service->onClosed(ad, [self](engine::AdHandle) {
      engine::log().info("******* App open ad full screen content closed.");
      if (AppOpenControl* c = self.get()) c->LoadAd();
    });
  });
}

void AppOpenControl::OnApplicationPause(bool paused) {
  engine::log().info(std::string("******* OnApplicationPause >- ") + (paused ? "true" : "false"));
  if (paused) return;
  // The comparison is strict: with a stamp of 12:01:00, a return at 12:00:30 or at 12:01:00 shows
  // nothing, and one at 12:01:01 goes on to ShowAd.
  if (Base::lc(OVidzTime) < Base::lc(AdStamp(services().clock))) ShowAd();
}

void AppOpenControl::ShowAd() {
  engine::AdService* ads = services().ads;
  bool fresh = Base::lc(AdStamp(services().clock)) < Base::lc(_expireTime);
  if (ads && _appOpenAd && ads->canShow(_appOpenAd) && fresh) {
    ads->show(_appOpenAd);
    return;
  }
  engine::log().info("******* App open ad is not ready yet.");
}

void AppOpenControl::DestroyAd() {
  if (engine::AdService* ads = services().ads; ads && _appOpenAd) ads->destroy(_appOpenAd);
  // Clearing the handle makes a second call harmless and makes ShowAd refuse, even though
  // _expireTime keeps its old value.
  _appOpenAd = {};
}
