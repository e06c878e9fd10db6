#pragma once
#include <memory>
#include <string>
#include "platform/Color.h"
#include "platform/Fonts.h"
#include "platform/Rect.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace Vexo {

// A text label in the world (the wheel's coin values, the hold multipliers). The text is
// rasterised with the engine's fonts at the size it covers on screen, so it stays sharp, and
// kept until the text, style or that size changes noticeably. Placed by the object's whole
// world transform like a sprite.
class TextRenderer final : public Renderer {
public:
    std::string text;        // UTF-8; '\n' breaks lines
    float fontSize = 0.5f;   // em height in world units, or in logical pixels with sizeInPixels
    bool sizeInPixels = false;
    Color color;
    TextAlign alignment = TextAlign::Center; // of the lines within the block
    Vector2 pivot{0.5f, 0.5f};               // the point of the block on the object, 0..1 from bottom-left
    bool bold = false;
    // A box width (world units, or pixels with sizeInPixels) the text never runs past: a wider
    // text is drawn smaller, down to minFitScale of fontSize; 0 leaves it at fontSize.
    float maxWidth = 0;
    float minFitScale = 0.6f;

    // Whether `candidate` would fit maxWidth at the smallest size the fit allows.
    bool Fits(const std::string& candidate);

    // World size of the text block (0, 0 for empty text).
    Vector2 size();
    // World-space box around the block as drawn (x, y only).
    Rect bounds();
    // How many times the text was rasterised (tests check the cache with it).
    int rasterCount() const { return rasterCount_; }

    void Draw(DrawContext& context) override;

protected:
    void OnDestroy() override;

private:
    float EmWorld(float pixelsPerUnit);
    // Width per unit of em of the current text, measured once per text and style.
    float WidthPerEm();
    void Corners(Vector2 blockSize, Vector3 (&world)[4]) const;

    std::shared_ptr<Texture> texture_;
    std::string cachedText_;
    int cachedPixels_ = 0; // em size the picture was drawn at
    bool cachedBold_ = false;
    TextAlign cachedAlign_ = TextAlign::Center;
    Vector2 cachedImageSize_;
    int rasterCount_ = 0;
    std::string measuredText_;
    bool measuredBold_ = false;
    float measuredWidthPerEm_ = 0;
};

} // namespace Vexo
