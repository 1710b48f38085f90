/*
 * Ties the picture tables together: each entry pairs a family's name with the address of the table
 * its function returns. The tables are pointed at, not copied, so they must live as long as this
 * list does.
 */
#include "tools/artgen/art_families.h"

#include "tools/artgen/battle_art.h"
#include "tools/artgen/card_art.h"
#include "tools/artgen/catalogue_art.h"
#include "tools/artgen/effect_art.h"
#include "tools/artgen/ending_art.h"
#include "tools/artgen/grounds_art.h"
#include "tools/artgen/icon_art.h"
#include "tools/artgen/map_art.h"
#include "tools/artgen/pots_art.h"
#include "tools/artgen/savebroken_art.h"
#include "tools/artgen/store_art.h"
#include "tools/artgen/terrain_art.h"
#include "tools/artgen/title_art.h"

namespace artgen {

// Built on the first call and kept for the rest of the run. The order here is the order in which
// allJobs queues the families.
const std::vector<Family>& pictureFamilies() {
  // clang-format off
  static const std::vector<Family> families = {
      {"common", &commonPictures()},
      {"battle", &battlePictures()},
      {"terrain", &terrainPictures()},
      {"effects", &effectPictures()},
      {"cards", &cardPictures()},
      {"map", &mapPictures()},
      {"grounds", &groundsPictures()},
      {"ending", &endingPictures()},
      {"title", &titlePictures()},
      {"pots", &potsPictures()},
      {"savebroken", &savebrokenPictures()},
      {"catalogue", &cataloguePictures()},
      {"store", &storePictures()},
  };
  // clang-format on
  return families;
}

}  // namespace artgen
