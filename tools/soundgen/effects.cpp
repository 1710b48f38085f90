#include "tools/soundgen/effects.h"

#include <cmath>

namespace soundgen {

namespace {

Envelope hit(double decay, double release = 0.02) { return {0.002, decay, release}; }

// A bell: a sine with two quieter, faster-dying partials.
void bell(Sound& s, double start, double hz, double length, double gain) {
  s.add(tone(Wave::Sine, hz, 0, hit(6)), start, length, gain);
  s.add(tone(Wave::Sine, hz * 2.0, 0, hit(12)), start, length, gain * 0.35);
  s.add(tone(Wave::Sine, hz * 3.01, 0, hit(20)), start, length, gain * 0.15);
}

// A coin: a short square blip, then a higher ringing one.
Sound coin(Rng&) {
  Sound s(0.45);
  s.add(tone(Wave::Square, midiHz(83), 0, {0.001, 0, 0.005}, 0.25), 0, 0.07, 0.35);
  s.add(tone(Wave::Square, midiHz(88), 0, hit(7, 0.05), 0.25), 0.07, 0.38, 0.35);
  bell(s, 0.07, midiHz(88), 0.38, 0.25);
  s.finish(0.8);
  return s;
}

Sound coin2(Rng&) {
  Sound s(0.5);
  const double notes[] = {79, 84, 91};
  for (int i = 0; i < 3; ++i) {
    s.add(tone(Wave::Square, midiHz(notes[i]), 0, hit(i == 2 ? 6 : 20), 0.25), i * 0.06,
          i == 2 ? 0.38 : 0.08, 0.3);
    bell(s, i * 0.06, midiHz(notes[i]), 0.3, 0.15);
  }
  s.finish(0.8);
  return s;
}

// Many coins tumbling in: dings at random times and pitches, thinning out.
Sound cccoin(Rng& rng) {
  Sound s(1.2);
  for (int i = 0; i < 14; ++i) {
    double at = 0.9 * std::pow(i / 14.0, 1.3) + rng.uniform() * 0.03;
    double note = 84 + rng.between(0, 2) * 4 + (rng.uniform() < 0.5 ? 0 : 7);
    s.add(tone(Wave::Square, midiHz(note), 0, hit(14), 0.25), at, 0.25, 0.22);
    bell(s, at, midiHz(note), 0.25, 0.12);
    s.add(noise(9000, 0, hit(400, 0.002), true), at, 0.01, 0.3, rng);  // metal on metal
  }
  s.finish(0.8);
  return s;
}

Sound puni(Rng&) {  // a soft rubbery poke
  Sound s(0.14);
  s.add(tone(Wave::Sine, 380, 760, hit(18, 0.03)), 0, 0.14, 0.8);
  s.add(tone(Wave::Triangle, 190, 380, hit(25, 0.03)), 0, 0.14, 0.3);
  s.finish(0.75);
  return s;
}

Sound bu(Rng&) {  // a low refusal buzz
  Sound s(0.38);
  Note buzz = tone(Wave::Square, 110, 98, {0.005, 1.5, 0.05}, 0.4);
  buzz.vibratoRate = 28;
  buzz.vibratoDepth = 0.03;
  s.add(buzz, 0, 0.38, 0.5);
  s.add(tone(Wave::Saw, 55, 49, {0.005, 1.5, 0.05}), 0, 0.38, 0.3);
  s.finish(0.7);
  return s;
}

Sound pon(Rng&) {  // a pop: a quick downward drop
  Sound s(0.16);
  s.add(tone(Wave::Sine, 900, 220, hit(22)), 0, 0.16, 0.9);
  s.add(tone(Wave::Triangle, 1800, 440, hit(40)), 0, 0.08, 0.2);
  s.finish(0.8);
  return s;
}

Sound paku(Rng& rng) {  // a bite: two wet clicks
  Sound s(0.22);
  for (double at : {0.0, 0.11}) {
    s.add(noise(3000, 800, hit(45)), at, 0.08, 0.7, rng);
    s.add(tone(Wave::Sine, 520, 260, hit(35)), at, 0.08, 0.6);
  }
  s.finish(0.75);
  return s;
}

Sound syakin(Rng& rng) {  // a blade drawn: a hiss that rises, then a metallic ring
  Sound s(0.6);
  s.add(noise(2500, 9000, {0.02, 0, 0.02}, true), 0, 0.12, 0.4, rng);
  const double ring[] = {2637, 3520, 4699};
  for (double hz : ring) s.add(tone(Wave::Sine, hz, 0, hit(7, 0.05)), 0.1, 0.5, 0.22);
  s.add(tone(Wave::Square, 1760, 0, hit(16), 0.15), 0.1, 0.3, 0.1);
  s.finish(0.75);
  return s;
}

Sound lvlup(Rng&) {  // a rising arpeggio and a held chord
  Sound s(0.9);
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    s.add(tone(Wave::Square, midiHz(notes[i]), 0, hit(5, 0.05), 0.25), i * 0.08, 0.9 - i * 0.08,
          0.22);
  }
  s.add(tone(Wave::Triangle, midiHz(60), 0, hit(3, 0.1)), 0, 0.9, 0.3);
  s.finish(0.8);
  return s;
}

Sound atck(Rng& rng) {  // a hit: a noise crack over a thump
  Sound s(0.2);
  s.add(noise(6000, 900, hit(30)), 0, 0.18, 0.9, rng);
  s.add(tone(Wave::Sine, 180, 60, hit(20)), 0, 0.2, 0.8);
  s.finish(0.85);
  return s;
}

Sound start(Rng&) {  // a short fanfare
  Sound s(0.8);
  const double notes[] = {67, 72, 76, 79};
  const double lengths[] = {0.1, 0.1, 0.1, 0.5};
  double at = 0;
  for (int i = 0; i < 4; ++i) {
    s.add(tone(Wave::Square, midiHz(notes[i]), 0, {0.005, i == 3 ? 3.0 : 0.0, 0.03}, 0.5), at,
          lengths[i], 0.3);
    s.add(tone(Wave::Square, midiHz(notes[i] - 12), 0, {0.005, i == 3 ? 3.0 : 0.0, 0.03}, 0.25), at,
          lengths[i], 0.15);
    at += lengths[i];
  }
  s.finish(0.55);
  return s;
}

Sound button(Rng&) {  // a crisp tick
  Sound s(0.06);
  s.add(tone(Wave::Square, 1320, 990, hit(60, 0.01), 0.5), 0, 0.06, 0.5);
  s.finish(0.6);
  return s;
}

Sound monyu(Rng&) {  // a soft squishy wobble for panels
  Sound s(0.25);
  Note squish = tone(Wave::Sine, 260, 520, {0.01, 6, 0.05});
  squish.vibratoRate = 22;
  squish.vibratoDepth = 0.08;
  s.add(squish, 0, 0.25, 0.8);
  s.add(tone(Wave::Triangle, 130, 260, {0.01, 8, 0.05}), 0, 0.25, 0.3);
  s.finish(0.7);
  return s;
}

Sound pichu(Rng&) {  // a tiny chirp
  Sound s(0.12);
  s.add(tone(Wave::Sine, 1600, 3200, hit(20)), 0, 0.06, 0.7);
  s.add(tone(Wave::Sine, 2400, 3600, hit(30)), 0.06, 0.06, 0.5);
  s.finish(0.7);
  return s;
}

Sound heal02(Rng&) {  // a shimmering rise
  Sound s(1.0);
  const double notes[] = {72, 76, 79, 83, 84, 88, 91, 95};
  for (int i = 0; i < 8; ++i) {
    Note n = tone(Wave::Sine, midiHz(notes[i]), 0, {0.02, 3, 0.2});
    n.vibratoRate = 6;
    n.vibratoDepth = 0.01;
    s.add(n, i * 0.07, 1.0 - i * 0.07, 0.25);
  }
  s.add(tone(Wave::Triangle, midiHz(60), midiHz(72), {0.1, 1.5, 0.3}), 0, 1.0, 0.25);
  s.finish(0.75);
  return s;
}

Sound bishi(Rng& rng) {  // a thrust: a quick rush of air ending in a sharp snap
  Sound s(0.26);
  s.add(noise(1200, 5000, {0.06, 0, 0.01}, true), 0, 0.08, 0.35, rng);
  s.add(noise(9000, 2000, hit(35), true), 0.08, 0.18, 1.0, rng);
  s.add(tone(Wave::Saw, 1200, 300, hit(50)), 0.08, 0.05, 0.3);
  s.finish(0.85);
  return s;
}

Sound kyrin(Rng&) {  // a sparkling two-bell chime
  Sound s(0.8);
  bell(s, 0, midiHz(93), 0.8, 0.5);
  bell(s, 0.09, midiHz(100), 0.7, 0.45);
  s.finish(0.75);
  return s;
}

Sound kyurin(Rng&) {  // the results panel's level-up chime: three bells going up
  Sound s(1.0);
  const double notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) bell(s, i * 0.08, midiHz(notes[i]), 1.0 - i * 0.08, 0.35);
  s.finish(0.75);
  return s;
}

