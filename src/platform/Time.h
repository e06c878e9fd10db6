#pragma once

namespace Vexo {

// Game time of the running engine: frame time, time since start, frame count, target frame rate.
// Routines, tweens and waits read this, never the wall clock.
class Time final {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

// The values behind Time, owned by the engine.
struct TimeState {
    float deltaTime = 0;
    double time = 0;
    long frameCount = 0;
    int targetFrameRate = 60;
};

} // namespace Vexo
