#pragma once

namespace engine {
class Registry;
}

// The power-up scene "powerup": its controller, the leaf slots and the leaf cards.
void registerPowerupTypes(engine::Registry& r);
