#pragma once

namespace engine {

class Registry;

// AudioSource.
void registerAudioTypes(Registry& registry);

}  // namespace engine
