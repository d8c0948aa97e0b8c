// Frame and physics-step time, as game code reads it. The frame loop owns the values.
#pragma once

namespace fl {

struct Time {
  static inline float deltaTime = 1.0f / 60.0f;     // seconds of the current frame, clamped to 1/3 s
  static inline float unscaledDeltaTime = 1.0f / 60.0f;
  static constexpr float fixedDeltaTime = 0.02f;    // seconds per physics step, the one fixed step
  static inline float time = 0.0f;                  // seconds of scaled time since the loop began
  static inline float unscaledTime = 0.0f;
  static inline float timeScale = 1.0f;             // 0 pauses the game (full-screen ads)
  static inline long frameCount = 0;                // frames completed
  static inline bool inFixedStep = false;           // true while physics steps run
  static constexpr float maxDeltaTime = 1.0f / 3.0f;
  static void Reset() {
    deltaTime = unscaledDeltaTime = 1.0f / 60.0f;
    time = unscaledTime = 0.0f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedStep = false;
  }
};

struct Application {
  static inline int targetFrameRate = 60;           // frames per second the window paces to
  static inline bool isPlaying = true;
  static inline bool quitRequested = false;
  static void Quit() { quitRequested = true; }
};

}  // namespace fl
