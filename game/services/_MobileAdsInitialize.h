#pragma once
#include "game/framework/Base.h"

// Starts the advertising service once per run, for a child audience, and places the holders of the
// advertisement controllers: "VizoBanner" (the banner) and the stage holder (interstitial,
// rewarded, app-open). Both survive scene loads, so the live-controller statics stay usable in
// every scene. In every later scene that carries this behaviour it shows the banner again (a battle
// hides it).
class _MobileAdsInitialize : public Base {
 public:
  ENGINE_TYPE(_MobileAdsInitialize)
  void Start2() override;
  void Update2() override {}

  // The service has been started in this run.
  static bool Starting;

  // A new run in the same process (tests).
  static void ResetStatics() { Starting = false; }

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName).staticField("Starting", &_MobileAdsInitialize::Starting);
  }
};
