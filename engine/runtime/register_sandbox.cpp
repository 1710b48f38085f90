/*
 * Adds the five sandbox behaviours to the given registry; the engine host calls it before the game
 * registers its own types.
 */
#include "engine/runtime/register_sandbox.h"

#include "engine/audio/audio_codecs.h"
#include "engine/core/registry.h"
#include "engine/runtime/sandbox_components.h"

namespace engine {

void registerSandboxTypes(Registry& r) {
  r.add<NavWalker>();
  r.add<TriggerLabel>();
  r.add<ClickCounter>();
  r.add<DragCard>();
  r.add<DropTarget>();
}

}  // namespace engine
