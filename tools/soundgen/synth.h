#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A tiny deterministic synthesiser: every clip is built from oscillators, noise and envelopes
// into a mono float buffer, then written as 16-bit PCM. Same input, same bytes, on every run.
namespace soundgen {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

enum class Wave { Sine, Square, Triangle, Saw };

// Amplitude over a note: a linear attack, an exponential decay (per second; 0 keeps the level),
// and a linear release over the last `release` seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0;
  double release = 0.01;
  double at(double t, double length) const;
};

// A pitched note. The frequency glides exponentially from `from` to `to` over the note; vibrato
// wobbles it by `vibratoDepth` (a fraction) at `vibratoRate` Hz.
struct Note {
  Wave wave = Wave::Square;
  double from = 440;
  double to = 0;  // 0: same as `from`
  double duty = 0.5;
  double vibratoRate = 0;
  double vibratoDepth = 0;
  Envelope envelope;
};

// Noise shaped by a one-pole low-pass whose cut-off glides from `lowFrom` to `lowTo` Hz; with
// `highPass` the low part is removed instead (a hiss rather than a rumble).
struct Noise {
  double lowFrom = 8000;
  double lowTo = 0;  // 0: same as `lowFrom`
  bool highPass = false;
  Envelope envelope;
};

Note tone(Wave wave, double from, double to, Envelope envelope, double duty = 0.5);
Noise noise(double lowFrom, double lowTo, Envelope envelope, bool highPass = false);

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next();
  double uniform();                // [0, 1)
  int between(int low, int high);  // both ends included
  double bipolar() { return uniform() * 2 - 1; }

 private:
  std::uint64_t state_;
};

std::uint64_t hashName(const std::string& name);

class Sound {
 public:
  explicit Sound(double seconds, bool loop = false);
  double seconds() const { return double(samples_.size()) / kRate; }
  size_t size() const { return samples_.size(); }
  const std::vector<float>& samples() const { return samples_; }

  // Adds a note or noise from `start` for `length` seconds at `gain`. In a looping sound what
  // runs past the end continues at the start, so the loop has no seam.
  void add(const Note& note, double start, double length, double gain);
  void add(const Noise& noise, double start, double length, double gain, Rng& rng);
  void mix(const Sound& other, double start, double gain);
  // Adds one sample: dropped outside a one-shot, wrapped into a loop.
  void addAt(long index, double value);
  bool loops() const { return loop_; }

  // Scales so that the loudest sample is `peak`; fades the first and last milliseconds of a
  // one-shot so it starts and ends without a click.
  void finish(double peak);
  bool writeWav(const std::filesystem::path& file) const;

 private:
  std::vector<float> samples_;
  bool loop_;
};

// Equal temperament: midi note 69 is A4 = 440 Hz.
double midiHz(double note);

}  // namespace soundgen
