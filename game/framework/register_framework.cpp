#include "game/framework/register_framework.h"

#include "engine/audio/audio_codecs.h"
#include "engine/core/registry.h"
#include "engine/visual/visual_codecs.h"
#include "game/framework/Base.h"
#include "game/framework/_BGM.h"
#include "game/framework/_ComMessage.h"
#include "game/framework/fwMain.h"

namespace {
void registerBase(engine::Registry& r) {
  r.add<Base>("Base")
      .field("audPuni", &Base::audPuni)
      .field("audBu", &Base::audBu)
      .field("audSyakin", &Base::audSyakin)
      .field("audPon", &Base::audPon)
      .field("audLvlup", &Base::audLvlup)
      .field("audAtck", &Base::audAtck)
      .field("audStart", &Base::audStart)
      .field("audCoin", &Base::audCoin)
      .field("audPaku", &Base::audPaku)
      .field("btnSound", &Base::btnSound)
      .field("NScene", &Base::NScene)
      .field("bsCanvas", &Base::bsCanvas)
      .field("camera2", &Base::camera2)
      .field("MainControl", &Base::MainControl)
      .field("_keyTutorial", &Base::_keyTutorial)
      .field("_btl", &Base::_btl)
      .field("_btlBase", &Base::_btlBase)
      .field("font", &Base::font)
      .field("_AudioStatusKey", &Base::_AudioStatusKey)
      .field("UpdateStop", &Base::UpdateStop)
      .field("_bstime", &Base::_bstime)
      .field("_TimeCountVal", &Base::_TimeCountVal)
      .field("_dlt", &Base::_dlt)
      .field("__dlt", &Base::__dlt)
      .field("_2tm", &Base::_2tm)
      .field("_22tm", &Base::_22tm)
      .property<int>(
          "_Tutorial", [](const Base& b) { return b._Tutorial(); },
          [](Base& b, const int& v) { b._Tutorial(v); })
      .property<int>(
          "_AudioStatus", [](const Base& b) { return b._AudioStatus(); },
          [](Base& b, const int& v) { b._AudioStatus(v); })
      .method("LoadScene", &Base::LoadScene)
      .method("NextScene", &Base::NextScene)
      .method("BackScene", &Base::BackScene)
      .method("SceneBack", &Base::SceneBack)
      .method("WindowOutDestry", &Base::WindowOutDestry)
      .method("ObjOpen", &Base::ObjOpen)
      .method("ObjClose", &Base::ObjClose)
      .method("SetVolumeSimple", &Base::SetVolumeSimple)
      .method("AudioVolumAllSet", &Base::AudioVolumAllSet)
      .method("SoundOn", &Base::SoundOn)
      .method("SetComm", &Base::SetComm)
      .method("SetVersionInfo", &Base::SetVersionInfo)
      .method("ReviewStart", &Base::ReviewStart)
      .method("CamLeftBottom", &Base::CamLeftBottom)
      .method("CamRightTop", &Base::CamRightTop)
      .method("ifCameraIn", &Base::ifCameraIn)
      .method("GO", static_cast<GameObject (Base::*)(const std::vector<std::string>&)>(&Base::GO))
      .method("FillScreen", static_cast<void (Base::*)(const std::string&)>(&Base::FillScreen))
      .staticField("appid", &Base::appid)
      .staticField("id", &Base::id)
      .staticField("iosId", &Base::iosId)
      .staticField("iosStoreURL", &Base::iosStoreURL)
      .staticField("Process", &Base::Process)
      .staticField("scenes", &Base::scenes)
      .staticField("_MsgNames", &Base::_MsgNames)
      .staticField("_oneTimeFlg", &Base::_oneTimeFlg)
      .staticField("camLeftBottom", &Base::camLeftBottom)
      .staticField("camRightTop", &Base::camRightTop)
      .staticMethod("Msg", &Base::Msg)
      .staticMethod("Lan", &Base::Lan)
      .staticMethod("Kanma", &Base::Kanma)
      .staticMethod("USERID", &Base::USERID)
      .staticMethod("ic", &Base::ic)
      .staticMethod("lc", &Base::lc)
      .staticMethod("toColor", &Base::toColor)
      .staticMethod("SetColor", &Base::SetColor)
      .staticMethod("GetColor", &Base::GetColor)
      .staticMethod("SetAlpha", &Base::SetAlpha)
      .staticMethod("SetAlphaAll", &Base::SetAlphaAll)
      .staticMethod("ColorAdd", &Base::ColorAdd)
      .staticMethod("Size", &Base::Size)
      .staticMethod("GetPosi", &Base::GetPosi)
      .staticMethod("Get角度", &Base::Get角度)
      .staticMethod("AddForceDasyu", &Base::AddForceDasyu)
      .staticMethod("GetAllChild",
                    static_cast<std::vector<GameObject> (*)(GameObject)>(&Base::GetAllChild))
      .staticMethod("GetMyChild", &Base::GetMyChild);
}

void registerFrameworkBehaviours(engine::Registry& r) {
  r.add<_ComMessage>("_ComMessage", "Base")
      .field("alf", &_ComMessage::alf)
      .field("g", &_ComMessage::g)
      .method("SetComment", &_ComMessage::SetComment)
      .method("Alf", &_ComMessage::Alf);
  r.add<_BGM>("_BGM").staticField("DontDestroyEnabled", &_BGM::DontDestroyEnabled);
  r.add<fwMain>("fwMain", "Base")
      .field("preUpdates", &fwMain::preUpdates)
      .field("updates", &fwMain::updates)
      .field("timeUpdates", &fwMain::timeUpdates)
      .field("actionsRun", &fwMain::actionsRun)
      .field("oneShots", &fwMain::oneShots)
      .field("startedIn", &fwMain::startedIn)
      .method("AddCountingAction", &fwMain::AddCountingAction)
      .method("SetCountingOneShot", &fwMain::SetCountingOneShot)
      .method("History", &fwMain::History);
}
}  // namespace

void registerFrameworkTypes(engine::Registry& registry) {
  registerBase(registry);
  registerFrameworkBehaviours(registry);
}
