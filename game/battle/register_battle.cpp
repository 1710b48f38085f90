/*
 * Adds the battle's component classes to the engine's registry, one call for each class. Classes
 * such as bWazaPup and bKaminari declare their bound fields and methods in their own headers, so
 * this list only chooses which classes are added.
 */
#include "game/battle/register_battle.h"

#include "engine/audio/audio_codecs.h"
#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/battle/bEnemy.h"
#include "game/battle/bEnemySearch.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/battle/bPlayerAtbase.h"
#include "game/battle/bWaza.h"
#include "game/battle/bWazaBomb.h"
#include "game/battle/bWazaDrain.h"
#include "game/battle/bWazaDrainBase.h"
#include "game/battle/bWazaHasm.h"
#include "game/battle/bWazaNoshikkr.h"
#include "game/battle/bWazaPup.h"
#include "game/battle/bWazaPup2.h"
#include "game/battle/bWazaTtmai.h"
#include "game/battle/hazards/bGmicTanbr.h"
#include "game/battle/hazards/bKaminari.h"
#include "game/battle/hazards/bKaminariRain.h"
#include "game/battle/hazards/bKazanBomb.h"
#include "game/battle/hazards/bKinomi.h"
#include "game/battle/hazards/bSeaKusa.h"
#include "game/battle/hazards/bTreeObj.h"
#include "game/battle/hazards/bYashiBakudan.h"
#include "game/battle/hazards/bYukidaruma.h"
#include "game/data/RecordJson.h"
#include "game/framework/AnyValueCodec.h"

// A new battle component needs its header included above and a line here. The class is a template
// argument, so a renamed or removed class stops the build at its line instead of failing at run
// time.
void registerBattleTypes(engine::Registry& r) {
  r.add<bMain>();
  r.add<bPlayer>();
  r.add<bPlayerAtbase>();
  r.add<bEnemy>();
  r.add<bEnemySearch>();
  r.add<bWaza>();
  r.add<bWazaBomb>();
  r.add<bWazaDrainBase>();
  r.add<bWazaDrain>();
  r.add<bWazaHasm>();
  r.add<bWazaNoshikkr>();
  r.add<bWazaPup>();
  r.add<bWazaPup2>();
  r.add<bWazaTtmai>();
  r.add<bGmicTanbr>();
  r.add<bTreeObj>();
  r.add<bYashiBakudan>();
  r.add<bYukidaruma>();
  r.add<bKaminariRain>();
  r.add<bKaminari>();
  r.add<bKazanBomb>();
  r.add<bSeaKusa>();
  r.add<bKinomi>();
}
