/*
 * Polls input, steps the engine and sleeps out the rest of the frame's budget in each pass, so the
 * next step's time includes that sleep.
 */
#include "platform/sdl/SdlFrameLoop.h"

#include <SDL.h>
#include <algorithm>

#include "platform/Engine.h"
#include "platform/RenderSystem.h"
#include "platform/sdl/SdlEventPump.h"

namespace Vexo {

void SdlFrameLoop::Run(Engine& engine, SdlEventPump& pump, long frames, bool captureLast) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    long frame = 0;
    while (!engine.QuitRequested()) {
        if (!pump.Poll(engine.input())) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (dragging the window) must not become one giant step.
        const float dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / frequency));
        last = now;
        ++frame;
        // Requested before the step, so it is already pending when the last frame runs.
        if (captureLast && frames > 0 && frame == frames) engine.renderSystem().RequestCapture();
        engine.Step(dt);
        if (frames > 0 && frame >= frames) break;
        // A target rate of zero or less counts as 1, which keeps the division finite.
        const double budget = 1.0 / std::max(1, engine.time().targetFrameRate);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // The cast drops the fraction: at 60 frames a second with 5 ms spent, the 11.67 ms left
        // become an 11 ms delay.
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

} // namespace Vexo
