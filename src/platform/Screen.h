#pragma once
#include "platform/Event.h"
#include "platform/Vector2.h"

namespace Vexo {

enum class Orientation { Landscape, Portrait };

// The design screen every scene is laid out on, in logical pixels (origin top-left). It is chosen
// by the window's shape: 1280×720 held sideways, 720×1280 upright. A longer or wider window than
// that gets a longer or wider screen, up to a 20:9 phone and a 3:4 tablet, so bars show only past
// those. The engine refits it at start and whenever the window changes; everything that needs the
// screen's size reads it here.
class Screen final {
public:
    static constexpr Vector2 kLandscape{1280, 720};
    static constexpr Vector2 kPortrait{720, 1280};
    // The farthest each base size stretches along each axis.
    static constexpr Vector2 kLandscapeMost{1600, 720};
    static constexpr Vector2 kPortraitMost{960, 1600};

    // The design screen for a window of that size in pixels (any positive size).
    static Vector2 DesignFor(Vector2 window);

    // The running engine's screen; landscape without an engine.
    static Vector2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    static Orientation orientation();
    static bool portrait() { return orientation() == Orientation::Portrait; }
    static Orientation OrientationOf(Vector2 screen) {
        return screen.y > screen.x ? Orientation::Portrait : Orientation::Landscape;
    }
};

// The values behind Screen, owned by the engine.
struct ScreenState {
    Vector2 size = Screen::kLandscape;
    // Raised after the screen changed size, before the frame's updates.
    Event<> changed;
};

} // namespace Vexo
