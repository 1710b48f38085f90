#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/soundgen/effects.h"

namespace soundgen {

namespace {

using Scale = std::array<int, 7>;
constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr Scale kMixolydian = {0, 2, 4, 5, 7, 9, 10};
constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr Scale kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
constexpr Scale kHijaz = {0, 1, 4, 5,
                          7, 8, 10};  // the augmented second gives the desert its colour

constexpr int kBars = 8;
constexpr int kSteps = 8;  // eighth notes in a bar of four beats

enum class Voice { Square, Triangle, Bell, Flute, Marimba, Oud, Saw };
enum class Bass { Held, RootFifth, Octaves, Drone, Heavy };
enum class Drums { None, Light, Driving, Jungle, Darbuka, Sleigh, Heavy, Tense, Brush };

// Layers a track may add over lead, bass and drums.
enum Extra : unsigned {
  kArpeggio = 1,
  kPad = 2,      // the bar's chord held softly
  kEcho = 4,     // the lead repeats, fainter, a dotted eighth later
  kTremolo = 8,  // the lead restruck every sixteenth
  kRain = 16,    // drops falling at random
  kBubbles = 32,
  kShimmer = 64,  // high bells on chord tones
};

// How a track goes: everything else (the tune itself) is drawn from a generator seeded by the
// track's name, so each track is its own and the same on every build.
struct Track {
  double bpm;
  int root;  // midi note of the tonic
  Scale scale;
  std::array<int, kBars> chords;  // scale degree of each bar's chord
  Voice lead;
  double duty;  // of a square lead
  Bass bass;
  Drums drums;
  unsigned extras;
};

int pitchOf(const Track& track, int degree, int octave) {
  int o = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  int d = degree - 7 * o;
  return track.root + 12 * (o + octave) + track.scale[d];
}

// The chord tone of `chord` closest to `degree` (ties go either way by chance).
int nearestChordTone(int chord, int degree, Rng& rng) {
  int best = chord;
  int bestDistance = 99;
  for (int octave = -1; octave <= 2; ++octave) {
    for (int third = 0; third < 3; ++third) {
      int tone = chord + 2 * third + 7 * octave;
      int distance = std::abs(tone - degree);
      if (distance < bestDistance || (distance == bestDistance && rng.uniform() < 0.5)) {
        best = tone;
        bestDistance = distance;
      }
    }
  }
  return best;
}

struct MelodyNote {
  int step;    // from the start of the loop
  int length;  // in steps
  int degree;
};

// Two-bar phrases over one rhythm: A B A C, the last ending on the tonic.
std::vector<MelodyNote> compose(const Track& track, Rng& rng) {
  std::array<int, 2 * kSteps> rhythm{};  // length of the note starting at each step, 0 = none
  for (int step = 0; step < 2 * kSteps;) {
    int length = step % 4 == 0 ? rng.between(1, 3) : rng.between(1, 2);
    if (step + length > 2 * kSteps) length = 2 * kSteps - step;
    rhythm[step] = rng.uniform() < 0.12 && step % 4 != 0 ? 0 : length;  // an occasional rest
    step += length;
  }
  std::vector<MelodyNote> phrases[3];
  int degree = 4;
  for (int p = 0; p < 3; ++p) {
    for (int step = 0; step < 2 * kSteps; ++step) {
      if (!rhythm[step]) continue;
      int bar = (p == 0 ? 0 : p == 1 ? 2 : 6) + step / kSteps;
      int chord = track.chords[bar];
      if (step % 4 == 0) {
        degree = nearestChordTone(chord, degree, rng);
      } else {
        degree += rng.between(-2, 2);
      }
      degree = std::clamp(degree, 0, 11);
      phrases[p].push_back({step, rhythm[step], degree});
    }
  }
  // The closing phrase lands on the tonic and holds it.
  auto& close = phrases[2];
  close.erase(std::remove_if(close.begin(), close.end(),
                             [](const MelodyNote& n) { return n.step >= kSteps + 4; }),
              close.end());
  close.push_back({kSteps + 4, 4, 7});
  std::vector<MelodyNote> tune;
  const int order[4] = {0, 1, 0, 2};
  for (int part = 0; part < 4; ++part) {
    for (MelodyNote n : phrases[order[part]]) {
      n.step += part * 2 * kSteps;
      tune.push_back(n);
    }
  }
  return tune;
}

void bell(Sound& s, double at, double hz, double length, double gain) {
  s.add(tone(Wave::Sine, hz, 0, {0.002, 3, 0.05}), at, length, gain);
  s.add(tone(Wave::Sine, hz * 2.0, 0, {0.002, 7, 0.05}), at, length, gain * 0.35);
  s.add(tone(Wave::Sine, hz * 3.01, 0, {0.002, 12, 0.05}), at, length, gain * 0.12);
}

// One lead note of `length` seconds. Bells and plucked voices ring on past the note.
void playLead(Sound& s, const Track& track, double hz, double at, double length) {
  switch (track.lead) {
    case Voice::Square: {
      Note n = tone(Wave::Square, hz, 0, {0.005, 1.6, 0.03}, track.duty);
      n.vibratoRate = 5.5;
      n.vibratoDepth = length > 0.4 ? 0.006 : 0;
      s.add(n, at, length, 0.2);
      break;
    }
    case Voice::Triangle: {
      Note n = tone(Wave::Triangle, hz, 0, {0.005, 0.8, 0.03});
      n.vibratoRate = 5.5;
      n.vibratoDepth = length > 0.4 ? 0.006 : 0;
      s.add(n, at, length, 0.42);
      break;
    }
    case Voice::Bell:
      bell(s, at, hz, std::max(length, 0.9), 0.4);
      break;
    case Voice::Flute: {
      Note n = tone(Wave::Sine, hz, 0, {0.04, 0.6, 0.06});
      n.vibratoRate = 5;
      n.vibratoDepth = 0.008;
      s.add(n, at, length, 0.42);
      s.add(tone(Wave::Triangle, hz * 2, 0, {0.06, 1.5, 0.06}), at, length, 0.05);
      break;
    }
    case Voice::Marimba:
      s.add(tone(Wave::Sine, hz, 0, {0.001, 9, 0.03}), at, std::max(length, 0.35), 0.55);
      s.add(tone(Wave::Sine, hz * 4, 0, {0.001, 45, 0.01}), at, 0.08, 0.15);
      break;
    case Voice::Oud:
      s.add(tone(Wave::Saw, hz, 0, {0.002, 7, 0.03}), at, std::max(length, 0.3), 0.2);
      s.add(tone(Wave::Triangle, hz / 2, 0, {0.002, 5, 0.03}), at, std::max(length, 0.3), 0.22);
      break;
    case Voice::Saw:
      s.add(tone(Wave::Saw, hz, 0, {0.005, 1.2, 0.03}), at, length, 0.16);
      s.add(tone(Wave::Square, hz / 2, 0, {0.005, 1.2, 0.03}, 0.3), at, length, 0.07);
      break;
  }
}

void renderLead(Sound& s, const Track& track, double step, Rng& rng) {
  for (const MelodyNote& n : compose(track, rng)) {
    double hz = midiHz(pitchOf(track, n.degree, 0));
    double at = n.step * step;
    if (track.extras & kTremolo) {
      for (int k = 0; k < 2 * n.length; ++k) playLead(s, track, hz, at + k * step / 2, step * 0.45);
    } else {
      playLead(s, track, hz, at, n.length * step * 0.92);
    }
  }
}

void renderBass(Sound& s, const Track& track, int bar, double barStart, double step) {
  int chord = track.chords[bar];
  int root = pitchOf(track, chord, -2);
  int fifth = pitchOf(track, chord + 4, -2);
  Envelope pluck = {0.004, 1.2, 0.02};
  switch (track.bass) {
    case Bass::Held:
      for (int i = 0; i < kSteps; i += 4) {
        s.add(tone(Wave::Triangle, midiHz(root), 0, pluck), barStart + i * step, 3.6 * step, 0.55);
      }
      break;
    case Bass::RootFifth:
    case Bass::Octaves:
      for (int i = 0; i < kSteps; ++i) {
        int pitch = track.bass == Bass::RootFifth ? (i % 4 == 2 ? fifth : root)
                                                  : (i % 2 ? root + 12 : root);
        s.add(tone(Wave::Triangle, midiHz(pitch), 0, pluck), barStart + i * step, 0.9 * step, 0.55);
      }
      break;
    case Bass::Drone: {
      // The tonic and its fifth never leave; each bar's drone overlaps the next, so it never dips.
      double bar = kSteps * step;
      int tonic = track.root - 24;
      s.add(tone(Wave::Triangle, midiHz(tonic), 0, {0.15, 0, 0.3}), barStart, bar + 0.3, 0.3);
      s.add(tone(Wave::Sine, midiHz(tonic + 7), 0, {0.15, 0, 0.3}), barStart, bar + 0.3, 0.15);
      for (int i = 0; i < kSteps; i += 3) {
        s.add(tone(Wave::Triangle, midiHz(root + 12), 0, {0.003, 6, 0.02}), barStart + i * step,
              step * 1.5, 0.35);
      }
      break;
    }
    case Bass::Heavy:
      for (int i = 0; i < kSteps; i += 4) {
        Envelope heavy = {0.004, 1.5, 0.03};
        s.add(tone(Wave::Saw, midiHz(root), 0, heavy), barStart + i * step, 3.8 * step, 0.3);
        s.add(tone(Wave::Sine, midiHz(root), 0, heavy), barStart + i * step, 3.8 * step, 0.5);
      }
      break;
  }
}

void kick(Sound& s, double at, double gain, double length = 0.16) {
  s.add(tone(Wave::Sine, 130, 45, {0.001, 18 * 0.16 / length, 0.02}), at, length, gain);
}
void hat(Sound& s, double at, double gain, Rng& rng) {
  s.add(noise(6000, 0, {0.001, 60, 0.01}, true), at, 0.05, gain, rng);
}
void snare(Sound& s, double at, double gain, Rng& rng, double length = 0.14) {
  s.add(noise(5000, 0, {0.001, 22 * 0.14 / length, 0.02}), at, length, gain, rng);
}
void tom(Sound& s, double at, double hz, double gain) {
  s.add(tone(Wave::Sine, hz * 1.4, hz, {0.001, 14, 0.02}), at, 0.22, gain);
}

void renderDrums(Sound& s, const Track& track, int bar, double barStart, double step, Rng& rng) {
  for (int i = 0; i < kSteps; ++i) {
    double at = barStart + i * step;
    bool oddBar = bar % 2;
    switch (track.drums) {
      case Drums::None:
        break;
      case Drums::Light:
        if (i == 0) kick(s, at, 0.6);
        if (i % 2 == 0) hat(s, at, 0.12, rng);
        break;
      case Drums::Driving:
        if (i == 0 || i == 4 || (i == 7 && oddBar)) kick(s, at, 0.6);
        if (i == 2 || i == 6) snare(s, at, 0.35, rng);
        hat(s, at, 0.12, rng);
        break;
      case Drums::Jungle:
        // Toms answering each other over a shaker that never stops.
        if (i == 0 || i == 5) kick(s, at, 0.55);
        if (i == 3) tom(s, at, 110, 0.5);
        if (i == 6) tom(s, at, 160, 0.45);
        if (i == 2 || (i == 7 && oddBar)) tom(s, at, 230, 0.4);
        for (int half = 0; half < 2; ++half) {
          s.add(noise(7000, 0, {0.004, 45, 0.01}, true), at + half * step / 2, 0.06,
                half ? 0.14 : 0.08, rng);
        }
        break;
      case Drums::Darbuka:
        // Doum and tek in the rhythm of a street dance: D T . T D . T .
        if (i == 0 || i == 4) {
          s.add(tone(Wave::Sine, 95, 60, {0.001, 9, 0.02}), at, 0.3, 0.6);
          s.add(noise(900, 0, {0.001, 30, 0.02}), at, 0.08, 0.25, rng);
        }
        if (i == 1 || i == 3 || i == 6 || (i == 7 && oddBar)) {
          s.add(noise(8000, 3000, {0.001, 70, 0.01}), at, 0.05, 0.35, rng);
          s.add(tone(Wave::Sine, 520, 0, {0.001, 60, 0.01}), at, 0.05, 0.15);
        }
        break;
      case Drums::Sleigh:
        if (i == 0 || i == 4) kick(s, at, 0.35);
        for (int half = 0; half < 2; ++half) {
          double gain = i % 2 == 0 && !half ? 0.16 : 0.08;
          s.add(noise(9000, 0, {0.002, 25, 0.02}, true), at + half * step / 2, 0.12, gain, rng);
          for (double hz : {5274.0, 6272.0}) {
            s.add(tone(Wave::Sine, hz, 0, {0.001, 30, 0.02}), at + half * step / 2, 0.1,
                  gain * 0.2);
          }
        }
        break;
      case Drums::Heavy:
        if (i == 0 || i == 3 || (i == 5 && oddBar)) kick(s, at, 0.8, 0.4);
        if (i == 4) snare(s, at, 0.45, rng, 0.3);
        if (i == 0 && bar % 4 == 0) s.add(noise(7000, 0, {0.002, 3, 0.2}, true), at, 1.2, 0.2, rng);
        if (bar == kBars - 1 && i >= 4) tom(s, at, 200 - 35 * (i - 4), 0.55);
        if (i % 2 == 1) hat(s, at, 0.08, rng);
        break;
      case Drums::Tense:
        if (i == 0 || i == 3 || i == 6) kick(s, at, 0.6);
        if (i == 4) snare(s, at, 0.4, rng);
        if (i == 0 && bar == 0) s.add(noise(7000, 0, {0.002, 2.5, 0.2}, true), at, 1.2, 0.18, rng);
        // The last bar builds into the wrap with a snare roll.
        if (bar == kBars - 1 && i >= 4) {
          for (int q = 0; q < 4; ++q) snare(s, at + q * step / 4, 0.12 + 0.04 * q, rng, 0.08);
        }
        for (int half = 0; half < 2; ++half) hat(s, at + half * step / 2, 0.07, rng);
        break;
      case Drums::Brush:
        if (i == 0) kick(s, at, 0.35);
        if (i == 2 || i == 6) s.add(noise(3500, 1800, {0.03, 8, 0.05}), at, 0.2, 0.2, rng);
        break;
    }
  }
}

void renderExtras(Sound& s, const Track& track, int bar, double barStart, double step, Rng& rng) {
  int chord = track.chords[bar];
  if (track.extras & kArpeggio) {
    for (int i = 0; i < 2 * kSteps; ++i) {
      int degree = chord + 2 * (i % 3 == 2 ? 1 : i % 3 == 1 ? 2 : 0) + (i % 6 >= 3 ? 7 : 0);
      s.add(tone(Wave::Square, midiHz(pitchOf(track, degree, 0)), 0, {0.002, 14, 0.01}, 0.125),
            barStart + i * step / 2, step / 2 * 0.9, 0.07);
    }
  }
  if (track.extras & kPad) {
    // Overlapping the next bar by a little, so the pad swells from chord to chord.
    double length = kSteps * step + 0.35;
    for (int third = 0; third < 3; ++third) {
      Note n =
          tone(Wave::Triangle, midiHz(pitchOf(track, chord + 2 * third, -1)), 0, {0.25, 0, 0.4});
      n.vibratoRate = 4.5;
      n.vibratoDepth = 0.003;
      s.add(n, barStart, length, 0.09);
    }
  }
  if (track.extras & kRain) {
    for (int i = 0; i < 7; ++i) {
      double hz = 1300 + 1400 * rng.uniform();
      s.add(tone(Wave::Sine, hz, hz * 1.7, {0.001, 50, 0.01}),
            barStart + rng.uniform() * kSteps * step, 0.06, 0.1 + 0.08 * rng.uniform());
    }
  }
  if (track.extras & kBubbles) {
    for (int i = 0; i < 3; ++i) {
      double at = barStart + rng.uniform() * kSteps * step;
      int chain = rng.between(1, 3);
      for (int k = 0; k < chain; ++k) {
        double hz = 350 + 400 * rng.uniform();
        s.add(tone(Wave::Sine, hz, hz * 3, {0.005, 20, 0.01}), at + k * 0.07, 0.09, 0.12);
      }
    }
  }
  if (track.extras & kShimmer) {
    for (int i = 0; i < 3; ++i) {
      int degree = chord + 2 * rng.between(0, 2) + 14;
      bell(s, barStart + rng.between(0, 2 * kSteps - 1) * step / 2,
           midiHz(pitchOf(track, degree, 0)), 0.6, 0.08);
    }
  }
}

Sound render(const Track& track, Rng& rng) {
  const double step = 60.0 / track.bpm / 2;
  const double length = kBars * kSteps * step;
  Sound s(length, true);
  if (track.extras & kEcho) {
    Sound lead(length, true);
    renderLead(lead, track, step, rng);
    s.mix(lead, 0, 1);
    s.mix(lead, 3 * step, 0.35);
    s.mix(lead, 6 * step, 0.15);
  } else {
    renderLead(s, track, step, rng);
  }
  for (int bar = 0; bar < kBars; ++bar) {
    double barStart = bar * kSteps * step;
    renderBass(s, track, bar, barStart, step);
    renderDrums(s, track, bar, barStart, step, rng);
    renderExtras(s, track, bar, barStart, step, rng);
  }
  s.finish(0.7);
  return s;
}

// Title and hub tunes are bright and easy; each battle area has a mood of its own.
const Track kTracks[] = {
    // title, map, grounds, store, ending
    {112,
     60,
     kMajor,
     {0, 5, 3, 4, 0, 5, 3, 4},
     Voice::Square,
     0.5,
     Bass::RootFifth,
     Drums::Light,
     kArpeggio},
    {120,
     67,
     kMajor,
     {0, 3, 4, 0, 5, 3, 4, 4},
     Voice::Triangle,
     0.5,
     Bass::Held,
     Drums::Light,
     kArpeggio},
    {100, 65, kMajor, {0, 3, 0, 4, 0, 3, 4, 0}, Voice::Triangle, 0.5, Bass::Held, Drums::Light, 0},
    {116,
     63,
     kMajor,
     {0, 5, 1, 4, 0, 5, 1, 4},
     Voice::Square,
     0.25,
     Bass::RootFifth,
     Drums::Light,
     0},
    {100,
     60,
     kMajor,
     {0, 4, 5, 2, 3, 0, 3, 4},
     Voice::Triangle,
     0.5,
     Bass::Held,
     Drums::None,
     kArpeggio},
    // 1 meadow: bright and bouncing
    {132,
     65,
     kMajor,
     {0, 4, 5, 3, 0, 4, 3, 4},
     Voice::Square,
     0.25,
     Bass::RootFifth,
     Drums::Driving,
     kArpeggio},
    // 2 desert: a plucked lead in an exotic scale over a drone and hand drums
    {120, 62, kHijaz, {0, 1, 0, 1, 3, 1, 6, 0}, Voice::Oud, 0.5, Bass::Drone, Drums::Darbuka, 0},
    // 3 jungle: wooden bars and toms
    {126,
     67,
     kMixolydian,
     {0, 6, 3, 0, 0, 6, 3, 4},
     Voice::Marimba,
     0.5,
     Bass::Octaves,
     Drums::Jungle,
     0},
    // 4 forest: calm, a flute over a soft pad
    {100, 64, kMajor, {0, 3, 5, 4, 0, 3, 1, 4}, Voice::Flute, 0.5, Bass::Held, Drums::Brush, kPad},
    // 5 snow: bells and sleigh bells
    {112,
     70,
     kMajor,
     {0, 2, 3, 4, 0, 2, 3, 4},
     Voice::Bell,
     0.5,
     Bass::Held,
     Drums::Sleigh,
     kShimmer},
    // 6 rain marsh: minor, with drops
    {116,
     62,
     kMinor,
     {0, 6, 5, 4, 0, 6, 5, 4},
     Voice::Triangle,
     0.5,
     Bass::RootFifth,
     Drums::Light,
     kPad | kRain},
    // 7 canyon: a fast drive
    {150,
     62,
     kDorian,
     {0, 3, 0, 3, 0, 3, 6, 4},
     Voice::Square,
     0.25,
     Bass::Octaves,
     Drums::Driving,
     kArpeggio},
    // 8 dusk: warm and a little wistful, with an echo
    {104,
     63,
     kDorian,
     {0, 3, 6, 4, 0, 3, 5, 4},
     Voice::Triangle,
     0.5,
     Bass::Held,
     Drums::Brush,
     kPad | kEcho},
    // 9 volcano: low, slow and heavy
    {100, 52, kPhrygian, {0, 1, 0, 1, 6, 5, 1, 0}, Voice::Saw, 0.5, Bass::Heavy, Drums::Heavy, 0},
    // 10 storm: tense, fast, restless strings
    {160,
     64,
     kHarmonicMinor,
     {0, 3, 4, 0, 5, 3, 4, 4},
     Voice::Saw,
     0.5,
     Bass::RootFifth,
     Drums::Tense,
     kTremolo},
    // 11 undersea: dreamy, floating, bubbling
    {100,
     65,
     kLydian,
     {0, 1, 5, 1, 0, 1, 4, 0},
     Voice::Flute,
     0.5,
     Bass::Held,
     Drums::None,
     kPad | kEcho | kBubbles},
};

template <int Index>
Sound track(Rng& rng) {
  return render(kTracks[Index], rng);
}

}  // namespace

const std::vector<Clip>& music() {
  static const std::vector<Clip> list = {
      {"titlebgm", track<0>},    {"mapbgm", track<1>},     {"moribgm", track<2>},
      {"storebgm", track<3>},    {"endingbgm", track<4>},  {"stage1bgm", track<5>},
      {"stage2bgm", track<6>},   {"stage3bgm", track<7>},  {"stage4bgm", track<8>},
      {"stage5bgm", track<9>},   {"stage6bgm", track<10>}, {"stage7bgm", track<11>},
      {"stage8bgm", track<12>},  {"stage9bgm", track<13>}, {"stage10bgm", track<14>},
      {"stage11bgm", track<15>},
  };
  return list;
}

}  // namespace soundgen
