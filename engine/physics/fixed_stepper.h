#pragma once

namespace engine {

// Turns frame times into a whole number of fixed steps, carrying the remainder to the next frame.
// A frame longer than maxSteps steps drops the excess rather than falling further behind.
class FixedStepper {
 public:
  explicit FixedStepper(float step = 0.02f, int maxSteps = 17) : step_(step), maxSteps_(maxSteps) {}

  // The number of steps to run for a frame of frameTime seconds (not finite or negative: none).
  int accumulate(float frameTime);
  float step() const { return step_; }
  double remainder() const { return accumulator_; }
  void reset() { accumulator_ = 0; }

 private:
  float step_;
  int maxSteps_;
  double accumulator_ = 0;
};

}  // namespace engine
