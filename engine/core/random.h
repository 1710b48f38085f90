#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of the engine. Seeded from the command line or the driver so that a run
// can be repeated exactly. Each operation says whether its upper bound is included.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : generator_(seed) {}
  void seed(uint64_t value) { generator_.seed(value); }

  // A whole number from low to high, both included (low when high < low).
  int rangeInclusive(int low, int high);
  // A whole number from low up to but not including high (low when high <= low).
  int rangeExclusive(int low, int high);
  // A decimal number from low to high, both included.
  float rangeFloat(float low, float high);
  // A decimal number in [0, 1].
  float value() { return rangeFloat(0.0f, 1.0f); }
  uint64_t next64() { return generator_(); }

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
