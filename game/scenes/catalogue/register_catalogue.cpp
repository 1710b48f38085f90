/*
 * Adds the two paged controllers, which both bind a `dDataBeetle` field beside their page index.
 */
#include "game/scenes/catalogue/register_catalogue.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/data/RecordJson.h"
#include "game/scenes/catalogue/chMain.h"
#include "game/scenes/catalogue/wzMain.h"

void registerCatalogueTypes(engine::Registry& r) {
  r.add<chMain>();
  r.add<wzMain>();
}
