/*
 * Enters the UI behaviours and effects into the caller's registry, one call per type, in four
 * groups: pointer, looks, motion and numbers. The types do not interact here. A new behaviour
 * needs both its include and a line in the fitting group.
 */
#include "game/framework/register_ui.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "engine/visual/visual_codecs.h"
#include "game/framework/AlphaZero.h"
#include "game/framework/AnimEnd.h"
#include "game/framework/AnyValueCodec.h"
#include "game/framework/ButtonClickVC.h"
#include "game/framework/ButtonState.h"
#include "game/framework/Destroy.h"
#include "game/framework/OneFlash.h"
#include "game/framework/_Animation.h"
#include "game/framework/_BarCtrl.h"
#include "game/framework/_BomBomb.h"
#include "game/framework/_Bound.h"
#include "game/framework/_Brink.h"
#include "game/framework/_BrinkAlp2.h"
#include "game/framework/_BrinkAlpha.h"
#include "game/framework/_Button.h"
#include "game/framework/_CameraSwip.h"
#include "game/framework/_DDDrag.h"
#include "game/framework/_DDDrop.h"
#include "game/framework/_Hajikeru.h"
#include "game/framework/_Honoo.h"
#include "game/framework/_Nagareru.h"
#include "game/framework/_NbCountUp.h"
#include "game/framework/_Position.h"
#include "game/framework/_Rotation.h"
#include "game/framework/_Up.h"
#include "game/framework/toMove.h"

// `Base` is not added here, though types such as `_Up` and `toMove` name it as their parent in
// `Bind`; registerFrameworkTypes adds it.
void registerUiTypes(engine::Registry& r) {
  // pointer: taps, drags and drops, the camera swipe
  r.add<ButtonState>();
  r.add<ButtonClickVC>();
  r.add<_Button>();
  r.add<_DDDrag>();
  // `_DropCallBack` is not among the fields `_DDDrop` binds, so it has to be set from code, as
  // gyMain::wireControls does.
  r.add<_DDDrop>();
  r.add<_CameraSwip>();

  // looks: frame animation, fades and blinks
  r.add<_Animation>();
  r.add<AlphaZero>();
  r.add<AnimEnd>();
  r.add<Destroy>();
  r.add<OneFlash>();
  r.add<_Brink>();
  r.add<_BrinkAlp2>();
  r.add<_BrinkAlpha>();

  // motion: movers, bursts and pickups
  r.add<toMove>();
  r.add<_BomBomb>();
  r.add<_Bound>();
  r.add<_Hajikeru>();
  r.add<_Nagareru>();
  r.add<_Honoo>();
  r.add<_Position>();
  r.add<_Rotation>();
  r.add<_Up>();

  // numbers: bars and counters
  r.add<_BarCtrl>();
  r.add<_NbCountUp>();
}
