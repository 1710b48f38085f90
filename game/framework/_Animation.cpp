/*
 * Steps `idx` through `sprites` on a timer, wrapping to 0 after the last, and gives the frame to
 * the Image, the SpriteRenderer or both, whichever the object has.
 */
#include "game/framework/_Animation.h"

#include "game/framework/UiSupport.h"

void _Animation::Start2() {
  if (!SpriteName.empty()) sprites = SplitSprite(SpriteName);
}

void _Animation::Update2() {
  ttime += deltaTime();
  if (!(ttime > delTime)) return;
  // The excess time is dropped, so a long frame still advances the animation by one picture only.
  ttime = 0;
  if (sprites.empty()) return;  // nothing to show yet: the creator has not filled the frames
  if (idx < 0 || idx >= static_cast<int>(sprites.size())) idx = 0;
  if (InView(*this)) {
    GameObject g = gameObject();
    if (auto* img = g.getComponent<engine::Image>()) img->sprite = sprites[idx];
    if (auto* sr = g.getComponent<engine::SpriteRenderer>()) sr->sprite = sprites[idx];
  }
  if (++idx >= static_cast<int>(sprites.size())) {
    if (LastDelete) gameObject().destroy();
    idx = 0;
  }
}
