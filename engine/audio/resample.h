#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Interleaved 16-bit samples played `pitch` times faster: about frames / pitch frames, by linear
// interpolation. With `wrap`, the last frame interpolates towards the first, so that a looping
// clip stays seamless at its new length.
std::vector<std::int16_t> resampleForPitch(std::span<const std::int16_t> samples, int channels,
                                           double pitch, bool wrap);

}  // namespace engine
