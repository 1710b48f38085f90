/*
 * Turns notes and filtered noise into samples, sums them in a float buffer and writes that buffer
 * as 16-bit PCM. Both add overloads work out frequency or cut-off, envelope and waveform sample by
 * sample, and addAt places each result in the buffer. Sums may pass 1.0 while layers build up, so
 * finish must run after the last add or mix and before writeWav, which clips whatever is still too
 * loud.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/wav_writer.h"

namespace soundgen {

namespace {

double waveAt(Wave wave, double phase, double duty) {
  // Keeps only the fraction, so callers can let the phase grow without limit; 2.75 and -0.25 both
  // become 0.75.
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTau * phase);
    case Wave::Square:
      return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
      return 2 * phase - 1;
  }
  return 0;
}

// Equal fractions give equal pitch ratios: 130 to 45 Hz passes about 76 Hz halfway, not 87.5. The
// early return also keeps a zero target out of the ratio.
double glide(double from, double to, double fraction) {
  if (to <= 0 || to == from) return from;
  return from * std::pow(to / from, fraction);
}

}  // namespace

Note tone(Wave wave, double from, double to, Envelope envelope, double duty) {
  Note note;
  note.wave = wave;
  note.from = from;
  note.to = to;
  note.duty = duty;
  note.envelope = envelope;
  return note;
}

Noise noise(double lowFrom, double lowTo, Envelope envelope, bool highPass) {
  Noise n;
  n.lowFrom = lowFrom;
  n.lowTo = lowTo;
  n.highPass = highPass;
  n.envelope = envelope;
  return n;
}

double Envelope::at(double t, double length) const {
  double level = attack > 0 && t < attack ? t / attack : 1.0;
  if (decay > 0) level *= std::exp(-decay * t);
  // Release multiplies the attack and decay level, so a note shorter than its release starts below
  // full level.
  double left = length - t;
  if (release > 0 && left < release) level *= std::max(0.0, left / release);
  return level;
}

std::uint64_t Rng::next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 2685821657736338717ull;
}

// Dropping 11 bits leaves 53, which a double holds exactly, so the result can't round up to 1.
double Rng::uniform() { return double(next() >> 11) / double(1ull << 53); }

// Needs high >= low; high == low - 1 would divide by zero.
int Rng::between(int low, int high) {
  return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
}

std::uint64_t hashName(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Sound::Sound(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop) {}

void Sound::addAt(long index, double value) {
  long n = static_cast<long>(samples_.size());
  // The second modulo handles negative indexes: with n = 100, -1 becomes 99.
  if (loop_ && n > 0) index = ((index % n) + n) % n;
  if (index >= 0 && index < n) samples_[index] += static_cast<float>(value);
}

void Sound::add(const Note& note, double start, double length, double gain) {
  long first = std::lround(start * kRate);
  long count = std::lround(length * kRate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double f = glide(note.from, note.to, double(i) / count);
    if (note.vibratoDepth > 0) f *= 1 + note.vibratoDepth * std::sin(kTau * note.vibratoRate * t);
    // Summing steps keeps the wave continuous while f changes; computing f * t would bend the
    // pitch.
    phase += f / kRate;
    addAt(first + i, gain * note.envelope.at(t, length) * waveAt(note.wave, phase, note.duty));
  }
}

void Sound::add(const Noise& noise, double start, double length, double gain, Rng& rng) {
  long first = std::lround(start * kRate);
  long count = std::lround(length * kRate);
  double low = 0;
  for (long i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double cutoff = glide(noise.lowFrom, noise.lowTo, double(i) / count);
    double k = 1 - std::exp(-kTau * cutoff / kRate);
    // One draw per sample, so changing a noise's length shifts all later draws from the same rng.
    double white = rng.bipolar();
    low += k * (white - low);
    double value = noise.highPass ? white - low : low;
    addAt(first + i, gain * noise.envelope.at(t, length) * value);
  }
}

void Sound::mix(const Sound& other, double start, double gain) {
  long first = std::lround(start * kRate);
  for (size_t i = 0; i < other.samples_.size(); ++i) {
    addAt(first + static_cast<long>(i), gain * other.samples_[i]);
  }
}

void Sound::finish(double peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    auto scale = static_cast<float>(peak / loudest);
    for (float& s : samples_) s *= scale;
  }
  // A loop skips the fades, which would be heard as a dip at every wrap.
  if (loop_) return;
  // At most 44 samples; the half-size limit stops the two ramps overlapping in very short sounds.
  size_t fade = std::min<size_t>(samples_.size() / 2, kRate / 500);  // 2 ms
  for (size_t i = 0; i < fade; ++i) {
    auto f = static_cast<float>(double(i) / fade);
    samples_[i] *= f;
    samples_[samples_.size() - 1 - i] *= f;
  }
}

bool Sound::writeWav(const std::filesystem::path& file) const {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples_.size());
  for (float s : samples_)
    pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  return engine::writeWav(file, pcm, kRate);
}

}  // namespace soundgen