Sound kyurururu(Rng&) {  // the experience bar filling: a fast warble sweeping up
  Sound s(0.7);
  Note n = tone(Wave::Square, 500, 1800, {0.01, 0, 0.08}, 0.3);
  n.vibratoRate = 30;
  n.vibratoDepth = 0.06;
  s.add(n, 0, 0.7, 0.4);
  s.finish(0.35);
  return s;
}

Sound popopon(Rng&) {  // three pops going up
  Sound s(0.5);
  for (int i = 0; i < 3; ++i) {
    double hz = 500 * std::pow(1.35, i);
    s.add(tone(Wave::Sine, hz * 2, hz * 0.6, hit(20)), i * 0.13, 0.14, 0.8);
  }
  s.finish(0.8);
  return s;
}

Sound pppn(Rng& rng) {  // a boss bursting into rewards: a pop cascade with sparkles
  Sound s(1.0);
  for (int i = 0; i < 6; ++i) {
    double hz = 400 * std::pow(1.25, i);
    s.add(tone(Wave::Sine, hz * 2, hz * 0.6, hit(20)), i * 0.09, 0.14, 0.7);
  }
  for (int i = 0; i < 8; ++i) {
    double at = 0.3 + rng.uniform() * 0.55;
    bell(s, at, midiHz(rng.between(88, 100)), 0.3, 0.12);
  }
  s.finish(0.8);
  return s;
}

