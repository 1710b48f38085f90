/*
 * Adds the scene's controller, leaf slot and leaf card to the caller's registry;
 * `registerSceneTypes` calls it along with the other scenes.
 */
#include "game/scenes/powerup/register_powerup.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/data/RecordJson.h"
#include "game/framework/AnyValueCodec.h"
#include "game/scenes/powerup/pLeafChar.h"
#include "game/scenes/powerup/pLeafPnl.h"
#include "game/scenes/powerup/pMain.h"

void registerPowerupTypes(engine::Registry& r) {
  r.add<pMain>();
  r.add<pLeafChar>();
  r.add<pLeafPnl>();
}
