#include "game/scenes/savebroken/register_savebroken.h"

#include "engine/core/component_codec.h"
#include "engine/core/context.h"
#include "engine/core/registry.h"
#include "game/framework/AnyValueCodec.h"
#include "game/scenes/savebroken/SaveGuard.h"
#include "game/scenes/savebroken/sbMain.h"

void registerSavebrokenTypes(engine::Registry& r) {
  r.add<sbMain>();
  // Registration runs once per run, inside the context being set up, before any scene loads:
  // the one moment that comes before the first scene on every path (the executable, the driver).
  SaveGuard::Install(engine::Context::current());
}
