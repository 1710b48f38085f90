/*
 * Adds the scene controller and the pot panel types to the given registry.
 */
#include "game/scenes/pots/register_pots.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/scenes/pots/tbMain.h"
#include "game/scenes/pots/tbTsuboPanel.h"

void registerPotsTypes(engine::Registry& r) {
  r.add<tbMain>();
  r.add<tbTsuboPanel>();
}
