#pragma once
#include <string>

#include "engine/core/math.h"
#include "game/framework/AnyValue.h"
#include "game/framework/Base.h"
#include "game/services/SharePanel.h"

// The world map, the hub of the game: eleven areas "map1".."map11" and the collection grounds
// "mapbase". An area node opens its stage list; a stage button hands the stage to the battle
// through bMain's statics and loads "Stage" + area. On entry it sets up a new game, announces a
// newly won area, guides the tutorial, pays the daily login bonus, asks for a review after the
// third battle and schedules the daily reminder.
class mMain : public Base {
 public:
  ENGINE_TYPE(mMain)
  void Start2() override;
  void Update2() override;
  void TimeUpdate() override;

  void StageClick(const AnyValue& obj);
  void StageStartClick(const AnyValue& obj);
  void StargePnlClose();
  void SettingPanelOpen();
  void AudioSet();
  void ReviPanelOpen();
  void ReviewStartCL();
  void RewOpen();
  void RewSuccEnd() { RewSuccEnd(0); }
  void RewSuccEnd(int kinm);
  void TwitterOpen();
  void TwitterStart();
  void TwitterClose();
  void TeamPanel();
  // A button to another scene; a scene this build does not ship keeps the player here (false).
  bool GoScene(const std::string& name);

  // The level handed to the battle for stage j of `area` (0 outside areas 1 to 11).
  static int StageLevel(int area, int j);
  static int StageIndex(int area, int j) { return j + 5 * area - 6; }
  static int StageCount(int area) { return area == 11 ? 1 : 5; }
  static std::string TitleColor(int area);
  static std::string InnerColor(int area);

  bool twiFlg = false;
  GameObject opNagare;
  static engine::Vec2 CamPos;
  int stage = 0;
  float tm = 0;
  float _tm = 0.1f;
  bool kumflg = false;
  int kumidx = 0;
  // Where the camera may pan: the map's drawn extent.
  engine::Vec2 camMin{-0.6f, 1.0f};
  engine::Vec2 camMax{0.6f, 26.5f};

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("twiFlg", &mMain::twiFlg)
        .field("opNagare", &mMain::opNagare)
        .field("stage", &mMain::stage)
        .field("tm", &mMain::tm)
        .field("_tm", &mMain::_tm)
        .field("kumflg", &mMain::kumflg)
        .field("kumidx", &mMain::kumidx)
        .field("camMin", &mMain::camMin)
        .field("camMax", &mMain::camMax)
        .staticField("CamPos", &mMain::CamPos)
        .method("StageClick", &mMain::StageClick)
        .method("StageStartClick", &mMain::StageStartClick)
        .method("StargePnlClose", &mMain::StargePnlClose)
        .method("SettingPanelOpen", &mMain::SettingPanelOpen)
        .method("AudioSet", &mMain::AudioSet)
        .method("ReviPanelOpen", &mMain::ReviPanelOpen)
        .method("ReviewStartCL", &mMain::ReviewStartCL)
        .method("RewOpen", &mMain::RewOpen)
        .method("RewSuccEnd", static_cast<void (mMain::*)(int)>(&mMain::RewSuccEnd))
        .method("TwitterOpen", &mMain::TwitterOpen)
        .method("TwitterStart", &mMain::TwitterStart)
        .method("TwitterClose", &mMain::TwitterClose)
        .method("TeamPanel", &mMain::TeamPanel)
        .method("GoScene", &mMain::GoScene)
        .staticMethod("StageLevel", &mMain::StageLevel)
        .staticMethod("StageIndex", &mMain::StageIndex);
  }

 private:
  void WireButtons();
  void Announce(int area);
  void Guide();
  void LoginBonus();
  void Remind();
  void MarkStoreReward();
  void MoveCamera(engine::Vec3 to);
  void Drizzle();
  engine::Vec3 CameraAt() const;
  void Play(const engine::ClipRef& clip);

  SharePanel share_{*this, twiFlg, {{"Canvas", "TweetPanel"}, "capt", "map"}};
};
