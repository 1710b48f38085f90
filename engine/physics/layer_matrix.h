#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers meet. Symmetric by construction: setting (a, b) sets (b, a). Every pair
// meets until told otherwise.
class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  LayerMatrix() { rows_.fill(UINT32_MAX); }

  static bool validLayer(int layer) { return layer >= 0 && layer < kLayers; }
  bool collides(int a, int b) const;
  // Out-of-range layers are ignored.
  void setCollides(int a, int b, bool collide);
  // Bit b of mask says whether layer meets layer b; the other rows follow, to stay symmetric.
  void setRow(int layer, uint32_t mask);
  uint32_t row(int layer) const { return validLayer(layer) ? rows_[layer] : 0; }

  friend bool operator==(const LayerMatrix&, const LayerMatrix&) = default;

 private:
  std::array<uint32_t, kLayers> rows_;
};

}  // namespace engine
