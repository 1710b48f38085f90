/*
 * Turns one insect row into the set of numbers and colours its drawing needs. The look is built in
 * layers: defaults() rolls one for the kind, then every hint in that kind's table whose word
 * occurs in the type name changes parts of it, and InsectStyle::of() fills in colours the hints
 * left alone and adjusts for rarity. Two generators seeded from the row's img string supply the
 * randomness, the second mainly for outline details. Each is read in sequence, so adding, removing
 * or moving a draw changes what later draws from that generator yield.
 */
#include "tools/artgen/insect_style.h"

#include <algorithm>
#include <vector>

namespace artgen {

namespace {

using Tweak = void (*)(InsectStyle&, Seeded&);

// A word of the type name and what it says about the species' looks. Every matching word
// applies, in table order, so general words come before the names of single species.
struct Hint {
  // Looked up as a case-sensitive piece of the name, not as a whole word: "Moth" is not found in
  // "Silkmoth", and "Flower Chafer" also sets off "Chafer".
  const char* word;
  // A plain function pointer, so the table's lambdas cannot capture anything: each works only on
  // the style and generator handed to it.
  Tweak tweak;
};

Rgb brown(Seeded& r) {
  return Rgb::hsv(r.between(14, 30), r.between(0.65, 0.85), r.between(0.42, 0.6));
}
// A value of at most 0.27 makes this nearly black, and the low saturation leaves just a tinge of
// blue in it.
Rgb black(Seeded& r) {
  return Rgb::hsv(r.between(215, 250), r.between(0.2, 0.35), r.between(0.2, 0.27));
}
// Redder than brown(): its hues of 4 to 14 degrees stop where brown's begin.
Rgb ruddy(Seeded& r) {
  return Rgb::hsv(r.between(4, 14), r.between(0.7, 0.85), r.between(0.5, 0.62));
}

// Rolls the look a species has before its name is read. Beetles and stags leave the switch by
// break and share the size, body, horn and leg draws at the bottom; butterflies return early and
// skip them, so those fields still hold what InsectStyle starts with.
void defaults(InsectStyle& s, Seeded& r) {
  switch (s.kind) {
    case InsectKind::Beetle: {
      // Four of the eight base hues lie between 8 and 40, which weights the roll towards warm
      // browns and oranges. The count given to pick() must match the length of this table.
      static const double kHues[] = {18, 28, 8, 40, 120, 200, 280, 340};
      double hue = kHues[r.pick(8)] + r.between(-8, 8);
      s.shell = Rgb::hsv(hue, r.between(0.6, 0.85), r.between(0.45, 0.7));
      s.fore = s.shell.scaled(r.between(0.65, 0.9));
      // The mark sits opposite the shell on the colour wheel, but dark and dull. The angle can
      // pass a full turn (340 + 8 + 180 = 528), so Rgb::hsv has to cope with that.
      s.mark = Rgb::hsv(hue + 180, 0.3, 0.2);
      s.shape = static_cast<BodyShape>(r.pick(5));
      // The roll gives enum values 0 to 6, so a horn with a higher value comes only from a hint.
      // Reordering the enum would change what existing species wear.
      s.hornKind = static_cast<Horn>(r.pick(7));
      // About a third of beetles get a pattern; the 1 + keeps value 0 out of that roll.
      s.marking = r.chance(0.35) ? static_cast<Marking>(1 + r.pick(6)) : Marking::Plain;
      s.marks = 4 + r.pick(5);
      break;
    }
    case InsectKind::Stag:
      s.shell = r.chance(0.5) ? black(r) : brown(r).scaled(0.8);
      s.fore = s.shell.scaled(0.9);
      s.mark = s.shell.scaled(1.4);
      {
        // Oval is listed twice, so it takes two of the six rolls. Round is absent, so a stag is
        // round only where a hint such as "Bean" says so.
        static const BodyShape kStagShapes[] = {BodyShape::Oval,     BodyShape::Long,
                                                BodyShape::Square,   BodyShape::Flat,
                                                BodyShape::Teardrop, BodyShape::Oval};
        s.shape = kStagShapes[r.pick(6)];
      }
      s.jaw = static_cast<Jaw>(r.pick(7));
      s.jawLength = r.between(0.8, 1.25);
      s.teeth = 1 + r.pick(4);
      s.head = r.between(0.9, 1.25);
      s.thorax = r.between(0.95, 1.15);
      // Width and length are multiplied by a second roll at the end of the function, so a stag's
      // width before hints runs from 0.85 * 0.88 = 0.748 to 1.05 * 1.12 = 1.176.
      s.width = r.between(0.85, 1.05);
      s.length = r.between(0.95, 1.15);
      break;
    case InsectKind::Butterfly: {
      double hue = r.between(0, 360);
      s.shell = Rgb::hsv(hue, r.between(0.5, 0.85), r.between(0.8, 0.95));
      s.fore = s.shell.hueShifted(r.between(-30, 30)).scaled(0.85);
      s.mark = Rgb::hsv(hue + 180, 0.7, 0.35);
      s.wingEdge = Rgb::hsv(hue, 0.4, 0.2);
      s.eye = Rgb::hsv(hue + 150, 0.8, 0.85);
      s.limbs = Rgb::hsv(hue, 0.3, 0.22);
      s.wing = static_cast<WingShape>(r.pick(3));
      s.wingMark = static_cast<WingMark>(r.pick(9));
      s.marks = 3 + r.pick(4);
      s.span = r.between(0.85, 1.05);
      s.hindSize = r.between(0.85, 1.1);
      // Three in four get no tail. The length is drawn only when the chance succeeds, so the
      // outcome also shifts the draws after it.
      s.tail = r.chance(0.25) ? r.between(0.3, 0.6) : 0;
      s.scalloped = r.chance(0.3);
      return;
    }
  }
  s.size = r.between(0.85, 1);
  // Scales the value already there instead of replacing it: a stag brings its own roll from above,
  // a beetle the starting value of InsectStyle.
  s.width = r.between(0.88, 1.12) * s.width;
  s.length = r.between(0.92, 1.1) * s.length;
  s.hornLength = r.between(0.8, 1.25);
  s.sideHorn = r.between(0.45, 0.8);
  s.hornBend = r.between(-0.25, 0.25);
  s.legLength = r.between(0.9, 1.15);
  s.legSpread = r.between(-8, 10);
}

// clang-format off
const std::vector<Hint>& beetleHints() {
  // Later entries win where two set the same field, and a field an entry does not set keeps its
  // earlier value. So a general word has to stand above the species that refine it: "Rhinoceros"
  // above "Small Rhinoceros", "Chafer" above "Flower Chafer", "Hercules" above "Eastern" and
  // "Western". The table is built on the first call and shared afterwards.
  static const std::vector<Hint> table = {
    {"Rhinoceros", [](InsectStyle& s, Seeded& r) { s.shape = BodyShape::Square; s.hornKind = Horn::Rhino;
        s.shell = ruddy(r).scaled(0.85); s.fore = s.shell.scaled(0.75); s.marking = Marking::Plain; }},
    {"Chafer", [](InsectStyle& s, Seeded& r) { s.shape = BodyShape::Oval; s.hornKind = Horn::None;
        // The thorax takes its colour from the shell just rolled, so the shell has to be set
        // first.
        s.shell = Rgb::hsv(r.between(95, 140), 0.75, 0.62); s.fore = s.shell.hueShifted(-15); s.metallic = true;
        s.size = 0.82; s.marking = Marking::Plain; }},
    {"Shining", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xd0a030); s.fore = Rgb::hex(0x6aa040);
        // lightFill() uses shimmer only for a metallic part, and this entry leaves metallic alone;
        // a name that also holds "Chafer" has it switched on already.
        s.shimmer = 60; s.shape = BodyShape::Round; }},
    {"Japanese Beetle", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Oval; s.hornKind = Horn::None;
        s.shell = Rgb::hex(0xb8632c); s.fore = Rgb::hex(0x2f9b54); s.metallic = true; s.shimmer = 25;
        s.marking = Marking::Speckle; s.mark = Rgb::hex(0xf4efe0); s.marks = 5; s.size = 0.8; }},
    {"Ladybird", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Round; s.hornKind = Horn::None;
        s.shell = Rgb::hex(0xe8332a); s.fore = Rgb::hex(0x2a2530); s.mark = Rgb::hex(0x1d1a22);
        s.marking = Marking::Spots; s.marks = 7; s.size = 0.74; s.legLength = 0.75; s.head = 0.9; }},
    {"Flower Chafer", [](InsectStyle& s, Seeded& r) { s.shape = BodyShape::Square;
        // A name with these words also matched "Chafer", so the missing horn, the metallic gloss
        // and the size of 0.82 carry over from there, while its Plain marking is replaced here.
        s.shell = Rgb::hsv(r.between(90, 110), 0.8, 0.58); s.marking = Marking::Speckle; s.marks = 7;
        s.mark = Rgb::hex(0xf6f1dc); }},
    {"White-spotted Flower", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x6d5a2c);
        s.fore = Rgb::hex(0x4f4322); s.shimmer = 60; }},
    {"Dung", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Round; s.hornKind = Horn::Short;
        s.shell = Rgb::hex(0x5a3fb0); s.fore = Rgb::hex(0x3c5fc0); s.metallic = true; s.shimmer = 70;
        s.size = 0.8; s.legLength = 0.85; }},
    {"Small Rhinoceros", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Short; s.shape = BodyShape::Round;
        s.shell = Rgb::hex(0x3a2624); s.fore = Rgb::hex(0x241a1a); s.size = 0.84; s.metallic = true;
        s.shimmer = 30; }},
    {"Siamese", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Trident; s.shell = Rgb::hex(0x9a6a2a);
        s.marking = Marking::Plain;
        s.fore = Rgb::hex(0x241a18); s.sideHorn = 0.5; s.hornLength = 1.15; }},
    {"Coconut", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Rhino; s.hornLength = 0.75;
        s.shell = Rgb::hex(0x7a6040); s.fore = Rgb::hex(0x4a3a2a); s.shape = BodyShape::Round;
        s.hornBend = 0.3; s.marking = Marking::Speckle; s.marks = 10; s.mark = Rgb::hex(0x4a3624); }},
    {"Diving", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Flat; s.hornKind = Horn::None;
        s.shell = Rgb::hex(0x3f5a2e); s.fore = s.shell; s.marking = Marking::Border;
        s.mark = Rgb::hex(0xe9c94a); s.paddles = true; s.thoraxMarks = true; }},
    {"Longicorn", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Long; s.hornKind = Horn::Feelers;
        s.shell = Rgb::hex(0x2b2c3a); s.fore = s.shell; s.marking = Marking::Speckle; s.marks = 6;
        s.mark = Rgb::hex(0xf2f2f2); }},
    {"Longhorn", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Long; s.hornKind = Horn::Feelers;
        s.shell = Rgb::hex(0x5b5248); s.fore = s.shell.scaled(0.8); s.marking = Marking::Stripes;
        s.marks = 2; s.mark = Rgb::hex(0xefe6c8); s.thoraxMarks = true; }},
    {"Jewel", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Teardrop; s.hornKind = Horn::None;
        s.shell = Rgb::hex(0x19a05a); s.fore = Rgb::hex(0x1e7fa0); s.metallic = true; s.shimmer = 80;
        s.marking = Marking::Stripes; s.marks = 2; s.mark = Rgb::hex(0xc8327a); s.length = 1.15; }},
    {"Weevil", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Teardrop; s.hornKind = Horn::Snout;
        s.shell = Rgb::hex(0x3a3128); s.fore = s.shell; s.marking = Marking::Speckle; s.marks = 8;
        s.mark = Rgb::hex(0xc9a25a); s.thoraxMarks = true; }},
    {"Ground Beetle", [](InsectStyle& s, Seeded&) { s.shape = BodyShape::Long; s.hornKind = Horn::None;
        s.shell = Rgb::hex(0x2c2440); s.fore = Rgb::hex(0x6a3fa8); s.metallic = true; s.shimmer = 90;
        s.legLength = 1.3; s.thorax = 0.7; s.head = 0.85; s.marking = Marking::Border;
        s.mark = Rgb::hex(0x9a5ad8); }},
    {"Five-horned", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Five; s.shell = Rgb::hex(0xc8984a);
        s.fore = Rgb::hex(0x2a2220); s.marking = Marking::Plain; }},
    {"Centaurus", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Trident;
        // Horn lengths above 1.05 last only on insects that are not armoured; of() cuts the rest
        // back, so 1.45 here becomes 1.05 on a boss.
        s.shell = Rgb::hex(0x2a1e1c); s.fore = s.shell; s.metallic = true; s.shimmer = 25; s.sideHorn = 0.35; s.hornLength = 1.45; s.hornBend = 0.3;
        s.shape = BodyShape::Square; s.marking = Marking::Plain; }},
    {"Atlas", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Trident; s.shell = Rgb::hex(0x5a7a2a);
        s.fore = Rgb::hex(0x2a3424); s.metallic = true; s.shimmer = 30; s.sideHorn = 0.9;
        s.hornLength = 1.05; s.marking = Marking::Plain; }},
    {"Caucasus", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Trident; s.shell = Rgb::hex(0x34405a);
        s.fore = Rgb::hex(0x1e2230); s.metallic = true; s.shimmer = 45; s.sideHorn = 1.1;
        s.hornLength = 1.3; s.width = 1.0; s.shape = BodyShape::Oval; s.marking = Marking::Plain; }},
    {"Mars", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Trident; s.shell = Rgb::hex(0x7a2420);
        s.fore = Rgb::hex(0x1e1614); s.sideHorn = 0.3; s.hornLength = 1.2; s.hornBend = -0.2;
        s.width = 1.25; s.shape = BodyShape::Round; s.marking = Marking::Plain; }},
    {"Hercules", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Long; s.shape = BodyShape::Oval;
        s.shell = Rgb::hex(0xc89a34); s.fore = Rgb::hex(0x1f1b1e); s.marking = Marking::Spots;
        s.marks = 9; s.mark = Rgb::hex(0x2a211c); s.hornLength = 1.5; s.length = 1.1; s.width = 1.1; }},
    {"Eastern", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x7f9a3a); s.marks = 12;
        // Eastern, Western and Lichy set neither horn kind nor thorax colour. On a name that also
        // holds "Hercules" they keep its long horn and dark thorax; otherwise they keep whatever
        // came before.
        s.marking = Marking::Speckle; s.mark = Rgb::hex(0x3a3a1a); s.shape = BodyShape::Square;
        s.hornLength = 1.2; }},
    {"Western", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xe6cf8a);
        s.hornLength = 1.35; s.width = 0.95; s.marks = 4; }},
    {"Lichy", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x7f98c0); s.marking = Marking::Plain;
        s.metallic = true; s.shimmer = 35; s.shape = BodyShape::Round; s.hornLength = 1.25; }},
    {"Elephant", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Broad; s.shape = BodyShape::Square;
        s.shell = Rgb::hex(0x8a5a32); s.fore = Rgb::hex(0x5a3a22); s.marking = Marking::Speckle;
        s.marks = 12; s.mark = Rgb::hex(0xc8a06a); s.width = 1.15; }},
    {"Satanas", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Long; s.shell = Rgb::hex(0x1c1a22);
        s.fore = s.shell; s.marking = Marking::Plain; s.hornLength = 1.15; s.hornBend = 0.3; }},
    {"Neptune", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Trident; s.shell = Rgb::hex(0x3a2418);
        s.fore = Rgb::hex(0x2a1a12); s.sideHorn = 1.2; s.hornLength = 1.25; s.marking = Marking::Plain; }},
    {"Actaeon", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Broad; s.shape = BodyShape::Square;
        s.shell = Rgb::hex(0x16161c); s.fore = s.shell; s.width = 1.25; s.hornLength = 0.8;
        s.size = 1; s.marking = Marking::Plain; }},
    {"Goliath", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Broad; s.shape = BodyShape::Square;
        // The horn gets its own dark colour here; otherwise it would be derived from the thorax,
        // which is very pale on this species.
        s.shell = Rgb::hex(0x7a3a22); s.fore = Rgb::hex(0xf0ead8); s.horn = Rgb::hex(0x2a2224);
        s.marking = Marking::Marbled; s.mark = Rgb::hex(0xf0ead8); s.marks = 5; s.thoraxMarks = true;
        s.hornLength = 0.7; }},
    {"Titan", [](InsectStyle& s, Seeded&) { s.hornKind = Horn::Feelers; s.shape = BodyShape::Long;
        s.shell = Rgb::hex(0x7a3a1c); s.fore = Rgb::hex(0x4a2210); s.length = 1.2; s.width = 1.05;
        s.hornLength = 0.55; s.size = 1; s.marking = Marking::Plain; }},
  };
  return table;
}

