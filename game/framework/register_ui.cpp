#include "game/framework/register_ui.h"

#include "engine/core/component_codec.h"
#include "engine/core/registry.h"
#include "engine/visual/visual_codecs.h"
#include "game/framework/AlphaZero.h"
#include "game/framework/AnimEnd.h"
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

namespace {
void registerPointerTypes(engine::Registry& r) {
  r.add<ButtonState>("ButtonState")
      .method("IsPressed", &ButtonState::IsPressed)
      .method("IsDown", &ButtonState::IsDown)
      .method("IsUp", &ButtonState::IsUp);
  r.add<ButtonClickVC>("ButtonClickVC").field("obj", &ButtonClickVC::obj);
  r.add<_Button>("_Button", "Base")
      .field("tObject", &_Button::tObject)
      .method("OnClick", &_Button::OnClick);
  r.add<_DDDrag>("_DDDrag")
      .field("tObject", &_DDDrag::tObject)
      .field("prevPos", &_DDDrag::prevPos)
      .field("parentTransform", &_DDDrag::parentTransform)
      .field("screenPoint", &_DDDrag::screenPoint)
      .field("offset", &_DDDrag::offset);
  r.add<_DDDrop>("_DDDrop").field("tObject", &_DDDrop::tObject);
  r.add<_CameraSwip>("_CameraSwip")
      .field("start", &_CameraSwip::start)
      .field("end", &_CameraSwip::end)
      .field("deltaX", &_CameraSwip::deltaX)
      .field("mainCamera", &_CameraSwip::mainCamera);
}

void registerLookTypes(engine::Registry& r) {
  r.add<_Animation>("_Animation", "Base")
      .field("SpriteName", &_Animation::SpriteName)
      .field("idx", &_Animation::idx)
      .field("sprites", &_Animation::sprites)
      .field("delTime", &_Animation::delTime)
      .field("ttime", &_Animation::ttime)
      .field("LastDelete", &_Animation::LastDelete);
  r.add<AlphaZero>("AlphaZero", "Base").field("All", &AlphaZero::All);
  r.add<AnimEnd>("AnimEnd").method("End", &AnimEnd::End).method("ObjDestroy", &AnimEnd::ObjDestroy);
  r.add<Destroy>("Destroy", "Base")
      .field("Time", &Destroy::Time)
      .field("FrameOutDest", &Destroy::FrameOutDest)
      .method("Dest", &Destroy::Dest);
  r.add<OneFlash>("OneFlash", "Base")
      .field("alf", &OneFlash::alf)
      .field("v", &OneFlash::v)
      .field("z", &OneFlash::z)
      .method("Set", &OneFlash::Set);
  r.add<_Brink>("_Brink", "Base")
      .field("tm", &_Brink::tm)
      .field("tmt", &_Brink::tmt)
      .field("_clrf", &_Brink::_clrf);
  r.add<_BrinkAlp2>("_BrinkAlp2", "Base")
      .field("alp", &_BrinkAlp2::alp)
      .field("adp", &_BrinkAlp2::adp)
      .field("MaxAlp", &_BrinkAlp2::MaxAlp);
  r.add<_BrinkAlpha>("_BrinkAlpha", "Base")
      .field("alp", &_BrinkAlpha::alp)
      .field("adp", &_BrinkAlpha::adp)
      .method("OnStart", &_BrinkAlpha::OnStart);
}

void registerMotionTypes(engine::Registry& r) {
  r.add<toMove>("toMove", "Base")
      .field("trg1", &toMove::trg1)
      .field("trg2", &toMove::trg2)
      .field("trg", &toMove::trg);
  r.add<_BomBomb>("_BomBomb", "Base")
      .field("sc", &_BomBomb::sc)
      .field("bl", &_BomBomb::bl)
      .field("tm", &_BomBomb::tm)
      .field("_tm", &_BomBomb::_tm)
      .field("Sc", &_BomBomb::Sc)
      .field("Tm", &_BomBomb::Tm)
      .method("bauha", &_BomBomb::bauha);
  r.add<_Bound>("_Bound")
      .field("rbody", &_Bound::rbody)
      .field("bsps", &_Bound::bsps)
      .field("dedTime", &_Bound::dedTime)
      .field("boundVal", &_Bound::boundVal)
      .field("_speed", &_Bound::_speed)
      .field("step", &_Bound::step)
      .property<float>(
          "DedTime", [](const _Bound& b) { return b.DedTime(); },
          [](_Bound& b, const float& v) { b.DedTime(v); })
      .property<int>(
          "BoundVal", [](const _Bound& b) { return b.BoundVal(); },
          [](_Bound& b, const int& v) { b.BoundVal(v); })
      .method("Del", &_Bound::Del);
  r.add<_Hajikeru>("_Hajikeru", "Base")
      .field("pw", &_Hajikeru::pw)
      .field("up", &_Hajikeru::up)
      .field("circle", &_Hajikeru::circle)
      .field("sc", &_Hajikeru::sc)
      .field("scale", &_Hajikeru::scale)
      .field("f", &_Hajikeru::f)
      .method("Del", &_Hajikeru::Del)
      .method("Flg", &_Hajikeru::Flg);
  r.add<_Nagareru>("_Nagareru", "Base")
      .field("DelTime", &_Nagareru::DelTime)
      .field("sc", &_Nagareru::sc)
      .field("scale", &_Nagareru::scale)
      .field("f", &_Nagareru::f)
      .field("scaleFlg", &_Nagareru::scaleFlg)
      .method("Del", &_Nagareru::Del)
      .method("Flg", &_Nagareru::Flg);
  r.add<_Honoo>("_Honoo", "Base")
      .field("sc", &_Honoo::sc)
      .field("v", &_Honoo::v)
      .field("br", &_Honoo::br)
      .field("upy", &_Honoo::upy)
      .field("alf", &_Honoo::alf);
  r.add<_Position>("_Position").field("trg", &_Position::trg);
  r.add<_Rotation>("_Rotation").field("Rotate", &_Rotation::Rotate);
  r.add<_Up>("_Up", "Base");
}

void registerNumberTypes(engine::Registry& r) {
  r.add<_BarCtrl>("_BarCtrl", "Base")
      .field("bsBar", &_BarCtrl::bsBar)
      .field("bkNxtVal", &_BarCtrl::bkNxtVal)
      .field("bsVal", &_BarCtrl::bsVal)
      .field("sx", &_BarCtrl::sx)
      .field("nx", &_BarCtrl::nx)
      .field("mxx", &_BarCtrl::mxx)
      .method("Set", &_BarCtrl::Set)
      .method("Change", &_BarCtrl::Change);
  r.add<_NbCountUp>("_NbCountUp", "Base")
      .field("addnumb", &_NbCountUp::addnumb)
      .field("adval", &_NbCountUp::adval)
      .field("numb", &_NbCountUp::numb)
      .property<int>(
          "AddNumb", [](const _NbCountUp& c) { return c.AddNumb(); },
          [](_NbCountUp& c, const int& n) { c.AddNumb(n); });
}
}  // namespace

void registerUiTypes(engine::Registry& registry) {
  registerPointerTypes(registry);
  registerLookTypes(registry);
  registerMotionTypes(registry);
  registerNumberTypes(registry);
}
