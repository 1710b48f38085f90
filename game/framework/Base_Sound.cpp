// Base: sound effects by name, sound channels and the sound switch that sets every audio
// player's volume to 1 or 0.
#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs_store.h"
#include "game/framework/Base.h"

namespace {
void setVolume(engine::AudioSource* player, int value) {
  // Accepting null lets the loops below pass on findAudioPlayer's result for objects that have no
  // player.
  if (!player) return;
  player->volume = static_cast<float>(value);
  player->refresh();
}
}  // namespace

engine::AudioSource* Base::findAudioPlayer(GameObject g) const {
  return g.getComponent<engine::AudioSource>();
}

// Plays a clip through the player of "Main", which is looked up only while `audioSource` is empty.
// A name is resolved once: the result, even a null one, stays in `audTbl` and is used by later
// calls.
void Base::SoundOn(const std::string& src) {
  if (!audioSource) audioSource = findAudioPlayer(GO("Main"));
  auto it = audTbl.find(src);
  if (it == audTbl.end())
    it = audTbl.emplace(src, services().audio ? services().audio->clip("Audio/" + src) : nullptr)
             .first;
  if (auto* player = audioSource.get(); player && it->second) player->playOneShot(it->second);
}

// Gives each `idx` its own object and player, made when its table entry is empty. `channel` is a
// reference, so assigning it fills the table. A new player takes its volume from the switch; later
// shots on that channel do not read the switch again.
void Base::AudioShot(int idx, const engine::ClipRef& c) {
  GameObject& channel = _audTbl[idx];
  if (!channel) {
    channel = services().world->create("AudioShot" + std::to_string(idx), gameObject());
    setVolume(channel.addComponent<engine::AudioSource>(), _AudioStatus());
  }
  if (auto* player = findAudioPlayer(channel); player && c) player->playOneShot(c);
}

// Sound counts as on (1) when nothing is stored or there is no preference store.
int Base::_AudioStatus() const {
  return services().prefs ? static_cast<int>(services().prefs->getInt(_AudioStatusKey, 1)) : 1;
}

void Base::_AudioStatus(int value) {
  if (services().prefs) services().prefs->setInt(_AudioStatusKey, value);
}

void Base::SetAudioVol(GameObject g) {
  int value = _AudioStatus();
  for (GameObject& o : GetMyChild(g)) setVolume(findAudioPlayer(o), value);
}

// Flips the switch, 1 to 0 and any other value to 1, and shows `gm` at half transparency when the
// sound goes off.
void Base::SetVolumeSimple(GameObject gm) {
  int a = _AudioStatus();
  _AudioStatus(a == 1 ? 0 : 1);
  SetAlpha(gm, a == 1 ? 0.5f : 1.0f);
  // Read back rather than computed, so the players follow what the store really holds.
  int now = _AudioStatus();
  for (GameObject& o : GetMyChild(gameObject())) setVolume(findAudioPlayer(o), now);
}

// An exception ends the loop and is logged here; players already visited keep the new volume.
void Base::AudioVolumAllSet() {
  try {
    int value = _AudioStatus();
    for (GameObject& o : services().world->allObjects()) setVolume(findAudioPlayer(o), value);
  } catch (const std::exception& e) {
    engine::log().error(std::string("AudioVolumAllSet >- ") + e.what());
  }
}
