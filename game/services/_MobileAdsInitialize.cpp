/*
 * The first run starts the ad service and places two objects that outlive scene loads; later runs
 * only show the banner again, and Starting tells the two cases apart.
 */
#include "game/services/_MobileAdsInitialize.h"

#include <exception>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/ad_service.h"
#include "game/services/VidzControl.h"

bool _MobileAdsInitialize::Starting = false;

void _MobileAdsInitialize::Start2() {
  engine::AdService* ads = services().ads;
  if (Starting) {
    // A later scene: the banner comes back; it may still be loading, or gone, which is fine.
    try {
      if (VidzControl* banner = VidzControl::_VidzControl.get())
        if (ads && banner->_bannerView) ads->show(banner->_bannerView);
    } catch (const std::exception& e) {
      engine::log().info(std::string("banner not shown: ") + e.what());
    }
    return;
  }
  // Only the service's set-up depends on `ads`; the holders below are placed either way.
  if (ads)
    ads->initialize([ads] {
      engine::AdRequestConfiguration children;
      children.childDirected = true;
      children.maxContentRating = "G";
      ads->setRequestConfiguration(children);
    });
  GameObject banner = Copy("_Vidz/VizoBanner");
  banner.setName("VizoBanner");
  banner.dontDestroyOnLoad();
  Copy("_Vidz/VidzStageObj").dontDestroyOnLoad();
  // Set last: if a step above throws, the flag stays down and the next start tries again.
  Starting = true;
}
