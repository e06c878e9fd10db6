#pragma once
#include <functional>

namespace Vexo {

// A browser owns the frame loop: it calls the game once per display frame (requestAnimationFrame)
// and only between calls can the page draw, load or take input. Browser builds only.
class BrowserFrameLoop final {
public:
    // Called with the seconds since the last frame; returns false to stop the loop.
    using Frame = std::function<bool(float seconds)>;

    // Hands the frame to the browser and returns at once: the frames run after main() has
    // returned, so all that frame uses must live on the heap for the page's lifetime.
    static void Start(Frame frame);

    // How long the last frame took the game itself, in milliseconds: the rest of a display frame
    // is the browser's (drawing what the game sent, the page, other tabs).
    static double LastFrameMilliseconds();
};

} // namespace Vexo
