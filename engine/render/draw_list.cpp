/*
 * Collects one frame's drawing and sorts sprite indices on request, leaving the sprites in place.
 * Images and texts live in separate vectors, so ui_ holds the one submission order they share.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::add(ImageDraw image) {
  // Taken before the push, the size is the index the new image will get.
  ui_.push_back({false, images_.size()});
  images_.push_back(std::move(image));
}

void DrawList::add(TextDraw text) {
  ui_.push_back({true, texts_.size()});
  texts_.push_back(std::move(text));
}

void DrawList::clear() {
  sprites_.clear();
  images_.clear();
  texts_.clear();
  ui_.clear();
}

std::vector<std::size_t> DrawList::spriteOrder(Band band) const {
  std::vector<std::size_t> order;
  order.reserve(sprites_.size());
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    bool over = sprites_[i].sortingLayer >= SpriteDraw::kOverUiLayer;
    // A sprite ranked 5 has over true, so UnderUi skips it.
    if (band == Band::All || over == (band == Band::OverUi)) order.push_back(i);
  }
  // Stable, so equal keys keep submission order.
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    const SpriteDraw& sa = sprites_[a];
    const SpriteDraw& sb = sprites_[b];
    if (sa.sortingLayer != sb.sortingLayer) return sa.sortingLayer < sb.sortingLayer;
    return sa.order < sb.order;
  });
  return order;
}

}  // namespace engine