Sound peko(Rng&) {  // a small landing bump
  Sound s(0.1);
  s.add(tone(Wave::Sine, 420, 180, hit(40)), 0, 0.1, 0.8);
  s.add(tone(Wave::Square, 840, 400, hit(70), 0.25), 0, 0.04, 0.15);
  s.finish(0.65);
  return s;
}

Sound zasyu(Rng& rng) {  // a claw: three swept scratches close together, one a talon
  Sound s(0.36);
  for (int i = 0; i < 3; ++i) {
    s.add(noise(1500 + 500 * i, 9000, {0.02, 0, 0.1}, true), i * 0.045, 0.14, 0.9 - 0.15 * i, rng);
  }
  s.add(noise(4000, 1000, hit(25)), 0.05, 0.25, 0.35, rng);
  s.finish(0.8);
  return s;
}

// A drain blast: a heavy double thud, then a gurgling slurp as the life is drawn in.
Sound dadann(Rng& rng) {
  Sound s(1.0);
  s.add(tone(Wave::Sine, 110, 45, hit(14)), 0, 0.2, 0.7);
  s.add(noise(2000, 300, hit(30)), 0, 0.12, 0.5, rng);
  s.add(tone(Wave::Sine, 95, 35, hit(8)), 0.13, 0.3, 1.0);
  s.add(noise(3000, 250, hit(16)), 0.13, 0.25, 0.7, rng);
  for (int i = 0; i < 9; ++i) {
    double at = 0.36 + i * 0.06;
    s.add(noise(3200 * std::pow(0.82, i), 0, {0.01, 12, 0.02}), at, 0.07, 0.45, rng);
  }
  Note slurp = tone(Wave::Sine, 900, 240, {0.06, 1.5, 0.1});
  slurp.vibratoRate = 14;
  slurp.vibratoDepth = 0.12;
  s.add(slurp, 0.34, 0.62, 0.35);
  s.finish(0.85);
  return s;
}

