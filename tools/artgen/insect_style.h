#pragma once
#include <string>

#include "tools/artgen/art_canvas.h"
#include "tools/artgen/master_tables.h"

namespace artgen {

enum class BodyShape { Oval, Round, Long, Square, Teardrop, Flat };
// What a beetle carries in front: horns, a snout, or only its feelers.
enum class Horn { None, Rhino, Long, Trident, Five, Short, Broad, Snout, Feelers };
enum class Jaw { Curved, Saw, Short, Crossing, Forked, Antler, Straight };
enum class Marking { Plain, Spots, Stripes, Band, Speckle, Marbled, Border };
enum class WingShape { Round, Pointed, Hooked, Narrow };
enum class WingMark { Plain, Spots, Band, Eyespots, Tips, Stripes, Panels, Rainbow, Windows };
// The outline of a stag beetle's head: plain, broader than the thorax, with pointed cheeks
// behind the eyes, or squared off with a notch in front.
enum class HeadShape { Plain, Wide, Eared, Square };

// How one insect looks, everything its pictures need. Drawn from the key's hash, then nudged by
// the words of its type name ("Ladybird", "Morpho", ...) so a species looks like itself.
struct InsectStyle {
  InsectKind kind = InsectKind::Beetle;
  int rarity = 1;

  Rgb shell = Rgb::hex(0x6b3a1f);  // wing cases; a butterfly's wings
  Rgb fore = Rgb::hex(0x4a2814);   // thorax and head; a butterfly's inner wing colour
  Rgb mark = Rgb::hex(0x101010);   // pattern on the wing cases or wings
  Rgb limbs = Rgb::hex(0x2a1a10);  // legs, feelers, a butterfly's body
  Rgb horn = Rgb::hex(0x3a2010);   // horns and jaws
  bool metallic = false;           // the wing cases shimmer through neighbouring hues
  double shimmer = 40;             // hue spread of the shimmer, degrees

  double size = 1;  // share of the picture the insect fills (small species less)
  BodyShape shape = BodyShape::Oval;
  double width = 1, length = 1;  // wing-case proportions
  double thorax = 1;             // thorax breadth against the wing cases
  double head = 1;               // head size

  Horn hornKind = Horn::Rhino;
  double hornLength = 1, sideHorn = 0.6, hornBend = 0;
  Jaw jaw = Jaw::Curved;
  double jawLength = 1;
  int teeth = 2;

  HeadShape headShape = HeadShape::Plain;
  int thoraxSpines = 0;  // points on the thorax's sides: 0 none, 1 a pair, 2 two pairs
  double jawWidth = 1;   // breadth of the jaws at their root

  double legLength = 1, legSpread = 0;  // spread: degrees the legs open beyond the usual pose
  double legBend = 0;                   // degrees the lower legs fold in (+) or reach out (-)
  bool paddles = false;                 // flattened swimming hind legs

  Marking marking = Marking::Plain;
  int marks = 0;
  bool thoraxMarks = false;  // the pattern continues on the thorax

  WingShape wing = WingShape::Round;
  WingMark wingMark = WingMark::Plain;
  Rgb wingEdge = Rgb::hex(0x202020);  // the border of the wings
  Rgb eye = Rgb::hex(0x3060c0);       // centre colour of eyespots
  double span = 1, hindSize = 1, tail = 0;
  double apexReach = 1;  // how far the fore wing's tip reaches out
  double hindDrop = 1;   // how far the hind wing hangs below the body's middle
  bool moth = false;
  bool scalloped = false;

  // Only rarer insects gleam: gloss and a rim light from 4, gold trim from 7. From 8 they are
  // heavier and armoured, as the bosses of the later areas; at 9, the bosses of the last ones,
  // crowned and glowing, so they stand out among the armoured crowds of those areas.
  bool glossy() const { return rarity >= 4; }
  bool gilded() const { return rarity >= 7; }
  bool armoured() const { return rarity >= 8; }
  bool crowned() const { return rarity >= 9; }

  static InsectStyle of(const InsectRow& row);
};

}  // namespace artgen
