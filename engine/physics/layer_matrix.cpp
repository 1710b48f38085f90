/*
 * Keeps one bit mask per layer and writes each pair into both rows.
 */
#include "engine/physics/layer_matrix.h"

namespace engine {

bool LayerMatrix::collides(int a, int b) const {
  return validLayer(a) && validLayer(b) && (rows_[a] >> b & 1u);
}

void LayerMatrix::setCollides(int a, int b, bool collide) {
  if (!validLayer(a) || !validLayer(b)) return;
  if (collide) {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

void LayerMatrix::setRow(int layer, uint32_t mask) {
  if (!validLayer(layer)) return;
  // Clear bits are written too: mask 4 on layer 0 leaves it meeting layer 2 alone.
  for (int b = 0; b < kLayers; ++b) setCollides(layer, b, mask >> b & 1u);
}

}  // namespace engine
