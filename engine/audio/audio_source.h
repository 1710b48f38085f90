#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {

// An audio player on an object: one voice for play() (clip, looping or not) and any number of
// one-shots. Plays go to the current context's AudioSystem, tagged with the object's path.
class AudioSource : public Behaviour {
 public:
  ENGINE_TYPE(AudioSource)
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

  template <class B>
  static void Bind(B& b) {
    b.field("clip", &AudioSource::clip)
        .property(
            "volume", [](const AudioSource& self) { return self.volume; },
            [](AudioSource& self, const float& v) {
              self.volume = v;
              self.refresh();
            })
        .property(
            "pitch", [](const AudioSource& self) { return self.pitch; },
            [](AudioSource& self, const float& v) {
              self.pitch = v;
              self.refresh();
            })
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("isPlaying", &AudioSource::isPlaying);
  }

 private:
  Voice voice_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
