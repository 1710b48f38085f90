#pragma once

namespace engine {
class Registry;
}

// The battle's controller, fighters, skill objects and hazards, with the fields and methods
// scene and template files and the driver reach.
void registerBattleTypes(engine::Registry& registry);