const std::vector<Hint>& stagHints() {
  // General words such as "Small", "Saw" and "Giant" come first and single species after them.
  // Order settles clashes among the general words too: a name with both "Saw" and "Giant" gets the
  // curved jaw, single tooth and jaw length of 1.15 from "Giant", as that entry runs later.
  static const std::vector<Hint> table = {
    {"Small", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.size = 0.82; s.jawLength = 0.8;
        s.shell = Rgb::hex(0x9a5226); s.fore = Rgb::hex(0x3a2218); s.shape = BodyShape::Oval; }},
    {"Bean", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.shell = Rgb::hex(0xa83a22);
        s.size = 0.72; s.shape = BodyShape::Round; s.head = 0.8; }},
    {"Tiny", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.jawLength = 0.6;
        s.shell = Rgb::hex(0xb8863a); s.size = 0.74; s.shape = BodyShape::Teardrop; }},
    {"Striped", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.marking = Marking::Stripes;
        s.marks = 3; s.shell = Rgb::hex(0x4a4a2a); s.mark = Rgb::hex(0xf0d878); s.size = 0.84;
        s.shape = BodyShape::Long; }},
    {"Saw", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Saw; s.shell = Rgb::hex(0x8a3a1c);
        s.teeth = 6; s.jawLength = 1.2; }},
    {"Aegus", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.jawLength = 0.75;
        s.shell = Rgb::hex(0x3a4048); s.marking = Marking::Stripes; s.marks = 4;
        s.mark = Rgb::hex(0x70787e); s.headShape = HeadShape::Square; }},
    {"Red-legged", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.shell = Rgb::hex(0x221e24);
        // Assigning the thorax, even to the shell's own colour, marks it as chosen, and of() then
        // neither darkens it nor makes the insect two-toned.
        s.fore = s.shell;
        s.limbs = Rgb::hex(0xc8402a); }},
    {"Blue", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.shell = Rgb::hex(0x2f62c8);
        // A metallic stag is left out of the two-tone treatment, so with no thorax colour given
        // here its thorax becomes the shell at 0.85.
        s.metallic = true; s.shimmer = 50; s.size = 0.8; }},
    {"Miyama", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Antler; s.shell = Rgb::hex(0x7a5430);
        s.marking = Marking::Speckle; s.marks = 14; s.mark = Rgb::hex(0xd2b070); s.head = 1.3;
        s.thoraxMarks = true; }},
    {"Flat", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Saw; s.teeth = 3; s.shape = BodyShape::Flat;
        s.shell = Rgb::hex(0x1e1c22); s.fore = s.shell; s.width = 1.1; }},
    {"Ogre", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.shell = Rgb::hex(0x6a2a3a);
        s.headShape = HeadShape::Eared;
        s.head = 1.3; s.jawLength = 0.95; s.teeth = 1; }},
    {"Glossy", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.shell = Rgb::hex(0x1e4a44);
        s.fore = Rgb::hex(0x142a28); s.metallic = true; s.shimmer = 40; s.shape = BodyShape::Oval; }},
    {"Giant", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.teeth = 1; s.shell = Rgb::hex(0x1c2232);
        s.jawLength = 1.15; s.head = 1.35; }},
    {"Lesser", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Crossing; s.jawLength = 0.9; s.size = 0.88;
        s.shell = Rgb::hex(0x3a2418); s.head = 1.05; s.marking = Marking::Stripes; s.marks = 2;
        s.mark = Rgb::hex(0x4e3424); }},
    {"Round-winged", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.shape = BodyShape::Round;
        s.shell = Rgb::hex(0x6a4a2c); s.width = 1.15; s.marking = Marking::Border;
        s.mark = Rgb::hex(0xc89a5a); s.headShape = HeadShape::Plain; }},
    {"Golden", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Saw; s.teeth = 4; s.shell = Rgb::hex(0xd8b23a);
        s.fore = Rgb::hex(0xb08a24); s.metallic = true; s.shimmer = 35; }},
    {"Deer", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Antler; s.shell = Rgb::hex(0x5a4a2a);
        s.jawLength = 1.15; s.marking = Marking::Speckle; s.marks = 8; s.mark = Rgb::hex(0xd8c090); }},
    {"European", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Antler; s.shell = Rgb::hex(0x2a201c);
        s.fore = Rgb::hex(0x2a201c); s.horn = Rgb::hex(0xb04a28); s.head = 1.2; s.jawLength = 1.0;
        s.headShape = HeadShape::Wide; }},
    {"Metallifer", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Crossing; s.jawLength = 1.35;
        s.shell = Rgb::hex(0x8a7a2a); s.fore = Rgb::hex(0x4a6a2a); s.metallic = true; s.shimmer = 60; }},
    {"Palawan", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Saw; s.teeth = 7; s.jawLength = 1.25;
        s.shell = Rgb::hex(0x18161c); s.head = 1.3; s.width = 1.05; }},
    {"Antaeus", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.shell = Rgb::hex(0x34204a);
        s.headShape = HeadShape::Wide;
        s.metallic = true; s.shimmer = 25;
        s.head = 1.45; s.jawLength = 0.95; s.teeth = 2; s.width = 1.1; }},
    {"Rainbow", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Short; s.shell = Rgb::hex(0x38b848);
        // Half the shimmer goes to each end of a part, so 140 swings the hue 70 degrees either way
        // from the base.
        s.fore = Rgb::hex(0xd83a5a); s.metallic = true; s.shimmer = 140; s.jawLength = 0.9; }},
    {"Tarandus", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.shell = Rgb::hex(0x141418);
        s.headShape = HeadShape::Square;
        s.metallic = true; s.shimmer = 15; s.head = 1.25; s.teeth = 1; s.jawLength = 1.05; }},
    {"Curvidens", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Crossing; s.shell = Rgb::hex(0x7a2a1a);
        s.fore = Rgb::hex(0x201816); s.jawLength = 1.3; s.teeth = 1; }},
    {"Elaphus", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Antler; s.shell = Rgb::hex(0xc07a3a);
        s.fore = Rgb::hex(0x8a4a24); s.jawLength = 1.35; s.shape = BodyShape::Oval; s.width = 1.05; }},
    {"Forked", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Forked; s.shell = Rgb::hex(0x2a1e18);
        s.jawLength = 1.3; s.teeth = 3; }},
    {"Buquet", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xa85a2a); s.fore = Rgb::hex(0x6a3418); }},
    {"Grandis", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.shell = Rgb::hex(0x3a3e4a);
        s.headShape = HeadShape::Wide;
        s.jawLength = 1.35; s.teeth = 2; s.size = 1; }},
    {"Rosenberg", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Curved; s.shell = Rgb::hex(0xc8c040);
        s.fore = Rgb::hex(0x7aa030); s.teeth = 5; }},
    {"Moellenkamp", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Saw; s.shell = Rgb::hex(0xe0a032);
        s.fore = Rgb::hex(0xc8782a); s.teeth = 3; s.jawLength = 1.05; }},
    {"Sumatran", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Saw; s.teeth = 8; s.jawLength = 1.4;
        s.shell = Rgb::hex(0x141216); s.horn = Rgb::hex(0x8a3018); s.limbs = Rgb::hex(0x6a2414);
        s.size = 1; }},
    {"Mandibularis", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x8a4a22); s.fore = Rgb::hex(0x2a1e18);
        // No jaw kind is set, so the one rolled in defaults() or set by an earlier hint stays. The
        // length of 1.5 is cut to 1.2 on an armoured stag.
        s.jawLength = 1.5; s.headShape = HeadShape::Eared; }},
    {"Giraffe", [](InsectStyle& s, Seeded&) { s.jaw = Jaw::Straight; s.shell = Rgb::hex(0x1a1818);
        s.marking = Marking::Border; s.mark = Rgb::hex(0xd8782a); s.jawLength = 1.5; s.teeth = 3;
        s.size = 1; }},
  };
  return table;
}

