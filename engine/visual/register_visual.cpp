/*
 * Enters the visual component types, the video player included, in a registry, which makes this
 * the place to add a new one.
 */
#include "engine/visual/register_visual.h"

#include "engine/core/registry.h"
#include "engine/visual/video_player.h"
#include "engine/visual/visual_codecs.h"
#include "engine/visual/visual_components.h"

namespace engine {

void registerVisualTypes(Registry& r) {
  r.add<Camera>();
  r.add<SpriteRenderer>();
  r.add<Canvas>();
  r.add<Image>();
  r.add<RawImage>();
  r.add<Text>();
  r.add<Button>();
  r.add<VideoPlayer>();
}

}  // namespace engine
