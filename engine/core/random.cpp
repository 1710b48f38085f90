#include "engine/core/random.h"

namespace engine {

// Distributions are written out by hand: the standard library's are allowed to differ between
// implementations, and a seeded run must repeat on every machine.
int Random::rangeInclusive(int low, int high) {
  if (high <= low) return low;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  return static_cast<int>(low + static_cast<int64_t>(generator_() % span));
}

int Random::rangeExclusive(int low, int high) {
  if (high <= low) return low;
  return rangeInclusive(low, high - 1);
}

float Random::rangeFloat(float low, float high) {
  // 24 random bits give every float step of [0, 1] with both ends reachable.
  double unit = static_cast<double>(generator_() >> 40) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(low + (high - low) * unit);
}

}  // namespace engine
