#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_components.h"
#include "engine/render/sprite.h"
#include "engine/visual/visual_components.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// A name walk asked for a child that its parent does not have; the operation that asked ends.
struct MissingChildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The common base of every scene controller and most behaviours. It turns the engine's start and
// frame calls into the game's life cycle and carries the helpers every scene uses. Its topics
// live in their own files: life cycle and scene history (Base_LifeCycle.cpp), lookups, templates,
// sprites and placement (Base_Lookup.cpp), colours (Base_Colour.cpp), screen layout and the
// dressing pass (Base_Layout.cpp), sound (Base_Sound.cpp), messages and toasts
// (Base_Message.cpp), the score and ad-event reports (Base_Report.cpp).
//
// The life cycle, in order:
//   Start-up (the engine's Start, before the object's first update): finds "Canvas",
//     "MainControl", "bsbtl" with its "btlBase", and "Main Camera"; pushes the scene's name onto
//     the scene history; asks for 30 frames a second; keeps its own audio source and body; calls
//     Start2; listens for the scene unloading; runs the scene-wide dressing pass once per scene
//     (OneTimeEvent), dresses its own subtree (MyOneTimeEvent) and sets its volume.
//   Every frame (the engine's Update): PreUpdate, always. Then, only while the static Process is
//     on and this object's UpdateStop is off: Update2; TimeUpdate once every _TimeCountVal
//     seconds (1 by default); the one-shot call _OneTimeDFunc once __dlt seconds have passed; and
//     the timed actions whose timers ran out, in the order they were added.
//
// Two kinds of delayed work:
//   AddTimerAction counts down inside the frame step above: it waits while Process is off or
//     UpdateStop is on, and dies with the controller. Use it for the scene's own pacing
//     (panels one after another, a counter that starts after a pause).
//   The engine's delayed call (invoke) counts game time whatever the controller is doing, fires
//     even while the object is inactive and is dropped only when the object is destroyed. Use it
//     for what must happen regardless (a knocked-out fighter's revival, a scene change after its
//     click sound, a results panel a few seconds after the boss falls).
//
// Reaching the engine: services(), world(), deltaTime() and random(), inherited from
// engine::Behaviour, are the only way in, for controllers and plain behaviours alike.
class Base : public engine::Behaviour {
 public:
  ENGINE_TYPE(Base)

  // --- nested types ---
  using DeleMethod1 = std::function<void()>;
  using wcCallBack = std::function<void(const std::string& txt)>;
  using wcAdmSendCallBack = std::function<void(const std::string& txt)>;
  struct ActionClass {
    std::function<void()> act;
    float Timer = 0;
  };

  // --- engine hooks ---
  void Start() final;   // the start-up
  void Update() final;  // the frame step

  // --- life cycle (virtual operations, in slot order) ---
  virtual void PreUpdate() {}
  virtual void TimeUpdate() {}
  virtual void Start2() = 0;
  virtual void Update2() = 0;

  void AddTimerAction(std::function<void()> act, float Timer);
  void LoadScene(const std::string& sc);
  void NextScene();
  void NextScene2();
  void NextScene3();
  void BackScene();
  void BackScene2();
  // Back where the player came from, or to `fallback` when this scene was the first one.
  void BackSceneOr(const std::string& fallback);
  // Pops the current scene off the history and answers the one before (none when there is none).
  std::optional<std::string> SceneBack();
  static void SceneUnloaded(const std::string& thisScene);
  int _Tutorial() const;
  void _Tutorial(int value);
  void WindowOutDestry();

  // --- lookups ---
  GameObject GO(std::string_view nm);
  GameObject GO(std::initializer_list<std::string_view> nms);
  GameObject GO(const std::vector<std::string>& nms);
  GameObject GO(GameObject gm, std::initializer_list<std::string_view> nms);
  GameObject GO(GameObject gm, const std::vector<std::string>& nms);
  static std::vector<GameObject> GetAllChild(GameObject gm);
  static void GetAllChild(GameObject gm, std::vector<GameObject>& lst);
  static std::vector<GameObject> GetMyChild(GameObject gm);
  static std::vector<GameObject> GetMyChildOnly(GameObject gm);
  void Active4T(const std::string& tag, bool act);

