#include "game/framework/register_framework.h"

#include "engine/core/registry.h"

void registerFrameworkTypes(engine::Registry& registry) { (void)registry; }
