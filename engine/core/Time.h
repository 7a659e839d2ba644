#pragma once
// Frame time. One logic frame is 1/60 s; physics steps at a fixed 0.02 s from an accumulator.

namespace tavlo {

struct Time {
  static constexpr double kFrameStep = 1.0 / 60.0;
  static constexpr double kFixedStep = 0.02;

  static inline float deltaTime = 0;          // scaled; equals fixedDeltaTime inside a fixed step
  static inline float unscaledDeltaTime = 0;
  static inline float fixedDeltaTime = static_cast<float>(kFixedStep);
  static inline double time = 0;              // scaled time at the start of this frame
  static inline double unscaledTime = 0;
  static inline double fixedTime = 0;
  static inline double realtimeSinceStartup = 0;  // advances by logic frames, so runs are repeatable
  static inline int frameCount = 0;
  static inline float timeScale = 1;
  static inline bool inFixedTimeStep = false;
};

}  // namespace tavlo
