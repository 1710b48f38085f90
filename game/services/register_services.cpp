#include "game/services/register_services.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "engine/platform/ad_codecs.h"
#include "engine/visual/video_player.h"
#include "game/services/AppOpenControl.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewardCallbackCodec.h"
#include "game/services/RewordControl.h"
#include "game/services/ShareController.h"
#include "game/services/ShareControllerCodecs.h"
#include "game/services/VidzControl.h"
#include "game/services/VorlBannerCodecs.h"
#include "game/services/VorlBannerControl.h"
#include "game/services/_MobileAdsInitialize.h"
#include "game/services/_Notifications.h"

namespace {
// Every engine run registers its types once, before its first scene. The advertising statics
// belong to that run: starting them afresh here means a second run in the same process (the
// tests) never reads a handle into the first run's world.
void resetAdvertisingStatics() {
  _MobileAdsInitialize::ResetStatics();
  VidzControl::ResetStatics();
  InterstitialControl::ResetStatics();
  RewordControl::ResetStatics();
  AppOpenControl::ResetStatics();
}
}  // namespace

void registerServicesTypes(engine::Registry& r) {
  r.add<VorlBannerControl>();
  // advertising
  resetAdvertisingStatics();
  r.add<_MobileAdsInitialize>();
  r.add<VidzControl>();
  r.add<InterstitialControl>();
  r.add<RewordControl>();
  r.add<AppOpenControl>();
  // sharing and the daily reminder
  r.add<ShareController>();
  r.add<_Notifications>();
}
