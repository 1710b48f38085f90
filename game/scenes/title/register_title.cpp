/*
 * Adds seven component types to the registry it is given. A new component of these scenes needs
 * both its include and its add line here.
 */
#include "game/scenes/title/register_title.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/data/RecordJson.h"
#include "game/scenes/title/Header.h"
#include "game/scenes/title/Sample.h"
#include "game/scenes/title/Simple.h"
#include "game/scenes/title/TopControl.h"
#include "game/scenes/title/oBtl.h"
#include "game/scenes/title/oMain.h"
#include "game/scenes/title/ttMain.h"

void registerTitleTypes(engine::Registry& r) {
  r.add<TopControl>();
  r.add<ttMain>();
  r.add<oMain>();
  r.add<oBtl>();
  r.add<Header>();
  r.add<Simple>();
  r.add<Sample>();
}
