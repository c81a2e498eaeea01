#pragma once

#include <cstdint>

// The frame clock of the running engine. Frame time is measured in a window and exactly 1/60 s
// in headless runs; scaled time follows the global time scale, real time does not.
struct FrameClock {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled duration of this frame
    float unscaledDeltaTime = 0.0f;  // real duration of this frame
    double time = 0.0;               // scaled game time since start
    double unscaledTime = 0.0;       // real time since start
    int64_t frameCount = 0;

    void advance(float realDelta) {
        unscaledDeltaTime = realDelta;
        deltaTime = realDelta * timeScale;
        time += deltaTime;
        unscaledTime += realDelta;
        ++frameCount;
    }
};

// Static access to the running engine's clock, the way game code reads time.
class Time {
  public:
    static constexpr float fixedDeltaTime = 1.0f / 60.0f;

    // Each needs a running engine (std::logic_error otherwise); a negative time scale counts as 0.
    static float timeScale();
    static void setTimeScale(float scale);
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static int64_t frameCount();
};
