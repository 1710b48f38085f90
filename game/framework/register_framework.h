#pragma once

namespace engine {
class Registry;
}

// Every behaviour type of game/framework, with its public fields and bindable methods, so that
// scene and template files and the driver can use them.
void registerFrameworkTypes(engine::Registry& registry);
