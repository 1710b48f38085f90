/*
 * Puts a full-screen advertisement in front of a scene change. Open2 stores the target and tries
 * ShowAd; if nothing was shown it calls LoadNextScene itself, otherwise the closed handler does.
 * LoadNextScene also starts the next load, which renews the cycle. The scene to open travels in
 * NextScene, not in the callbacks, so it must be set before the advertisement is shown.
 */
#include "game/services/InterstitialControl.h"

#include <exception>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/settings.h"
#include "game/services/AdStamp.h"
#include "game/services/AppOpenControl.h"
#include "game/services/LiveController.h"
#include "game/services/VidzControl.h"

engine::Ref<InterstitialControl> InterstitialControl::_InterstitialControl;

void InterstitialControl::ResetStatics() {
  // Clears the claim list along with the static, so no controller of the previous run can be
  // handed back by a later Release.
  LiveController<InterstitialControl>::Reset(_InterstitialControl);
}

void InterstitialControl::Awake() {
  if (adUnitId.empty() && services().settings)
    adUnitId = services().settings->get("adUnitInterstitial");
}

void InterstitialControl::Start2() { LoadAd(); }

void InterstitialControl::OnDestroy() {
  if (engine::AdService* ads = services().ads; ads && _interstitialAd)
    ads->destroy(_interstitialAd);
  _interstitialAd = {};
  LiveController<InterstitialControl>::Release(_InterstitialControl, this);
}

void InterstitialControl::LoadAd() {
  // A std::exception from the service ends in the log, so callers carry on. Claim comes last: a
  // load that throws, or a missing ad service, leaves the static as it was.
  try {
    engine::AdService* ads = services().ads;
    if (!ads) return;
    // The held advertisement goes before the request is made, so ShowAd returns false until an
    // answer arrives.
    if (_interstitialAd) ads->destroy(_interstitialAd);
    _interstitialAd = {};
    std::string unit = adUnitId;
    if (VidzControl::Debug && services().settings)
      unit = services().settings->get("adTestUnitInterstitial");
    engine::Ref<InterstitialControl> self(this);
    ads->load(engine::AdFormat::Interstitial, unit,
              [self](engine::AdHandle ad, const std::string& error) {
                InterstitialControl* control = self.get();
                engine::AdService* service = services().ads;
                if (!control) {
                  service->destroy(ad);
                  return;
                }
                // A failed load destroys only its own handle; an advertisement delivered by
                // another load stays ready.
                if (!error.empty()) {
                  engine::log().info("interstitial ad failed to load an ad with error : " + error);
                  service->destroy(ad);
                  return;
                }
                // A later load may have finished first; the newest answer is kept.
                if (control->_interstitialAd) service->destroy(control->_interstitialAd);
                control->_interstitialAd = ad;
                // NextScene is read when the advertisement closes, not when it loads, so Open2 can
                // choose the scene long after this handler was set.
                service->onClosed(ad, [self](engine::AdHandle) {
                  if (InterstitialControl* c = self.get()) c->LoadNextScene();
                });
              });
    LiveController<InterstitialControl>::Claim(_InterstitialControl, this);
  } catch (const std::exception& e) {
    engine::log().info(std::string("interstitial load not started: ") + e.what());
  }
}

bool InterstitialControl::ShowAd() {
  engine::AdService* ads = services().ads;
  if (ads && _interstitialAd && ads->canShow(_interstitialAd)) {
    // The return to the app after this advertisement is no reason for an app-open one.
    AppOpenControl::OVidzTime = AdStamp(services().clock, 60);
    // The suppression stamp is already set by now and stays set even if show returns false.
    return ads->show(_interstitialAd);
  }
  engine::log().info("******** Interstitial ad is not ready yet.");
  return false;
}

void InterstitialControl::Open2(const std::string& nxtScene) {
  NextScene = nxtScene;
  bool shown = false;
  try {
    shown = ShowAd();
  } catch (const std::exception& e) {
    engine::log().info(std::string("interstitial not shown: ") + e.what());
  }
  // Both a false result and a caught exception leave shown false, so the player still reaches the
  // next scene.
  if (!shown) LoadNextScene();
}

// An empty NextScene or a missing scene manager skips the scene change but still loads an
// advertisement. NextScene is not cleared and keeps the last target.
void InterstitialControl::LoadNextScene() {
  engine::log().info("(VidzI)次のシーン >- " + NextScene);
  // Straight to the scene: the advertisement was the pause, so no click sound and no delay.
  if (!NextScene.empty() && services().scenes) services().scenes->loadAsync(NextScene);
  LoadAd();  // failures are logged there and change nothing here
}