  // --- templates ---
  GameObject Copy(const std::string& name);
  GameObject Copy(const std::string& name, GameObject parent);
  GameObject Copy(GameObject pref);
  GameObject Copy(GameObject pref, GameObject parent);
  static GameObject GetPrefab(GameObject pref, const std::string& name);
  std::vector<GameObject> ParticleStart(GameObject pref, int count, GameObject pg);
  void ParticleStart(GameObject pref, int count, Vec3 vec);
  void DeleteChild(const std::string& s);
  void DeleteChild(GameObject gm);

  // --- sprites ---
  engine::Sprite LoadSprite(const std::string& name);
  // A PNG file made while running (a screen capture) as a sprite with its pivot in the middle,
  // drawn into the dynamic picture `slot` (made on first use, under `name`). An empty sprite when
  // the file does not read or nothing draws.
  engine::Sprite LoadSpriteFile(const std::string& path, int& slot, const std::string& name);
  engine::Sprite LoadSprite(const std::string& fileName, const std::string& spriteName);
  std::vector<engine::Sprite> SplitSprite(const std::string& fileName);
  void 点滅(GameObject gm);
  void 切り替え(GameObject gm, const std::string& img);

  // --- placement and direction ---
  void SetPosi(GameObject g);
  void SetPosi(const std::string& trg1, const std::string& trg2);
  static Vec3 GetPosi(GameObject g);
  void SetPosiTrg(GameObject trg);
  static void Setレイヤー(GameObject gm, int layer);
  static float Get角度(Vec3 p1, Vec3 p2);
  static float GetAngle(GameObject start, GameObject target);
  // Rotations are turns about z, in degrees.
  static float getRotation(Vec3 kiten, Vec3 syuten);
  static void target向き(GameObject my, GameObject trg);
  static void target向き(GameObject my, Vec3 vec);
  static void target向き(GameObject my, Vec3 vec, float add);
  static void target向きDt(GameObject my, Vec3 vec);
  static float target向きRotation(GameObject my, Vec3 vec);
  static Vec3 AddForceDasyu(GameObject g, GameObject trg, float power);
  void SetVelocity(float direction, float speed);

  // --- number readers ---
  static float ic(const std::optional<std::string>& o);
  static int64_t lc(const std::optional<std::string>& obj);

  // --- colours ---
  static Color toColor(const std::string& c, float alh);
  static void SetColor(GameObject obj, const std::string& color, float alh);
  static Color GetColor(GameObject obj);
  static void ColorSet(GameObject obj, Color c);
  static Color ColorAdd(GameObject obj, float cf);
  static void SetAlpha(GameObject obj, float alh);
  static void SetAlphaAll(GameObject obj, float alh);
  static std::string MaterialGet(GameObject g);
  static void MaterialSet(GameObject g, const std::string& m);

  // --- screen layout and dressing ---
  Vec3 CamLeftBottom();
  Vec3 CamRightTop();
  bool ifCameraIn();
  static Vec3 Size(GameObject gm);
  static Vec3 Size2(GameObject gm);
  static Vec3 ObjSize(GameObject gm);
  static Vec3 GetSpriteTopLeftPosition(GameObject gm);
  static Vec3 GetSpriteBottomRightPosition(GameObject gm);
  void FillScreen(const std::string& target);
  void FillScreen(GameObject gm);
  void FillScreen(GameObject gm, float Size);
  void FillScreenWidth(GameObject gm);
  void FillScreenHeight(GameObject gm);
  void OneTimeEvent();
  void MyOneTimeEvent(GameObject gm);
  void MyOneTimeEvent();

  // --- sound ---
  void SoundOn(const std::string& src);
  void AudioShot(int idx, const engine::ClipRef& c);
  int _AudioStatus() const;
  void _AudioStatus(int value);
  void SetAudioVol(GameObject g);
  void SetVolumeSimple(GameObject gm);
  void AudioVolumAllSet();

  // --- messages and small utilities ---
  static std::string Msg(const std::string& code, const std::string& def);
  static std::string Lan(const std::string& jp, const std::string& en);
  void SetComm(const std::string& id, const std::string& code, const std::string& def);
  GameObject Alert(const engine::Sprite* sp, const std::string& com);
  static std::string Kanma(int64_t val);
  static std::string USERID();
  void SetVersionInfo(const std::string& txt);
  void ReviewStart();
  void ObjOpen(const std::string& names);
  void ObjClose(const std::string& name);

