// bMain: the end of a battle: the victory panels, the defeat panel and the way back to the map.
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/battle/bMain.h"
#include "game/services/InterstitialControl.h"

void bMain::EndPanelOpen() {
  ClearFlg = true;
  db = dDataBeetle().MyLoad();
  if (engine::AudioSource* player = audioSource.get(); player && audStart)
    player->playOneShot(audStart);
  if (GameObject panel = GO({"Canvas", "EndPanel"})) panel.setActive(true);
}

void bMain::EndPanelOpen2() {
  if (GameObject first = GO({"Canvas", "EndPanel"})) first.setActive(false);
  if (GameObject second = GO({"Canvas", "EndPanel2"})) second.setActive(true);
}

void bMain::BadEndPanel() {
  GameObject panel = CopyIfThere("Prefab/BadEnd", GO("Canvas"));
  if (!panel) return;
  MyOneTimeEvent(panel);
  panel.setLocalPosition({0, 0, 0});
  engine::Ref<bMain> self(this);
  OnClickOf(FindInTree(panel, "bebtn1"), [self] {
    if (bMain* battle = self.get()) battle->GoMap();
  });
}

void bMain::GoMap() {
  InterstitialControl* interstitial = InterstitialControl::_InterstitialControl.get();
  if (ttStep == 0 && interstitial) {
    interstitial->Open2(nextScene);
    return;
  }
  // The tutorial battle shows no advertisement; nor can a run without the controller.
  if (ttStep == 0)
    engine::log().warning("GoMap >- no interstitial controller; straight to " + nextScene);
  if (services().scenes) services().scenes->loadAsync(nextScene);
}