const std::vector<Hint>& butterflyHints() {
  // "Moth" stands at the top, so later entries can refine or undo it. Compound names rely on the
  // same layering: "Grass Yellow" comes after "Yellow", "Black Swallowtail" after "Swallowtail",
  // "Green Birdwing" after "Birdwing".
  static const std::vector<Hint> table = {
    {"Moth", [](InsectStyle& s, Seeded&) { s.moth = true; s.wing = WingShape::Round; }},
    {"White", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf7f6ee); s.fore = Rgb::hex(0xdcdcd0);
        s.wingMark = WingMark::Tips; s.mark = Rgb::hex(0x3a3a40); s.wingEdge = Rgb::hex(0xbcbcb0);
        // A tail of 0 clears the one defaults() may have rolled; an entry that leaves the tail out
        // keeps it.
        s.tail = 0; s.span = 0.85; }},
    {"Yellow", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf6e46a); s.fore = Rgb::hex(0xe8c840);
        s.wingMark = WingMark::Spots; s.marks = 2; s.mark = Rgb::hex(0xe07a2a);
        s.wingEdge = Rgb::hex(0x5a4a1a); s.tail = 0; s.span = 0.88; }},
    {"Grass Blue", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xb4a6f2); s.fore = Rgb::hex(0x7a66d0);
        s.wingMark = WingMark::Spots; s.marks = 4; s.mark = Rgb::hex(0x3a3466);
        s.wingEdge = Rgb::hex(0x3a3a60); s.span = 0.78; s.tail = 0; s.wing = WingShape::Round; }},
    {"Grass Yellow", [](InsectStyle& s, Seeded&) { s.wingMark = WingMark::Tips; s.mark = Rgb::hex(0x2a2a20);
        s.shell = Rgb::hex(0xfff040); s.span = 0.8; s.wing = WingShape::Pointed; }},
    {"Clouded", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xe4eea0); s.fore = Rgb::hex(0xc8d880);
        s.wingMark = WingMark::Spots; s.marks = 2; s.mark = Rgb::hex(0xe0822a);
        s.wingEdge = Rgb::hex(0x4a4630); s.wing = WingShape::Round; }},
    {"Copper", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf0602a); s.hindSize = 0.85; s.fore = Rgb::hex(0x8a5030);
        s.wingMark = WingMark::Spots; s.marks = 5; s.mark = Rgb::hex(0x2a1e18);
        s.wingEdge = Rgb::hex(0x5a3424); s.span = 0.8; s.tail = 0; }},
    {"Holly Blue", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xa8c8ff); s.fore = Rgb::hex(0x7890e8);
        s.wingMark = WingMark::Tips; s.mark = Rgb::hex(0x2a2a48); s.span = 0.8; s.tail = 0; }},
    {"Comma", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xd0602a); s.fore = Rgb::hex(0xb85a1a);
        s.wingMark = WingMark::Spots; s.marks = 6; s.mark = Rgb::hex(0x3a2010); s.scalloped = true;
        s.wing = WingShape::Hooked; s.tail = 0; }},
    {"Painted Lady", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf4a08a); s.fore = Rgb::hex(0xd8704a);
        s.wingMark = WingMark::Tips; s.mark = Rgb::hex(0x2a1e1a); s.eye = Rgb::hex(0xf6f0e6);
        s.wing = WingShape::Pointed; s.tail = 0; }},
    {"Swallowtail", [](InsectStyle& s, Seeded& r) { s.shell = Rgb::hex(0xf4d84a); s.fore = Rgb::hex(0xe8b830);
        s.wingMark = WingMark::Stripes; s.marks = 4; s.mark = Rgb::hex(0x201c1a);
        // The tail length is the only random draw in this table. "Asian Swallowtail" and "Black
        // Swallowtail" set no tail of their own and so keep this one, while "Old World" replaces
        // it with a fixed 0.75.
        s.wingEdge = Rgb::hex(0x201c1a); s.tail = r.between(0.45, 0.6); s.eye = Rgb::hex(0xe0402a);
        s.wing = WingShape::Pointed; s.span = 1.05; s.scalloped = true; }},
    {"Asian Swallowtail", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf4eaa8); s.marks = 5; }},
    {"Old World", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf8d038); s.marks = 3;
        s.eye = Rgb::hex(0x3a6ae0); s.wing = WingShape::Hooked; s.tail = 0.75;
        s.wingMark = WingMark::Band; }},
    {"Black Swallowtail", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x22262a); s.fore = Rgb::hex(0x2a4a6a);
        // Keeps the tail, scalloped edge, pointed wing and span of 1.05 from "Swallowtail"; the
        // band replaces its stripes.
        s.wingMark = WingMark::Band; s.eye = Rgb::hex(0xe04a3a); s.mark = Rgb::hex(0xdcec8a);
        s.wingEdge = Rgb::hex(0x101214); }},
    {"Bluebottle", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x1e2428); s.fore = Rgb::hex(0x1a2024);
        s.wingMark = WingMark::Band; s.mark = Rgb::hex(0x40d8e0); s.wing = WingShape::Narrow; s.tail = 0;
        s.wingEdge = Rgb::hex(0x101214); }},
    {"Fritillary", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf8bc48); s.fore = Rgb::hex(0xd89030);
        s.wingMark = WingMark::Spots; s.marks = 10; s.wing = WingShape::Round; s.mark = Rgb::hex(0x2a1a10); s.tail = 0;
        s.wingEdge = Rgb::hex(0x3a2412); }},
    {"Spangle", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x1e1e26); s.fore = Rgb::hex(0x2a3a7a);
        s.wingMark = WingMark::Panels; s.mark = Rgb::hex(0x4a7ae0); s.tail = 0.5; s.eye = Rgb::hex(0xe04a3a);
        s.wingEdge = Rgb::hex(0x121216); }},
    {"Windmill", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x26222a); s.fore = Rgb::hex(0x302a30);
        s.wingMark = WingMark::Spots; s.marks = 5; s.mark = Rgb::hex(0xe8405a); s.tail = 0.7;
        s.wing = WingShape::Narrow; s.wingEdge = Rgb::hex(0x121014); }},
    {"Admiral", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x262630); s.fore = Rgb::hex(0x302e3a);
        s.wingMark = WingMark::Band; s.mark = Rgb::hex(0x58a8f0); s.wingEdge = Rgb::hex(0x141418);
        s.scalloped = true; s.tail = 0; s.wing = WingShape::Hooked; }},
    {"Hawk", [](InsectStyle& s, Seeded&) { s.wing = WingShape::Narrow; s.shell = Rgb::hex(0x7ab86a);
        s.fore = Rgb::hex(0x4a7a3a); s.wingMark = WingMark::Windows; s.wingEdge = Rgb::hex(0x5a3a2a);
        s.hindSize = 0.6; s.span = 0.9; s.tail = 0; }},
    {"Peacock", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x1a2a2a); s.fore = Rgb::hex(0x2a9a78);
        s.wingMark = WingMark::Eyespots; s.eye = Rgb::hex(0x4a8af0); s.mark = Rgb::hex(0x48e0a0);
        s.tail = 0.55; s.wingEdge = Rgb::hex(0x0e1416); s.wing = WingShape::Pointed; }},
    {"Oak Silkmoth", [](InsectStyle& s, Seeded&) { s.moth = true; s.shell = Rgb::hex(0xc89a5a); s.fore = Rgb::hex(0xa87840);
        // This entry turns the moth flag on itself, since the capital M of "Moth" does not match
        // "Silkmoth"; "Giant Silkmoth" does the same. The round wing that "Moth" brings is
        // therefore not applied by that word either.
        s.wingMark = WingMark::Eyespots; s.eye = Rgb::hex(0x5a3a2a); s.tail = 0; s.span = 1.05; }},
    {"Tiger", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x8a3a1e); s.fore = Rgb::hex(0x2a2024);
        s.wingMark = WingMark::Panels; s.mark = Rgb::hex(0xcfe8f4); s.wing = WingShape::Pointed; s.tail = 0;
        s.wingEdge = Rgb::hex(0x2a1a14); }},
    {"Moon", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xc8ecc0); s.fore = Rgb::hex(0xa8dca0);
        s.wingMark = WingMark::Eyespots; s.eye = Rgb::hex(0xe8c060); s.tail = 1.1;
        s.wingEdge = Rgb::hex(0xa05a7a); s.wing = WingShape::Pointed; }},
    {"Luehdorfia", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf4c030); s.fore = Rgb::hex(0xe8c03a);
        s.wingMark = WingMark::Stripes; s.marks = 6; s.mark = Rgb::hex(0x1e1a18); s.tail = 0.2;
        s.wing = WingShape::Round;
        s.eye = Rgb::hex(0xe83a3a); s.wingEdge = Rgb::hex(0x1e1a18); s.scalloped = true; }},
    {"Purple Emperor", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x5a3aa8); s.fore = Rgb::hex(0x3a2a6a);
        s.wingMark = WingMark::Spots; s.marks = 5; s.mark = Rgb::hex(0xf4f0f8); s.tail = 0;
        s.wingEdge = Rgb::hex(0x1e1430); s.wing = WingShape::Pointed; }},
    {"Paper Kite", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xf8f4ea); s.fore = Rgb::hex(0xf0ead8);
        s.wingMark = WingMark::Spots; s.marks = 8; s.mark = Rgb::hex(0x202024); s.tail = 0;
        s.wingEdge = Rgb::hex(0x303034); s.span = 1.1; s.wing = WingShape::Round; }},
    {"Giant Silkmoth", [](InsectStyle& s, Seeded&) { s.moth = true; s.shell = Rgb::hex(0x9a7a9a); s.fore = Rgb::hex(0x7a5a6a);
        s.wingMark = WingMark::Eyespots; s.eye = Rgb::hex(0xf0d0a0); s.tail = 0; s.span = 1.1;
        s.wingEdge = Rgb::hex(0x4a3a44); }},
    {"Atlas Moth", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0xb0502a); s.fore = Rgb::hex(0x7a3420);
        s.wingMark = WingMark::Windows; s.wing = WingShape::Hooked; s.wingEdge = Rgb::hex(0xe8c890);
        s.span = 1.15; s.hindSize = 1.05; s.tail = 0; }},
    {"Morpho", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x2a8aff); s.fore = Rgb::hex(0x1a5ad0);
        s.wingMark = WingMark::Plain; s.wingEdge = Rgb::hex(0x101830); s.span = 1.1; s.tail = 0;
        s.wing = WingShape::Round; }},
    {"Rhetenor", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x40d0ff); s.fore = Rgb::hex(0x2a9af0);
        s.wingMark = WingMark::Band; s.mark = Rgb::hex(0xc8f4ff); s.wing = WingShape::Pointed; }},
    {"Birdwing", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x1e1e1e); s.fore = Rgb::hex(0x2a2a2a);
        // "Paradise", "Green Birdwing" and "Queen Alexandra" set no shell colour and no wing
        // pattern, so on a birdwing they keep this near-black shell and the panels, and change the
        // mark colour.
        s.wingMark = WingMark::Panels; s.mark = Rgb::hex(0x3ae070); s.wing = WingShape::Narrow;
        s.wingEdge = Rgb::hex(0x0e0e0e); s.span = 1.15; s.tail = 0; s.hindSize = 0.9; }},
    {"Paradise", [](InsectStyle& s, Seeded&) { s.mark = Rgb::hex(0xf0d838); s.tail = 0.45; }},
    {"Green Birdwing", [](InsectStyle& s, Seeded&) { s.mark = Rgb::hex(0x48e868); s.eye = Rgb::hex(0xf0e048);
        s.wing = WingShape::Pointed; s.hindSize = 1.05; }},
    {"Sunset", [](InsectStyle& s, Seeded&) { s.shell = Rgb::hex(0x1a1c20); s.fore = Rgb::hex(0x2a8a5a);
        // Turns the moth flag off again for a name that also matched "Moth".
        s.wingMark = WingMark::Rainbow; s.tail = 0.6; s.wing = WingShape::Pointed; s.moth = false;
        s.wingEdge = Rgb::hex(0xf4f0e8); s.scalloped = true; }},
    {"Queen Alexandra", [](InsectStyle& s, Seeded&) { s.mark = Rgb::hex(0x5ad8e8); s.eye = Rgb::hex(0xf0d040);
        s.span = 1.2; s.wing = WingShape::Hooked; s.fore = Rgb::hex(0x1a3a4a); s.scalloped = true; }},
  };
  return table;
}
// clang-format on

}  // namespace

