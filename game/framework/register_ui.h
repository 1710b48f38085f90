#pragma once

namespace engine {
class Registry;
}

// The UI behaviours and effects (buttons, drag and drop, camera swipe, motion, blink and burst
// effects, bars and counters) with their public fields and bindable methods, so that scene and
// template files and the driver can use them.
void registerUiTypes(engine::Registry& registry);
