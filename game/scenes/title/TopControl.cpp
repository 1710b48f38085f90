#include "game/scenes/title/TopControl.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/app_info.h"
#include "game/services/VorlBannerControl.h"

void TopControl::Start2() {
  SetAlpha(gameObject(), 0);
  invoke("Next", 5);
  // Once a run: a second splash (or a banner that started first) must not fetch the list again
  // and show every banner twice.
  if (!VorlBannerControl::firs)
    VorlBannerControl::Start2(services().app ? services().app->packageId() : appid);
}

void TopControl::Update2() {
  alf += add * deltaTime();
  SetAlpha(gameObject(), alf);
  if (alf > 2) add = -1;
}

void TopControl::Next() {
  if (nxtScene.empty()) {
    engine::log().warning("TopControl " + gameObject().path() + " >- no scene to go on to");
    return;
  }
  LoadScene(nxtScene);
}
