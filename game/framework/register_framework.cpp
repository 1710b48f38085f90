/*
 * Adds `Base`, which `_ComMessage` names as its parent in `Bind`, and after it two behaviours to
 * the caller's registry.
 */
#include "game/framework/register_framework.h"

#include "engine/audio/audio_codecs.h"
#include "engine/core/registry.h"
#include "engine/visual/visual_codecs.h"
#include "game/framework/Base.h"
#include "game/framework/_BGM.h"
#include "game/framework/_ComMessage.h"

void registerFrameworkTypes(engine::Registry& r) {
  r.add<Base>();
  r.add<_ComMessage>();
  r.add<_BGM>();
}
