#include "game/types/register_game.h"

#include "game/data/register_data.h"
#include "game/framework/register_framework.h"
#include "game/framework/register_gallery.h"
#include "game/framework/register_ui.h"

void registerGameTypes(engine::Registry& registry) {
  registerDataTypes(registry);
  registerFrameworkTypes(registry);
  registerUiTypes(registry);
  registerGalleryTypes(registry);
}
