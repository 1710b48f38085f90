#pragma once

namespace engine {

class Registry;

// The behaviours of the engine's sandbox scene: NavWalker, TriggerLabel, ClickCounter, DragCard,
// DropTarget.
void registerSandboxTypes(Registry& registry);

}  // namespace engine
