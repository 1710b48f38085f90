// Base: start-up, the frame step, timed actions, scene changes and the scene history.
#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/settings.h"
#include "game/framework/Base.h"

namespace {
// Plays `clip` once on `player`; a missing player or clip is skipped.
void playOnce(engine::AudioSource* player, const engine::ClipRef& clip) {
  if (player && clip) player->playOneShot(clip);
}

// Without an audio system the clip is null, which playOnce skips.
engine::ClipRef clipAt(const engine::Context& c, const std::string& path) {
  return c.audio ? c.audio->clip(path) : nullptr;
}
}  // namespace

std::string Base::appid;
std::string Base::id;
std::string Base::iosId;
std::string Base::iosStoreURL;
bool Base::Process = true;
// Newest scene first: Start puts the active scene in front and SceneBack takes it off.
std::optional<std::vector<std::string>> Base::scenes;
std::optional<std::vector<std::string>> Base::_MsgNames;
std::optional<std::map<std::string, std::map<std::string, std::string>>> Base::_msgTbl;
bool Base::_oneTimeFlg = false;
Vec3 Base::camLeftBottom;
Vec3 Base::camRightTop;

// The id list kept beside the message table is not touched here; readTable clears it when the
// table is next read.
void Base::ResetStatics() {
  appid.clear();
  id.clear();
  Process = true;
  scenes.reset();
  _MsgNames.reset();
  _msgTbl.reset();
  _oneTimeFlg = false;
  camLeftBottom = {};
  camRightTop = {};
}

void Base::Start() {
  if (services().app) appid = services().app->packageId();
  // Read only while iosId is empty, so later Starts keep the values already loaded.
  if (services().settings && iosId.empty()) {
    iosId = services().settings->get("iosId");
    iosStoreURL = services().settings->get("iosStoreURL");
  }

  bsCanvas = world().find("Canvas");
  MainControl = world().find("MainControl");
  _btl = world().find("bsbtl");
  if (_btl) _btlBase = _btl.findChild("btlBase");

  const std::string& active = services().world->activeSceneName();
  if (!scenes) scenes.emplace();
  // Going from A to B gives B, A. On the way back SceneBack has already removed B, so A is in
  // front and is not entered twice.
  if (scenes->empty() || scenes->front() != active) scenes->insert(scenes->begin(), active);

  if (services().time) services().time->setTargetFrameRate(30);

  camera2 = world().find("Main Camera");
  _mainCamera = camera2.getComponent<engine::Camera>();
  if (camera2) mainAudioSource = camera2.getComponent<engine::AudioSource>();

  audioSource = gameObject().getComponent<engine::AudioSource>();
  RigidBody = gameObject().getComponent<engine::Rigidbody2D>();

  // Runs after the lookups above, so it can use them, and before the dressing passes, so children
  // it adds to this object are dressed too.
  Start2();

  if (services().scenes)
    services().scenes->addSceneUnloadedListener("Base.SceneUnloaded", &Base::SceneUnloaded);

  // Must come before MyOneTimeEvent, whose dressing needs the _MsgNames built here. SceneUnloaded
  // lowers the flag, so the pass runs again for the next scene.
  if (!_oneTimeFlg) OneTimeEvent();
  MyOneTimeEvent(gameObject());
  SetAudioVol(gameObject());
}

