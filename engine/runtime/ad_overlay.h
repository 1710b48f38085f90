#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/ad_service.h"

namespace engine {

class World;

// Draws what the advertising service shows, above everything else, as ordinary UI objects that
// survive scene loads: the renderer draws them and the input routing hands them the pointer like
// any other canvas. While an advertisement is up its images take every tap that lands on them, so
// a full-screen one blocks the scene and a banner blocks its strip.
//
// Objects (stable names, so scripts can reach them):
//   AdOverlay                       the canvas, kept as the last root drawn
//     AdBanner                      the banner strip at the bottom of the screen
//       AdBannerBadge, AdBannerTitle ("Test advertisement"), AdBannerLabel (the unit)
//     AdFullScreen                  backdrop of an interstitial, rewarded or app-open one
//       AdPanel                     the coloured advertisement (its colour tells the format)
//         AdBadge, AdTitle ("Test advertisement"), AdFormat, AdArt, AdUnit, AdRating
//       AdCountdown                 rewarded only: the seconds left before it may be closed
//       AdClose                     the close button "×" (absent while a countdown runs)
//         AdCloseLabel
class AdOverlay {
 public:
  static constexpr const char* kRootName = "AdOverlay";
  static constexpr const char* kClosePath = "AdOverlay/AdFullScreen/AdClose";
  // Far above any canvas a scene gives itself.
  static constexpr int kSortingOrder = 32000;

  // Listens to `ads` for changes; both must outlive the overlay's use.
  AdOverlay(World& world, AdService& ads);
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Brings the objects in line with what the service shows. Runs on every change the service
  // reports and once a frame (to stay the last root when other surviving objects appear).
  void sync();
  GameObject root() const { return root_; }

 private:
  void build();
  void keepOnTop();
  void closePressed();

  World& world_;
  AdService& ads_;
  GameObject root_, banner_, bannerLabel_, fullScreen_, panel_, format_, unit_, rating_, countdown_,
      close_;
  AdHandle shown_;
  bool syncing_ = false;
};

}  // namespace engine
