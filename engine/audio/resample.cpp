/*
 * Changes a clip's pitch by changing its length: each output frame reads the input at its own
 * index times the pitch and blends the two frames around that point.
 */
#include "engine/audio/resample.h"

#include <cassert>
#include <cmath>

namespace engine {

std::vector<std::int16_t> resampleForPitch(std::span<const std::int16_t> samples, int channels,
                                           double pitch, bool wrap) {
  assert(channels > 0 && pitch > 0);
  const size_t inFrames = samples.size() / channels;
  if (inFrames == 0) return {};
  // Five frames at pitch 2 give llround(2.5) = 3, read at 0, 2 and 4. The minimum of 1 keeps a
  // very high pitch from emptying the clip.
  const auto outFrames =
      static_cast<size_t>(std::max<long long>(1, std::llround(inFrames / pitch)));
  std::vector<std::int16_t> out(outFrames * channels);
  for (size_t i = 0; i < outFrames; ++i) {
    double at = static_cast<double>(i) * pitch;
    auto j = static_cast<size_t>(at);
    if (j >= inFrames) j = inFrames - 1;
    double frac = at - static_cast<double>(j);
    if (frac > 1) frac = 1;
    // Four frames at pitch 0.5 become eight, the last read at 3.5: with wrap it lies halfway
    // between frames 3 and 0, without it frame 3 is held.
    size_t next = j + 1 < inFrames ? j + 1 : (wrap ? 0 : j);
    for (int c = 0; c < channels; ++c) {
      double a = samples[j * channels + c];
      double b = samples[next * channels + c];
      out[i * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
    }
  }
  return out;
}

}  // namespace engine
