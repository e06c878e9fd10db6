#include "platform/Screen.h"

#include <algorithm>
#include <cmath>
#include "platform/Engine.h"

namespace Vexo {

Vector2 Screen::DesignFor(Vector2 window) {
    if (!(window.x > 0) || !(window.y > 0)) return kLandscape;
    const bool upright = window.y > window.x;
    const Vector2 base = upright ? kPortrait : kLandscape;
    const Vector2 most = upright ? kPortraitMost : kLandscapeMost;
    // The smallest screen of the window's shape that holds the base, within the farthest stretch.
    const float wide = window.x / window.y;
    const float w = std::clamp(std::round(base.y * wide), base.x, most.x);
    const float h = std::clamp(std::round(base.x / wide), base.y, most.y);
    return {w, h};
}

Vector2 Screen::size() { return Engine::HasInstance() ? Engine::Instance().screen().size : kLandscape; }

Orientation Screen::orientation() { return OrientationOf(size()); }

} // namespace Vexo
