#pragma once

namespace engine {
class Registry;
}

// Every type of the game, folder by folder, for the executable and the tests that run the game.
void registerGameTypes(engine::Registry& registry);
