/*
 * Runs one share from capture to reward. Open asks the ShareController for a capture, and its
 * callback shows the panel with the picture; Start begins the share, and its callback raises the
 * shared flag; Close hides the panel and trades that flag for a single reward. The flag is a
 * reference, so its owner must outlive this object.
 */
#include "game/services/SharePanel.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/services/ShareController.h"

void SharePanel::SetUp() {
  social_ = owner_.Copy("MyTwet/Social");
  if (social_) social_.setName("Social");
}

ShareController* SharePanel::Social() const {
  return social_ ? social_.getComponent<ShareController>() : nullptr;
}

void SharePanel::Open() {
  // Cleared before any return, so a share left unpaid from an earlier opening can't pay out on
  // this one.
  shared_ = false;
  ShareController* social = Social();
  if (!social) {
    engine::log().warning(parts_.label + " >- no Social to share with");
    return;
  }
  // The panel lives as long as its controller: the callbacks check the controller.
  social->_wcSCCallBack = [self = engine::Ref<Base>(&owner_), this](const std::string& path) {
    if (!self.get()) return;
    if (GameObject panel = owner_.GO(parts_.panel)) panel.setActive(true);
    ShowCapture(path);
  };
  social->CaptureStart();
}

void SharePanel::ShowCapture(const std::string& path) {
  std::vector<std::string> names = parts_.panel;
  names.push_back(parts_.preview);
  auto* preview = owner_.GO(names).getComponent<engine::Image>();
  if (!preview) return;
  engine::Sprite sprite =
      owner_.LoadSpriteFile(path, captureImage_, parts_.label + " share preview");
  // A picture that fails to load leaves the previous sprite in place.
  if (sprite) preview->sprite = sprite;
}

void SharePanel::Start() {
  ShareController* social = Social();
  if (!social) return;
  social->_wcSC2CallBack = [self = engine::Ref<Base>(&owner_), this] {
    if (self.get()) shared_ = true;
  };
  social->ShareStart();
}

std::optional<int> SharePanel::Close(engine::Random& random) {
  if (GameObject panel = owner_.GO(parts_.panel)) panel.setActive(false);
  if (!shared_) return std::nullopt;
  // One reward per share started.
  shared_ = false;
  // Both ends are included: a draw of 0 pays -1 (coins), a draw of 5 pays nut 5.
  return Reward(random.rangeInclusive(0, 7));
}
