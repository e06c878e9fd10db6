#pragma once

namespace Vexo {

class Engine;
class SdlEventPump;

// The desktop window's frame loop: takes the window's input, steps the engine by the time that
// passed and paces the frames to the engine's target frame rate on top of vsync.
class SdlFrameLoop final {
public:
    SdlFrameLoop() = delete;

    // Runs until the game quits or the window closes; with `frames` above 0 it stops after that
    // many frames, and with `captureLast` the last of them is captured for a screenshot.
    static void Run(Engine& engine, SdlEventPump& pump, long frames, bool captureLast);
};

} // namespace Vexo