  // --- reports to the maker's server: the network part runs on a worker, the handler
  // (_wcCallBack, _AdmwcCallBack) on the main thread, and only while this object lives ---
  void RankSend(const std::string& uid, const std::string& unm, int pint, const std::string& rnknm);
  void AdmSend();

  // --- instance fields (declaration order) ---
  engine::ClipRef audPuni, audBu, audSyakin, audPon, audLvlup, audAtck, audStart, audCoin, audPaku;
  wcCallBack _wcCallBack;
  wcAdmSendCallBack _AdmwcCallBack;
  engine::ClipRef btnSound;
  std::string NScene;
  std::map<int, GameObject> _audTbl;
  GameObject bsCanvas;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Rigidbody2D> RigidBody;
  engine::Ref<engine::AudioSource> mainAudioSource;
  GameObject camera2;
  engine::Ref<engine::Camera> _mainCamera;
  GameObject MainControl;
  std::map<std::string, GameObject> _got;
  std::map<GameObject, std::map<std::string, GameObject>> _ggot;
  std::string _keyTutorial = "_keyTutorial";
  GameObject _btl;
  GameObject _btlBase;
  std::string font = "DelaGothicOne";
  std::string _AudioStatusKey = "_AudioStatusKey";
  bool UpdateStop = false;
  float _bstime = 0;
  float _TimeCountVal = 1;
  std::vector<ActionClass> actList;
  DeleMethod1 _OneTimeDFunc;
  float _dlt = 0;
  float __dlt = 1;

  std::map<std::string, GameObject> prefTbl;
  std::map<std::string, std::vector<GameObject>> _ActTtbl;
  std::map<std::string, engine::Sprite> _tblSprite;
  float _2tm = 0.1f;
  float _2tmt = 0;
  std::map<GameObject, float> _altmt;
  float _22tm = 0.1f;
  float _22tmt = 0;
  std::map<GameObject, int> imgtbl;
  std::map<std::string, engine::ClipRef> audTbl;

  // --- static fields ---
  static std::string appid;
  static std::string id;
  static std::string iosId;
  static std::string iosStoreURL;
  static bool Process;
  static std::optional<std::vector<std::string>> scenes;
  static std::optional<std::vector<std::string>> _MsgNames;
  static std::optional<std::map<std::string, std::map<std::string, std::string>>> _msgTbl;
  static bool _oneTimeFlg;
  static Vec3 camLeftBottom;
  static Vec3 camRightTop;

  // The message ids in the order the table lists them (a repeated id keeps its first place).
  static const std::vector<std::string>& MessageIdsInOrder();
  // Puts every static field back to its launch value (a new run in the same process: tests).
  static void ResetStatics();

  // --- what scene files and the driver reach, registered as "Base" for every subclass ---
  template <class B>
  static void Bind(B& b) {
    b.field("audPuni", &Base::audPuni)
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
        .externalProperty(
            "_Tutorial", [](const Base& self) { return self._Tutorial(); },
            [](Base& self, const int& v) { self._Tutorial(v); })
        .externalProperty(
            "_AudioStatus", [](const Base& self) { return self._AudioStatus(); },
            [](Base& self, const int& v) { self._AudioStatus(v); })
        .method("LoadScene", &Base::LoadScene)
        .method("NextScene", &Base::NextScene)
        .method("BackScene", &Base::BackScene)
        .method("SceneBack", &Base::SceneBack)
        .method("WindowOutDestry", &Base::WindowOutDestry)
        .method("ObjOpen", &Base::ObjOpen)
        .method("ObjClose", &Base::ObjClose)
        .method("RankSend", &Base::RankSend)
        .method("AdmSend", &Base::AdmSend)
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

 protected:
  // The walk of GO(nms) and GO(gm, nms).
  GameObject walkNames(GameObject start, const std::vector<std::string>& names);
  GameObject cachedWalk(std::map<std::string, GameObject>& cache, GameObject start,
                        const std::vector<std::string>& names);
  engine::AudioSource* findAudioPlayer(GameObject g) const;
  // Label and sound steps of the dressing pass for one object.
  void dressObject(GameObject g);
};