// A firework: a pop, then a shower of crackles that thins out, with a few glints.
Sound hanabi(Rng& rng) {
  Sound s(1.3);
  s.add(tone(Wave::Sine, 700, 140, hit(25)), 0, 0.12, 0.8);
  s.add(noise(6000, 800, hit(30)), 0, 0.1, 0.6, rng);
  for (int i = 0; i < 60; ++i) {
    double at = 0.08 + 1.1 * std::pow(rng.uniform(), 1.6);
    double gain = 0.6 + 0.8 * rng.uniform();
    s.add(noise(2500, 0, hit(400, 0.002), true), at, 0.005 + 0.006 * rng.uniform(), gain, rng);
  }
  for (int i = 0; i < 5; ++i) {
    bell(s, 0.15 + rng.uniform() * 0.6, midiHz(rng.between(91, 103)), 0.3, 0.03);
  }
  s.finish(0.8);
  return s;
}

Sound hyun(Rng& rng) {  // a throw: a whoosh that swells and passes
  Sound s(0.32);
  s.add(noise(900, 5500, {0.12, 0, 0.18}, true), 0, 0.32, 0.9, rng);
  s.add(noise(500, 1500, {0.12, 0, 0.18}), 0, 0.32, 0.4, rng);
  s.finish(0.7);
  return s;
}

Sound zusya(Rng& rng) {  // something heavy sliding down and landing
  Sound s(0.45);
  s.add(noise(1200, 300, {0.01, 5, 0.1}), 0, 0.45, 1.0, rng);
  s.add(tone(Wave::Sine, 120, 45, hit(9)), 0, 0.4, 0.8);
  s.finish(0.85);
  return s;
}

Sound bakuoon(Rng& rng) {  // an explosion: a roar of noise that darkens, over a deep boom
  Sound s(1.6);
  s.add(noise(5000, 250, {0.005, 2.5, 0.3}), 0, 1.6, 1.0, rng);
  s.add(noise(9000, 3000, hit(18), true), 0, 0.2, 0.5, rng);
  s.add(tone(Wave::Sine, 90, 30, {0.005, 3, 0.3}), 0, 1.2, 0.9);
  s.finish(0.9);
  return s;
}

Sound mukukukuku(Rng&) {  // growing: a pulsing tone creeping up
  Sound s(1.1);
  for (int i = 0; i < 10; ++i) {
    double hz = 220 * std::pow(1.08, i);
    s.add(tone(Wave::Square, hz, hz * 1.06, {0.01, 0, 0.03}, 0.3), i * 0.1, 0.09, 0.35);
    s.add(tone(Wave::Sine, hz / 2, 0, {0.01, 0, 0.03}), i * 0.1, 0.09, 0.3);
  }
  s.finish(0.7);
  return s;
}

Sound cannon(Rng& rng) {  // a cannon shot: a sharp report and a low boom
  Sound s(1.0);
  s.add(noise(7000, 600, {0.001, 9, 0.2}), 0, 0.9, 1.0, rng);
  s.add(tone(Wave::Sine, 140, 35, {0.001, 5, 0.2}), 0, 0.8, 1.0);
  s.finish(0.9);
  return s;
}

Sound thunder(Rng& rng) {  // a crack of thunder rolling away
  Sound s(2.2);
  // The crack itself: the bolt's branches arrive as a burst of sharp snaps.
  for (int i = 0; i < 9; ++i) {
    s.add(noise(3000, 1500, hit(300), true), 0.012 * i + rng.uniform() * 0.01, 0.02, 1.0 - 0.07 * i,
          rng);
  }
  s.add(noise(9000, 1500, hit(25), true), 0, 0.25, 0.9, rng);
  s.add(noise(1200, 120, {0.05, 1.2, 0.5}), 0.02, 2.15, 1.0, rng);
  for (int i = 0; i < 4; ++i) {
    double at = 0.3 + i * 0.35 + rng.uniform() * 0.1;
    s.add(noise(500, 150, {0.05, 4, 0.2}), at, 0.6, 0.6 * (1 - i * 0.2), rng);
  }
  s.finish(0.9);
  return s;
}