// The order of the steps follows from what each reads: hints overwrite the rolled look, derived
// colours need the shell and thorax the hints settled on, and the rarity rules come last so they
// can cap what a hint asked for.
InsectStyle InsectStyle::of(const InsectRow& row) {
  Seeded rng(row.img);
  InsectStyle s;
  s.kind = row.kind;
  s.rarity = row.rarity;
  defaults(s, rng);
  // The form of the head, thorax and legs comes from a draw of its own, so that the words of
  // the name, which set the colours and horns, leave each species its own outline.
  Seeded form(row.img + "/form");
  s.legBend = form.between(-14, 14);
  if (s.kind == InsectKind::Stag) {
    // Rolled before the hints run, so an entry that names a head shape, such as "Aegus" with
    // Square, still overrides it.
    s.headShape = static_cast<HeadShape>(form.pick(4));
    // Four stags in ten get spines, one or two of them; the rest get 0, which armour later raises
    // to 1.
    s.thoraxSpines = form.chance(0.4) ? 1 + form.pick(2) : 0;
    s.jawWidth = form.between(0.85, 1.3);
  } else if (s.kind == InsectKind::Beetle) {
    s.thoraxSpines = form.chance(0.25) ? 1 : 0;
  } else {
    s.apexReach = form.between(0.9, 1.12);
    s.hindDrop = form.between(0.85, 1.2);
  }
  const auto& hints = s.kind == InsectKind::Stag        ? stagHints()
                      : s.kind == InsectKind::Butterfly ? butterflyHints()
                                                        : beetleHints();
  // A copy taken just before the hints; comparing with it afterwards shows which colours they
  // touched. A hint that happened to assign exactly the earlier colour would count as untouched.
  const InsectStyle before = s;
  for (const Hint& hint : hints) {
    if (row.name.find(hint.word) != std::string::npos) hint.tweak(s, rng);
  }
  // Side points only on a beetle whose thorax carries no horns of its own.
  bool hornless =
      s.hornKind == Horn::None || s.hornKind == Horn::Feelers || s.hornKind == Horn::Snout;
  if (s.kind == InsectKind::Beetle && !hornless) s.thoraxSpines = 0;
  // Butterflies skip this and keep the rolled or hinted colours as they are. The order inside
  // matters: thorax first, then horns and legs, which build on it, and the small shift of the
  // shell last, so that the other colours do not move with it.
  if (s.kind != InsectKind::Butterfly) {
    // Colours a hint left alone follow the shell: the thorax a shade darker, horns and jaws
    // darker still so they read apart from the body, legs darkest. Some stag beetles wear a
    // head and thorax of another colour than their wing cases.
    bool twoTone = s.kind == InsectKind::Stag && form.chance(0.45) && !s.metallic;
    // Two-tone needs a thorax no hint has coloured; a stag with a chosen one passes both branches
    // unchanged.
    if (s.fore == before.fore && twoTone) {
      // Has to read the shell before the next line changes it: the thorax is the old shell at half
      // strength, while the wing cases are mixed with a warm hue between 0 and 40 degrees.
      s.fore = s.shell.scaled(0.5);
      s.shell = s.shell.mixed(Rgb::hsv(form.between(0, 40), 0.8, 0.72), 0.55);
    } else if (s.fore == before.fore) {
      s.fore = s.shell.scaled(0.85);
    }
    // Builds on the thorax settled just above: where that was derived at 0.85, a stag gets 0.85 *
    // 0.62 = 0.527 of the shell and a beetle 0.85 * 0.8 = 0.68.
    if (s.horn == before.horn) s.horn = s.fore.scaled(s.kind == InsectKind::Stag ? 0.62 : 0.8);
    // One stag in five takes its leg colour from the shell; the other stags and the beetles use
    // 0.55 of the thorax. The chance is drawn only for a stag whose legs no hint has coloured.
    if (s.limbs == before.limbs)
      s.limbs = s.kind == InsectKind::Stag && form.chance(0.2) ? s.shell.hueShifted(-10).scaled(0.8)
                                                               : s.fore.scaled(0.55);
    // Every species keeps a little of its own hue, so two of one hint still differ.
    s.shell = s.shell.hueShifted(rng.between(-6, 6)).scaled(rng.between(0.94, 1.06));
  }
  // The rarer, the more of its picture an insect fills: side by side in a battle a common
  // one looks small beside a boss.
  static const double kLadder[] = {0, 0.84, 0.86, 0.88, 0.9, 0.92, 0.94, 0.96, 1, 1};
  // The ladder is divided by 0.9, so rarity 4 leaves the size unchanged. A size of 0.82 becomes
  // about 0.77 at rarity 1 and 0.91 at rarity 8; results above 1 are held at 1. Clamping keeps the
  // index within 1 to 9, so entry 0 is never read.
  s.size = std::min(1.0, s.size * kLadder[std::clamp(s.rarity, 1, 9)] / 0.9);
  if (s.armoured()) {
    // Bosses are heavier: broad wing cases and a thorax to match, stout horns and jaws kept
    // short enough that the body still fills the picture.
    s.size = 1;
    // Widens whatever the hints chose, so a width of 1.25 ends at 1.4.
    s.width *= 1.12;
    s.thorax *= 1.06;
    s.hornLength = std::min(s.hornLength, 1.05);
    // The cap and the floor work on hinted and rolled values alike: a jaw length of 1.5 drops to
    // 1.2, one of 0.95 stays, and a jaw width of 0.85 rises to 1.25.
    s.jawLength = std::min(s.jawLength, 1.2);
    s.jawWidth = std::max(s.jawWidth, 1.25);
    if (s.kind == InsectKind::Stag && s.thoraxSpines == 0) s.thoraxSpines = 1;
    // Applied on top of any hint, so a span of 1.2 ends at 1.26.
    if (s.kind == InsectKind::Butterfly) s.span *= 1.05;
  }
  return s;
}

}  // namespace artgen
