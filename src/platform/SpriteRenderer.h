#pragma once
#include <optional>
#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

// Draws a sprite as a quad placed by the object's whole world transform, so a tile tilted about x
// on a reel drum comes out foreshortened. Drawn from both sides.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;        // nothing is drawn without one
    Color color;             // tint and alpha, multiplied with the picture
    bool flipX = false;      // mirrors the picture inside its quad
    bool flipY = false;
    bool additive = false;   // adds light instead of covering (glows)

    // Only the part inside this world rectangle is drawn (a reel clips its tiles to its window).
    void SetClipRect(std::optional<Rect> worldRect) { clipRect_ = worldRect; }
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    // World corners of the quad in the order TL, TR, BR, BL (the object's position four times
    // without a sprite).
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // World-space box around the quad, as seen from the camera (x, y only).
    Rect bounds() const;

    void Draw(DrawContext& context) override;

private:
    std::optional<Rect> clipRect_;
};

} // namespace Vexo
