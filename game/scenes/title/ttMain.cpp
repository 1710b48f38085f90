/*
 * Sets the version text, then swaps the logo's sprite unless the app reports Japanese. Without an
 * app service the language counts as not Japanese, so the swap still happens.
 */
#include "game/scenes/title/ttMain.h"

#include "engine/core/context.h"
#include "engine/platform/app_info.h"

void ttMain::Start2() {
  SetVersionInfo("version");
  bool japanese = services().app && services().app->language() == "Japanese";
  if (japanese) return;
  GameObject logo = GO("ttl1");
  if (!logo) return;
  engine::Sprite english = LoadSprite("Sprites/ttl2");
  if (auto* sr = logo.getComponent<engine::SpriteRenderer>())
    sr->sprite = english;
  else if (auto* image = logo.getComponent<engine::Image>())
    image->sprite = english;
}
