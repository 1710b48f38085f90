#pragma once
#include <string>

#include "engine/platform/ad_service.h"
#include "game/framework/Base.h"

// The full-screen advertisement between a battle and the map. Open2 shows it when one is loaded and
// changes scene once it is closed; with none loaded the scene changes at once. Every change loads
// the next advertisement, so one is ready for the next return. Scenes reach the live controller
// through _InterstitialControl.
class InterstitialControl : public Base {
 public:
  ENGINE_TYPE(InterstitialControl)
  void Awake() override;
  void Start2() override;
  void Update2() override {}
  void OnDestroy() override;

  void LoadAd();
  // True when it showed an advertisement.
  bool ShowAd();
  void Open2(const std::string& nxtScene);
  void LoadNextScene();

  std::string adUnitId;  // settings "adUnitInterstitial"
  static engine::Ref<InterstitialControl> _InterstitialControl;
  engine::AdHandle _interstitialAd;
  // The scene to load after the advertisement. (As a field it hides Base's NextScene method, which
  // this controller never uses.)
  std::string NextScene = "";

  // A new run in the same process (tests).
  static void ResetStatics();

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("adUnitId", &InterstitialControl::adUnitId)
        .staticField("_InterstitialControl", &InterstitialControl::_InterstitialControl)
        .field("_interstitialAd", &InterstitialControl::_interstitialAd)
        .field("NextScene", &InterstitialControl::NextScene)
        .method("LoadAd", &InterstitialControl::LoadAd)
        .method("ShowAd", &InterstitialControl::ShowAd)
        .method("Open2", &InterstitialControl::Open2)
        .method("LoadNextScene", &InterstitialControl::LoadNextScene);
  }
};
