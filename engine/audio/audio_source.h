#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/value_codec.h"

namespace engine {

class Registry;

// An audio player on an object: one voice for play() (clip, looping or not) and any number of
// one-shots. Plays go to the current context's AudioSystem, tagged with the object's path.
class AudioSource : public Behaviour {
 public:
  std::string_view typeName() const override { return "AudioSource"; }
  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;

  ClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void play();
  void playOneShot(const ClipRef& clip, float volumeScale = 1);
  void stop();
  bool isPlaying() const;
  // Applies a changed volume or pitch to what is playing.
  void refresh();

 private:
  Voice voice_;
  std::vector<Voice> oneShots_;
};

// A clip reads and writes as its resource path ("Audio/monyu"); a missing clip reads as none.
template <>
struct Codec<ClipRef> {
  static Json encode(const ClipRef& clip);
  static bool decode(const Json& j, ClipRef& out, std::string& error);
};

void registerAudioTypes(Registry& registry);

}  // namespace engine
