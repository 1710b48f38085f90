/*
 * Adds the single type `gyMain` to the registry it is given.
 */
#include "game/framework/register_gallery.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/framework/AnyValueCodec.h"
#include "game/framework/gyMain.h"

void registerGalleryTypes(engine::Registry& r) { r.add<gyMain>(); }
