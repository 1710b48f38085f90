#pragma once

namespace engine {

// Frame time. A window run measures real time; a headless run advances a virtual clock by a fixed
// 1/30 s a frame so that every run repeats. The frame time never exceeds maxDeltaTime.
class GameTime {
 public:
  static constexpr float kFixedStep = 0.02f;  // physics step
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  static constexpr float kHeadlessFrame = 1.0f / 30.0f;

  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  long frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Starts a frame of `realSeconds` (capped, then scaled).
  void beginFrame(float realSeconds) {
    if (realSeconds > kMaxDeltaTime) realSeconds = kMaxDeltaTime;
    if (realSeconds < 0) realSeconds = 0;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0;
  double time_ = 0;
  long frameCount_ = 0;
  int targetFrameRate_ = 60;
  float timeScale_ = 1;
};

}  // namespace engine
