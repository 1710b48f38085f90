#include "engine/physics/fixed_stepper.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FixedStepper::accumulate(float frameTime) {
  if (!std::isfinite(frameTime) || frameTime <= 0 || step_ <= 0) return 0;
  accumulator_ += frameTime;
  // The small tolerance keeps 0.04 s made of float frame times from coming out as one step.
  int steps = static_cast<int>(std::floor(accumulator_ / step_ + 1e-6));
  if (steps > maxSteps_) {
    accumulator_ = 0;
    return maxSteps_;
  }
  accumulator_ = std::max(0.0, accumulator_ - steps * static_cast<double>(step_));
  return steps;
}

}  // namespace engine
