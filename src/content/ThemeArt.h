#pragma once
#include <vector>

#include "content/ThemeSettings.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

namespace Vexo {

// A machine's own look, drawn by code from its theme: the backdrop behind everything and the
// frame around the reels. Each picture is drawn once per theme and size and then shared.
class ThemeArt final {
public:
    // The backdrop's pattern alone, on a clear picture of any size (a lobby card shows it too).
    static Image Pattern(const ThemeSettings& theme, int width, int height);
    // The 16:9 backdrop, `heightUnits` tall: the theme's gradient with its pattern.
    static SpritePtr Backdrop(const ThemeSettings& theme, Vector2 sizeUnits);
    // The reels' frame for a window plate of `plateWidth` × `plateHeight` units (the reel
    // background fills the plate less its rim, as the plain frame always drew it). Styled frames
    // reach further out by FrameMargins(), little above and below, where the top bar and the
    // panel leave little room. More than one picture when the frame's lights play: show them in
    // turn at kLightsPerSecond.
    static std::vector<SpritePtr> ReelFrame(const ThemeSettings& theme, float plateWidth, float plateHeight);
    struct Margins {
        float sides = 0, aboveBelow = 0; // units past the plate on each side
    };
    static Margins FrameMargins(ReelFrameStyle style);
    static constexpr float kLightsPerSecond = 2.5f;
};

} // namespace Vexo
