#pragma once

namespace engine {
class Registry;
}

// Every scene controller, with the fields and methods its buttons and scripts reach.
void registerSceneTypes(engine::Registry& registry);
