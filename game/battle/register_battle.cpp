#include "game/battle/register_battle.h"

#include "engine/audio/audio_codecs.h"
#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "game/battle/bEnemy.h"
#include "game/battle/bEnemySearch.h"
#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"
#include "game/battle/bPlayerAtbase.h"
#include "game/data/RecordJson.h"
#include "game/framework/AnyValueCodec.h"

void registerBattleTypes(engine::Registry& r) {
  r.add<bMain>();
  r.add<bPlayer>();
  r.add<bPlayerAtbase>();
  r.add<bEnemy>();
  r.add<bEnemySearch>();
}