// The warning siren: two wails a second apart, played as looping music while the warning is up.
// The pitch swings around a centre over whole periods, so every partial completes whole cycles
// in the loop and the wrap is seamless.
Sound keihou(Rng&) {
  constexpr double kSeconds = 2.0;
  constexpr double kWail = 1.0;
  Sound s(kSeconds, true);
  const double centre = 820;
  const double swing = 260;
  const double partials[][2] = {{1, 1.0}, {2, 0.45}, {3, 0.25}, {4, 0.12}, {1.5, 0.3}};
  for (long i = 0; i < static_cast<long>(s.size()); ++i) {
    double t = double(i) / kRate;
    double w = kTau * t / kWail;
    // Cycles so far of the base tone: integral of centre - swing * cos(w).
    double cycles = centre * t - swing * kWail / kTau * std::sin(w);
    double value = 0;
    for (const auto& p : partials) value += p[1] * std::sin(kTau * p[0] * cycles);
    double throb = 0.85 + 0.15 * std::sin(kTau * 8 * t);
    s.addAt(i, value * throb);
  }
  s.finish(0.5);
  return s;
}

Sound waza(Rng& rng) {  // a skill fired: a rising whoosh with a spark at its top
  Sound s(0.5);
  s.add(noise(600, 6000, {0.05, 0, 0.15}, true), 0, 0.45, 0.6, rng);
  s.add(tone(Wave::Saw, 300, 1200, {0.02, 2, 0.1}), 0, 0.35, 0.25);
  bell(s, 0.3, midiHz(91), 0.2, 0.25);
  s.finish(0.8);
  return s;
}

Sound honoo(Rng& rng) {  // flames: a crackling roar
  Sound s(0.8);
  s.add(noise(1800, 600, {0.05, 2, 0.2}), 0, 0.8, 0.8, rng);
  for (int i = 0; i < 12; ++i) {
    s.add(noise(8000, 4000, hit(120), true), rng.uniform() * 0.7, 0.04, 0.5, rng);
  }
  s.finish(0.8);
  return s;
}

Sound kaze(Rng& rng) {  // wind: a hiss that swells and fades
  Sound s(0.9);
  Noise wind = noise(900, 2500, {0.3, 0, 0.5});
  s.add(wind, 0, 0.9, 1.0, rng);
  s.add(noise(3000, 5000, {0.3, 0, 0.5}, true), 0, 0.9, 0.25, rng);
  s.finish(0.7);
  return s;
}

Sound mizu(Rng&) {  // water: bubbly drops
  Sound s(0.6);
  const double drops[][2] = {{0, 600}, {0.12, 900}, {0.22, 750}, {0.35, 1100}};
  for (auto& d : drops) s.add(tone(Wave::Sine, d[1], d[1] * 2.2, hit(25)), d[0], 0.12, 0.7);
  s.finish(0.75);
  return s;
}

}  // namespace

const std::vector<Clip>& effects() {
  static const std::vector<Clip> list = {
      // Named sounds the scenes play.
      {"monyu", monyu},
      {"bu", bu},
      {"pichu", pichu},
      {"heal02", heal02},
      {"bishi", bishi},
      {"kyrin", kyrin},
      {"coin2", coin2},
      {"cccoin", cccoin},
      {"popopon", popopon},
      {"zasyu", zasyu},
      {"zusya", zusya},
      {"bakuoon", bakuoon},
      {"mukukukuku", mukukukuku},
      {"Cannon01-1", cannon},
      {"Thunder-Synthetic01-1", thunder},
      {"dadann", dadann},
      {"keihou", keihou},
      // Stock clips that scenes and templates give their sound fields.
      {"puni", puni},
      {"coin", coin},
      {"pon", pon},
      {"paku", paku},
      {"syakin", syakin},
      {"lvlup", lvlup},
      {"atck", atck},
      {"start", start},
      {"button", button},
      {"pppn", pppn},
      {"peko", peko},
      {"kyurin", kyurin},
      {"kyurururu", kyurururu},
      {"waza", waza},
      {"honoo", honoo},
      {"kaze", kaze},
      {"mizu", mizu},
      {"hanabi", hanabi},
      {"hyun", hyun},
  };
  return list;
}

}  // namespace soundgen
