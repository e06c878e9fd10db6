#pragma once
#include "platform/Color.h"
#include "platform/Sprite.h"

namespace Vexo {

// The machine panel's pictures, drawn by code: glossy buttons (normal and pressed), the round
// spin button, the reel window's frame and the panel's backing plate. Each is drawn once per set
// of arguments and then shared.
class PanelArt final {
public:
    struct ButtonPair {
        SpritePtr normal;
        SpritePtr pressed;
    };
    // A rounded glossy button `widthUnits` × `heightUnits` in the world, in `color`.
    static ButtonPair Button(float widthUnits, float heightUnits, Color color);
    // The big round spin button with a circular arrow.
    static ButtonPair SpinButton(float diameterUnits, Color color);
    // A rounded plate (reel window backing, panel) with a rim.
    static SpritePtr Plate(float widthUnits, float heightUnits, Color fill, Color rim, float rimUnits,
                           float radiusUnits);
    // Pixels per world unit of the panel art: crisp at the game camera's 72 px per unit.
    static constexpr float kPixelsPerUnit = 96.0f;

private:
    static ButtonPair DrawSpinButton(int diameterPixels, Color color);
    static SpritePtr DrawPlate(int widthPixels, int heightPixels, Color fill, Color rim, float rimUnits, float radiusUnits);
};

} // namespace Vexo