void Base::Update() {
  PreUpdate();
  // PreUpdate has already run, but a stopped object also freezes every timer below.
  if (!Process || UpdateStop) return;
  Update2();

  float dt = deltaTime();
  _bstime += dt;
  // The excess is not carried over: with a limit of 1 and steps of 0.4, TimeUpdate fires on the
  // third step at 1.2 and counting restarts at 0.
  if (_bstime > _TimeCountVal) {
    TimeUpdate();
    _bstime = 0;
  }

  if (_OneTimeDFunc) {
    _dlt += dt;
    if (_dlt >= __dlt) {
      // Copied first, so the running function stays alive even if it assigns _OneTimeDFunc itself.
      DeleMethod1 call = _OneTimeDFunc;
      call();
      _OneTimeDFunc = nullptr;  // a call set while it ran is dropped as well
      _dlt = 0;  // the next call counts its delay afresh, even when set before the next step
    }
  } else {
    _dlt = 0;
  }

  // The pass covers the list as it stood when it began; actions added meanwhile wait a frame.
  size_t count = actList.size();
  std::vector<size_t> done;
  for (size_t i = 0; i < count; ++i) {
    actList[i].Timer -= dt;
    if (actList[i].Timer <= 0) {
      // Copied because the action may call AddTimerAction, which can reallocate actList and
      // destroy the function while it runs.
      auto act = actList[i].act;
      if (act) act();
      done.push_back(i);
    }
  }
  // Erased from the back so that the remaining indices stay valid: for 1 and 3, entry 3 goes
  // first.
  for (auto it = done.rbegin(); it != done.rend(); ++it) actList.erase(actList.begin() + *it);
}

void Base::AddTimerAction(std::function<void()> act, float Timer) {
  actList.push_back({std::move(act), Timer});
}

// The target waits in NScene until NextScene3 reads it after 0.3 seconds, so NScene must not
// change in between unless another target is wanted.
void Base::LoadScene(const std::string& sc) {
  NScene = sc;
  engine::AudioSource* player = audioSource.get();
  if (!player) player = findAudioPlayer(GO("Main"));
  playOnce(player, audPuni ? audPuni : clipAt(services(), "Audio/monyu"));
  engine::log().info("次のシーン >- " + sc);
  invoke([this] { NextScene3(); }, 0.3f, "NextScene3");
}

void Base::NextScene3() {
  if (services().scenes) services().scenes->loadAsync(NScene);
}

void Base::NextScene() {
  playOnce(mainAudioSource.get(), clipAt(services(), "audio/monyu"));
  invoke([this] { NextScene2(); }, 0.5f, "NextScene2");
}

void Base::NextScene2() { LoadScene(NScene); }

void Base::BackScene() {
  playOnce(audioSource.get(), clipAt(services(), "audio/monyu"));
  invoke([this] { BackScene2(); }, 0.4f, "BackScene2");
}

void Base::BackScene2() {
  // With no scene before this one the back change does nothing.
  if (auto previous = SceneBack()) LoadScene(*previous);
}

void Base::BackSceneOr(const std::string& fallback) {
  // The history holds this scene first; a scene before it is where the player came from.
  if (scenes && scenes->size() > 1)
    BackScene();
  else
    LoadScene(fallback);
}

// Changes the history: from B, A it removes the active B and returns A, leaving A in front. A
// second call while B is still active returns A again.
std::optional<std::string> Base::SceneBack() {
  if (!scenes) return std::nullopt;
  if (!scenes->empty() && scenes->front() == services().world->activeSceneName())
    scenes->erase(scenes->begin());
  if (scenes->empty()) return std::nullopt;
  return scenes->front();
}

void Base::SceneUnloaded(const std::string&) { _oneTimeFlg = false; }

int Base::_Tutorial() const {
  return services().prefs ? static_cast<int>(services().prefs->getInt(_keyTutorial, 0)) : 0;
}

void Base::_Tutorial(int value) {
  if (services().prefs) services().prefs->setInt(_keyTutorial, value);
}

void Base::WindowOutDestry() {
  Vec3 p = gameObject().position();
  Vec3 s = Size(gameObject());
  Vec3 lb = CamLeftBottom();
  Vec3 rt = CamRightTop();
  // The whole extent must lie more than one unit past an edge: with the top at 5 and a height of
  // 2, the centre must be above 7.
  bool out = p.y - s.y / 2 > rt.y + 1 || p.y + s.y / 2 < lb.y - 1 || p.x - s.x / 2 > rt.x + 1 ||
             p.x + s.x / 2 < lb.x - 1;
  if (out) gameObject().destroy();
}
