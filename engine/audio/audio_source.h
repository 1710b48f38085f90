#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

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

void registerAudioTypes(Registry& registry);

}  // namespace engine
