#include "game/scenes/register_scenes.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/data/RecordJson.h"
#include "game/framework/AnyValueCodec.h"
#include "game/scenes/catalogue/register_catalogue.h"
#include "game/scenes/demo/fwMain.h"
#include "game/scenes/demo/gyMain.h"
#include "game/scenes/demo/svMain.h"
#include "game/scenes/demo/vzMain.h"
#include "game/scenes/ending/cpMain.h"
#include "game/scenes/ending/endMain.h"
#include "game/scenes/grounds/ceMain.h"
#include "game/scenes/grounds/ceNewChar.h"
#include "game/scenes/map/mMain.h"
#include "game/scenes/map/mTeamPanel.h"
#include "game/scenes/pots/register_pots.h"
#include "game/scenes/powerup/register_powerup.h"
#include "game/scenes/savebroken/register_savebroken.h"
#include "game/scenes/store/register_store.h"
#include "game/scenes/team/tCharPnl.h"
#include "game/scenes/team/tCharScrl.h"
#include "game/scenes/team/tMain.h"
#include "game/scenes/team/tMain1.h"
#include "game/scenes/team/tTeamPnl.h"
#include "game/scenes/title/register_title.h"

void registerSceneTypes(engine::Registry& r) {
  // The unreadable-save panel "savebroken", which comes before any scene while the saved
  // record cannot be read.
  registerSavebrokenTypes(r);
  // The framework's own scenes: "basetest", "basetest2" and "gallery".
  r.add<fwMain>();
  r.add<gyMain>();
  // The advertising scenes: "adstest" and "adsbattle".
  r.add<vzMain>();
  // The outside services, one section each: "services".
  r.add<svMain>();
  // The power-up scene: "powerup".
  registerPowerupTypes(r);
  // The world map: "map".
  r.add<mMain>();
  r.add<mTeamPanel>();
  // The team editor "chars".
  r.add<tMain>();
  r.add<tCharPnl>();
  r.add<tCharScrl>();
  r.add<tTeamPnl>();
  // The paged insect list "charlist".
  r.add<tMain1>();
  // The collection grounds "CharMori".
  r.add<ceMain>();
  r.add<ceNewChar>();
  // The pot feeding scene "Tsubo".
  registerPotsTypes(r);
  // The logo splash "logo", the title "title" and the opening "op".
  registerTitleTypes(r);
  // The encyclopedia "zukan" and the skill list "wazalist".
  registerCatalogueTypes(r);
  // The store "Store".
  registerStoreTypes(r);
  // The chip award "chipget" and the ending "Ending".
  r.add<cpMain>();
  r.add<endMain>();
}
