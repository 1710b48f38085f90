#include "game/framework/register_gallery.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/framework/gyMain.h"

void registerGalleryTypes(engine::Registry& registry) {
  registry.add<gyMain>("gyMain", "Base")
      .field("toastAmount", &gyMain::toastAmount)
      .field("countAmount", &gyMain::countAmount)
      .field("toasts", &gyMain::toasts)
      .field("lastDropped", &gyMain::lastDropped)
      .field("lastDropValue", &gyMain::lastDropValue)
      .field("drops", &gyMain::drops)
      .field("landings", &gyMain::landings)
      .method("ShowToast", &gyMain::ShowToast)
      .method("BarSet", &gyMain::BarSet)
      .method("BarChange", &gyMain::BarChange)
      .method("AddCount", &gyMain::AddCount);
}
