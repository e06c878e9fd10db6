#pragma once
#include "platform/Sprite.h"
#include "platform/ui/UiGraphic.h"

namespace Vexo {

// A 9-slice border in sprite pixels: those edges keep their size while the middle stretches.
struct UiBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A picture (or a plain colour when there is no sprite) filling the element's rectangle, tinted
// by `color`. Sliced images keep their rounded corners at any size; filled images show a part of
// the picture — progress bars, radial timers.
class UiImage final : public UiGraphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial360 Bottom 0 / Right 1 / Top 2 / Left 3 (where the sweep starts).
    static constexpr int OriginLeft = 0, OriginRight = 1;
    static constexpr int OriginBottom = 0, OriginTop = 1;
    static constexpr int OriginRadialBottom = 0, OriginRadialRight = 1, OriginRadialTop = 2, OriginRadialLeft = 3;

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f; // 0..1, Filled (and Sliced with slicedFill)
    int fillOrigin = 0;
    bool fillClockwise = true; // Radial360
    // Simple and Filled: fit the sprite's aspect inside the rectangle, centred.
    bool preserveAspect = false;
    // Sliced: the sprite's border, and whether to draw the middle cell.
    UiBorder border;
    bool fillCenter = true;
    // Sliced: screen size of the border = border / this (2 draws the corners at half size).
    float pixelsPerUnitMultiplier = 1.0f;
    // Sliced: the whole picture cut across at fillAmount from fillOrigin (Horizontal only), so a
    // rounded bar's fill keeps the bar's shape: a little progress is a thin sliver of its end.
    bool slicedFill = false;

    // Sizes the element to the sprite's pixel size.
    void SetNativeSize();

    void DrawGraphic(const DrawArgs& args) override;

protected:
    void OnValidate() override;

private:
    void DrawSimple(const DrawArgs& args, Rect r, TextureId texture);
    void DrawSliced(const DrawArgs& args, Rect r, TextureId texture);
    void DrawFilled(const DrawArgs& args, Rect r, TextureId texture);
    void DrawRadial(const DrawArgs& args, Rect r, TextureId texture, float amount);
};

} // namespace Vexo
