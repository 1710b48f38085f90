/*
 * Fills one registry with the game's types by calling each folder's registration function in turn:
 * data, framework, UI, battle, scenes, then services.
 */
#include "game/types/register_game.h"

#include "game/battle/register_battle.h"
#include "game/data/register_data.h"
#include "game/framework/register_framework.h"
#include "game/framework/register_ui.h"
#include "game/scenes/register_scenes.h"
#include "game/services/register_services.h"

void registerGameTypes(engine::Registry& registry) {
  registerDataTypes(registry);
  registerFrameworkTypes(registry);
  registerUiTypes(registry);
  registerBattleTypes(registry);
  registerSceneTypes(registry);
  registerServicesTypes(registry);
}
