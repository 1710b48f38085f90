// bMain: the screenshot share of a battle: capture, preview panel, share, and a nut for sharing.
#include <cstdint>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite_library.h"
#include "game/battle/bMain.h"
#include "game/framework/_Bound.h"
#include "game/services/ShareController.h"

namespace {
// Logs and returns null when the object or its controller is missing; the callers then drop the
// click.
ShareController* socialOf(GameObject social) {
  ShareController* controller = social ? social.getComponent<ShareController>() : nullptr;
  if (!controller) engine::log().warning("share >- no Social to share with");
  return controller;
}
}  // namespace

// Makes the share objects and wires the buttons. The opener starts a capture, whose callback shows
// the preview panel; the share button there starts the share, and closing the panel pays the nut
// if a share had begun.
void bMain::ShareSetUp() {
  // The panels' buttons call back only while this battle lives.
  auto callBack = [self = engine::Ref<bMain>(this)](void (bMain::*step)()) {
    return [self, step] {
      if (bMain* battle = self.get()) (battle->*step)();
    };
  };
  social_ = CopyIfThere("MyTwet/Social");
  if (social_) social_.setName("Social");

  GameObject canvas = GO("Canvas");
  if (GameObject panel = CopyIfThere("MyTwet/stTwtPnl", canvas)) {
    // The later steps look the panel up as Canvas/stTwtPnl, so the copy must carry exactly this
    // name.
    panel.setName("stTwtPnl");
    panel.setLocalPosition({0, 0, 0});
    panel.setActive(false);
    MyOneTimeEvent(panel);
    OnClickOf(FindInTree(panel, "stTwtCls"), callBack(&bMain::StTwtClose));
    OnClickOf(FindInTree(panel, "stTwtTweet"), callBack(&bMain::StTwtTweet));
  }
  if (GameObject opener = CopyIfThere("MyTwet/stTwt", canvas)) {
    opener.setName("stTwt");
    // Flat like every copy made under the canvas: full size in the plane, none in depth.
    opener.setLocalScale({1, 1, 0});
    if (GameObject corner = GO("RightTop")) opener.setPosition(corner.position());
    OnClickOf(FindInTree(opener, "stTwtBtn"), callBack(&bMain::StTwtClick));
  }
}

void bMain::StTwtClick() {
  engine::log().info("tweet click");
  // Forgets an earlier share, so that closing the panel pays only for a share begun after this
  // click.
  twiFlg = false;
  ShareController* social = socialOf(social_);
  if (!social) return;
  engine::Ref<bMain> self(this);
  // The callback is in place before CaptureStart, so it is ready however soon the capture
  // finishes.
  social->_wcSCCallBack = [self](const std::string& path) {
    if (bMain* battle = self.get()) battle->StTwtCaptured(path);
  };
  social->CaptureStart();
}

void bMain::StTwtCaptured(const std::string& path) {
  // Stays set while the panel is open; StTwtClose clears it.
  stopFlg = true;
  GameObject panel = GO({"Canvas", "stTwtPnl"});
  if (panel) panel.setActive(true);
  ShowPreview(path);
}

void bMain::ShowPreview(const std::string& path) {
  GameObject panel = GO({"Canvas", "stTwtPnl"});
  auto* preview = FindInTree(panel, "stTwtImg").getComponent<engine::Image>();
  if (!preview) return;
  // previewImage_ keeps the id of the loaded image for OnDestroy to release. If loading fails, the
  // preview keeps the sprite it had.
  engine::Sprite sprite = LoadSpriteFile(path, previewImage_, "share preview");
  if (sprite) preview->sprite = sprite;
}

void bMain::StTwtTweet() {
  ShareController* social = socialOf(social_);
  if (!social) return;
  engine::Ref<bMain> self(this);
  // The reward depends on this callback, not on the click: twiFlg stays false if the controller
  // never reports a share.
  social->_wcSC2CallBack = [self] {
    if (bMain* battle = self.get()) battle->StTwtShareBegun();
  };
  social->ShareStart();
}

void bMain::StTwtShareBegun() { twiFlg = true; }

void bMain::StTwtClose() {
  if (GameObject panel = GO({"Canvas", "stTwtPnl"})) panel.setActive(false);
  stopFlg = false;
  // Closing without a share ends here; otherwise one of seven nut kinds drops at the camera's x
  // and y, at depth 0.
  if (!twiFlg) return;
  int kind = random().rangeInclusive(1, 7);
  Vec3 at = camera2 ? camera2.position() : Vec3{};
  DropNut(kind, {at.x, at.y, 0});
}

void bMain::DropNut(int kind, Vec3 at) {
  GameObject nut = CopyIfThere("Prefab/kinomi");
  if (nut) {
    nut.setPosition(at);
    auto renderers = nut.getComponentsInChildren<engine::SpriteRenderer>();
    if (!renderers.empty())
      renderers.front()->sprite = LoadSprite("Sprites/kinomi" + std::to_string(kind));
    if (auto* bounce = nut.getComponent<_Bound>()) {
      bounce->DedTime(2);
      bounce->BoundVal(100);
      engine::Ref<bMain> self(this);
      bounce->_cb = [self] {
        bMain* battle = self.get();
        if (!battle) return;
        if (engine::AudioSource* player = battle->audioSource.get(); player && battle->audPeko)
          player->playOneShot(battle->audPeko);
      };
    }
  }
  // Recorded even when the prefab is missing: the nut counter and the result panels read this
  // list, and the falling object is only for show.
  kinomiLst.push_back(kind);
}

void bMain::OnDestroy() {
  // A negative id means that no preview image is held. Resetting it afterwards keeps the same
  // image from being released twice.
  if (previewImage_ >= 0 && services().renderer)
    services().renderer->sprites().releaseDynamic(previewImage_);
  previewImage_ = -1;
}
