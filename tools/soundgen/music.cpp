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
constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr Scale kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

constexpr int kBars = 8;
constexpr int kSteps = 8;  // eighth notes in a bar of four beats

// How a track goes: everything else (the tune itself) is drawn from a generator seeded by the
// track's name, so each track is its own and the same on every build.
struct Track {
  double bpm;
  int root;  // midi note of the tonic
  Scale scale;
  std::array<int, kBars> chords;  // scale degree of each bar's chord
  Wave lead;
  double duty;
  int bass;   // 0 held roots, 1 root and fifth in eighths, 2 bouncing octaves
  int drums;  // 0 none, 1 light, 2 driving
  bool arpeggio;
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

Sound render(const Track& track, Rng& rng) {
  const double step = 60.0 / track.bpm / 2;
  Sound s(kBars * kSteps * step, true);

  for (const MelodyNote& n : compose(track, rng)) {
    Note lead = tone(track.lead, midiHz(pitchOf(track, n.degree, 0)), 0,
                     {0.005, track.lead == Wave::Triangle ? 0.8 : 1.6, 0.03}, track.duty);
    lead.vibratoRate = 5.5;
    lead.vibratoDepth = n.length >= 3 ? 0.006 : 0;
    double gain = track.lead == Wave::Triangle ? 0.42 : 0.2;
    s.add(lead, n.step * step, n.length * step * 0.92, gain);
  }

  for (int bar = 0; bar < kBars; ++bar) {
    int chord = track.chords[bar];
    double barStart = bar * kSteps * step;
    int bassRoot = pitchOf(track, chord, -2);
    int bassFifth = pitchOf(track, chord + 4, -2);
    for (int i = 0; i < kSteps; ++i) {
      int pitch = 0;
      double length = 1;
      if (track.bass == 0 && i % 4 == 0) {
        pitch = bassRoot;
        length = 3.6;
      } else if (track.bass == 1) {
        pitch = i % 4 == 2 ? bassFifth : bassRoot;
      } else if (track.bass == 2) {
        pitch = i % 2 ? bassRoot + 12 : bassRoot;
      }
      if (!pitch) continue;
      s.add(tone(Wave::Triangle, midiHz(pitch), 0, {0.004, 1.2, 0.02}), barStart + i * step,
            length * step * 0.9, 0.55);
    }
    if (track.arpeggio) {
      for (int i = 0; i < 2 * kSteps; ++i) {
        int degree = chord + 2 * (i % 3 == 2 ? 1 : i % 3 == 1 ? 2 : 0) + (i % 6 >= 3 ? 7 : 0);
        s.add(tone(Wave::Square, midiHz(pitchOf(track, degree, 0)), 0, {0.002, 14, 0.01}, 0.125),
              barStart + i * step / 2, step / 2 * 0.9, 0.07);
      }
    }
    for (int i = 0; i < kSteps && track.drums > 0; ++i) {
      double at = barStart + i * step;
      bool kick = i == 0 || (track.drums == 2 && i == 4) || (track.drums == 2 && i == 7 && bar % 2);
      bool snare = track.drums == 2 && (i == 2 || i == 6);
      bool hat = track.drums == 2 || i % 2 == 0;
      Note kickNote = tone(Wave::Sine, 130, 0, {0.001, 18, 0.02});
      kickNote.to = 45;
      if (kick) s.add(kickNote, at, 0.16, 0.6);
      Noise hiss;
      hiss.highPass = true;
      hiss.lowFrom = 6000;
      hiss.envelope = {0.001, 60, 0.01};
      if (hat) s.add(hiss, at, 0.05, 0.12, rng);
      if (snare) {
        Noise crack;
        crack.lowFrom = 5000;
        crack.envelope = {0.001, 22, 0.02};
        s.add(crack, at, 0.14, 0.35, rng);
      }
    }
  }
  s.finish(0.7);
  return s;
}

// Title and hub tunes are bright and easy; the stages get faster and darker area by area.
const Track kTracks[] = {
    {112, 60, kMajor, {0, 5, 3, 4, 0, 5, 3, 4}, Wave::Square, 0.5, 1, 1, true},           // title
    {120, 67, kMajor, {0, 3, 4, 0, 5, 3, 4, 4}, Wave::Triangle, 0.5, 0, 1, true},         // map
    {100, 65, kMajor, {0, 3, 0, 4, 0, 3, 4, 0}, Wave::Triangle, 0.5, 0, 1, false},        // grounds
    {116, 63, kMajor, {0, 5, 1, 4, 0, 5, 1, 4}, Wave::Square, 0.25, 1, 1, false},         // store
    {100, 60, kMajor, {0, 4, 5, 2, 3, 0, 3, 4}, Wave::Triangle, 0.5, 0, 0, true},         // ending
    {132, 65, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, Wave::Square, 0.25, 1, 2, false},         // stage1
    {140, 62, kMajor, {0, 3, 0, 4, 5, 3, 4, 4}, Wave::Square, 0.5, 2, 2, true},           // stage2
    {126, 69, kMixolydian, {0, 6, 3, 0, 0, 6, 3, 4}, Wave::Triangle, 0.5, 2, 2, true},    // stage3
    {138, 64, kMinor, {0, 5, 2, 6, 0, 5, 3, 4}, Wave::Square, 0.25, 1, 2, false},         // stage4
    {100, 70, kMajor, {0, 2, 3, 4, 0, 2, 3, 4}, Wave::Triangle, 0.5, 0, 0, true},         // stage5
    {120, 60, kMinor, {0, 6, 5, 4, 0, 6, 5, 4}, Wave::Square, 0.5, 1, 2, true},           // stage6
    {144, 62, kDorian, {0, 3, 0, 3, 0, 3, 6, 4}, Wave::Square, 0.25, 2, 2, false},        // stage7
    {150, 66, kMinor, {0, 5, 6, 0, 3, 5, 6, 4}, Wave::Square, 0.125, 1, 2, true},         // stage8
    {160, 64, kPhrygian, {0, 1, 0, 1, 6, 5, 1, 0}, Wave::Square, 0.5, 2, 2, false},       // stage9
    {136, 67, kHarmonicMinor, {0, 3, 4, 0, 5, 3, 4, 4}, Wave::Square, 0.25, 1, 2, true},  // 10
    {152, 60, kHarmonicMinor, {0, 5, 3, 4, 0, 5, 1, 4}, Wave::Square, 0.5, 2, 2, true},   // 11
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
