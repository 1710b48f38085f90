/*
 * Tries rewarded and interstitial advertisements through their shared controllers. Start2 prepares
 * the scene only when `battle` is set, and Update2 writes the grant count to its label every
 * frame.
 */
#include "game/scenes/demo/vzMain.h"

#include "engine/core/log.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "game/services/VidzControl.h"

void vzMain::Start2() {
  if (!battle) return;
  if (VidzControl* banner = VidzControl::_VidzControl.get()) banner->HideBanner();
  Copy("Prefab/VidzRew").setName("VidzRew");
}

void vzMain::Update2() {
  if (auto* label = GO({"Canvas", "Grants"}).getComponent<engine::Text>())
    label->text = "Rewards: " + std::to_string(grants);
}

void vzMain::RewardClick() {
  RewordControl* reward = RewordControl::_RewordControl.get();
  if (!reward || !reward->adStart) {
    engine::log().info("vzMain >- no rewarded advertisement on offer");
    return;
  }
  engine::Ref<vzMain> self(this);
  // Set before RewardStart, so that a grant made during that call is counted too.
  reward->_RewardCallback = [self] {
    if (vzMain* scene = self.get()) scene->Grant();
  };
  reward->RewardStart();
}

void vzMain::LeaveClick() {
  // Without an interstitial controller the scene is still left, by loading the next one directly.
  if (InterstitialControl* interstitial = InterstitialControl::_InterstitialControl.get())
    interstitial->Open2(NScene);
  else
    LoadScene(NScene);
}
