#include "engine/render/draw_list.h"

#include <algorithm>
#include <numeric>

namespace engine {

void DrawList::add(ImageDraw image) {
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

std::vector<std::size_t> DrawList::spriteOrder() const {
  std::vector<std::size_t> order(sprites_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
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
