#pragma once
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace Vexo {

// Pictures the game draws by code at start: backgrounds, coins, stars and glows.
class GameArt final {
public:
    // A smooth vertical gradient as wide as the 16:9 screen and `heightUnits` tall, with a soft
    // vignette so the middle reads brighter.
    static SpritePtr Backdrop(Color top, Color bottom, float heightUnits);
    // A gold coin with a rim and an embossed star, `pixels` across.
    static SpritePtr Coin(int pixels, float pixelsPerUnit);
    // A five-pointed star, white (tint it), `pixels` across.
    static SpritePtr Star(int pixels, float pixelsPerUnit);
    // A soft round glow, white (tint it), for particles.
    static SpritePtr Glow(int pixels, float pixelsPerUnit);
};

} // namespace Vexo
