#include "game/scenes/store/register_store.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/data/RecordJson.h"
#include "game/scenes/store/stMain.h"

void registerStoreTypes(engine::Registry& r) { r.add<stMain>(); }
