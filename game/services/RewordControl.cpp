/*
 * Loads a rewarded advertisement, shows it on request and runs the requester's callback once the
 * service reports the reward. ShowAd passes the service a handler that leads to RewardEarned,
 * which grants and then calls LoadAd; closing without a reward reaches LoadAd through the closed
 * handler instead. Handlers hold a Ref, so they do nothing for a controller that is gone. adUnitId
 * and _RewordControl are shared by all instances.
 */
#include "game/services/RewordControl.h"

#include <exception>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "game/services/AdStamp.h"
#include "game/services/AppOpenControl.h"
#include "game/services/LiveController.h"
#include "game/services/VidzControl.h"

std::string RewordControl::adUnitId;
engine::Ref<RewordControl> RewordControl::_RewordControl;

void RewordControl::ResetStatics() {
  adUnitId.clear();
  LiveController<RewordControl>::Reset(_RewordControl);
}

void RewordControl::Awake() {
  // adUnitId is static: the value found by the first Awake serves later controllers too, until
  // ResetStatics clears it.
  if (adUnitId.empty() && services().settings)
    adUnitId = services().settings->get("adUnitRewarded");
}

void RewordControl::Start() { LoadAd(); }

void RewordControl::OnDestroy() {
  if (engine::AdService* ads = services().ads; ads && _rewardedAd) ads->destroy(_rewardedAd);
  _rewardedAd = {};
  LiveController<RewordControl>::Release(_RewordControl, this);
}

void RewordControl::LoadAd() {
  engine::AdService* ads = services().ads;
  if (!ads) return;
  // After a grant this is the advertisement that has just paid out; its handle is dropped before
  // the next request.
  if (_rewardedAd) ads->destroy(_rewardedAd);
  _rewardedAd = {};
  std::string unit = adUnitId;
  if (VidzControl::Debug && services().settings)
    unit = services().settings->get("adTestUnitRewarded");
  engine::Ref<RewordControl> self(this);
  ads->load(engine::AdFormat::Rewarded, unit,
            [self](engine::AdHandle ad, const std::string& error) {
              RewordControl* control = self.get();
              engine::AdService* service = services().ads;
              if (!control || !error.empty()) {
                if (!error.empty())
                  engine::log().info("Rewarded ad failed to load an ad with error : " + error);
                service->destroy(ad);
                return;
              }
              // When two loads overlap, the later answer wins and the earlier advertisement is
              // destroyed rather than lost.
              if (control->_rewardedAd) service->destroy(control->_rewardedAd);
              control->_rewardedAd = ad;
              // Closed without the reward (an earned one reloads in its handler, which drops this
              // answer): the next one loads all the same.
              service->onClosed(ad, [self](engine::AdHandle) {
                if (RewordControl* c = self.get()) c->LoadAd();
              });
            });
  // Without an ad service the method has already returned, so such a controller never takes the
  // static.
  LiveController<RewordControl>::Claim(_RewordControl, this);
}

void RewordControl::RewardStart() { ShowAd(); }

void RewordControl::ShowAd() {
  try {
    engine::AdService* ads = services().ads;
    // When nothing can be shown the call only logs: _RewardCallback does not run and the requester
    // gets no result back.
    if (ads && _rewardedAd && ads->canShow(_rewardedAd)) {
      engine::Ref<RewordControl> self(this);
      ads->show(_rewardedAd, [self](engine::AdHandle, const engine::AdReward& reward) {
        // If the controller was destroyed while the advertisement was up, the reward is dropped
        // without a grant.
        if (RewordControl* control = self.get()) control->RewardEarned(reward);
      });
      return;
    }
    engine::log().info("Rewarded ad is not ready yet.");
  } catch (const std::exception& e) {
    engine::log().info(std::string("rewarded ad not shown: ") + e.what());
  }
}

void RewordControl::RewardEarned(const engine::AdReward& reward) {
  engine::log().info("Rewarded ad granted a reward: " + std::to_string(reward.amount) + " " +
                     reward.type);
  // Coming back from the advertisement is no reason for an app-open one.
  AppOpenControl::OVidzTime = AdStamp(services().clock, 60);
  // The callback stays set after the grant, so it answers the next reward as well unless a
  // requester replaces it.
  if (_RewardCallback) {
    // A grant that fails is the requester's fault; it ends the grant, not the next load.
    try {
      _RewardCallback();
    } catch (const std::exception& e) {
      engine::log().error(std::string("reward grant failed: ") + e.what());
    }
  }
  // Reached with or without a callback, and also after a grant that threw a std::exception.
  LoadAd();
}
