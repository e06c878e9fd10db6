#include "platform/web/BrowserFrameLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

namespace Vexo {

namespace {

struct Running {
    BrowserFrameLoop::Frame frame;
    double lastMs = 0;
    double workMs = 0;
};

Running* running = nullptr; // the one loop of the page

void RunOneFrame(void*) {
    const double now = emscripten_get_now();
    // A hidden tab gets no frames; coming back must not become one giant step.
    const double seconds = std::min(0.1, (now - running->lastMs) / 1000.0);
    running->lastMs = now;
    const bool goOn = running->frame(static_cast<float>(seconds));
    running->workMs = emscripten_get_now() - now;
    if (!goOn) emscripten_cancel_main_loop();
}

} // namespace

void BrowserFrameLoop::Start(Frame frame) {
    // Kept for the page's lifetime: the browser calls it until the tab closes.
    running = new Running{std::move(frame), emscripten_get_now()};
    // 0 frames per second: at the display's own rate. Not simulating an endless loop lets
    // main() return normally, since unwinding the stack under a live loop would free what it uses.
    emscripten_set_main_loop_arg(RunOneFrame, nullptr, 0, false);
}

double BrowserFrameLoop::LastFrameMilliseconds() { return running != nullptr ? running->workMs : 0; }

} // namespace Vexo
