#include "game/scenes/title/Simple.h"

#include <array>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

void Simple::Start2() {
  // Asked first without loading, so a build without the sound logs no missing clip.
  static constexpr std::array<std::string_view, 2> kClips = {".wav", ".ogg"};
  engine::Context& c = services();
  if (c.audio && c.resources && c.resources->find("Audio/monyu", kClips))
    if (engine::ClipRef monyu = c.audio->clip("Audio/monyu")) audPuni = monyu;
}

void Simple::GoScene() {
  if (goScene.empty()) {
    engine::log().warning("Simple " + gameObject().path() + " >- no scene to go to");
    return;
  }
  LoadScene(goScene);
}
