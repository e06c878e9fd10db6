#pragma once
#include <memory>
#include <string>
#include "platform/Texture.h"
#include "platform/Vector2.h"
#include "platform/ui/UiGraphic.h"

namespace Vexo {

// Where a text block sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text label: white glyphs rasterised once with the engine's Fonts (DejaVu) and tinted with
// `color` when drawn. The picture is kept until something that changes it does (text, size,
// boldness, alignment, or the width it wraps to), so counting labels re-rasterise only when
// their text changes. Texts do not block the pointer unless raycastTarget is set.
class UiText final : public UiGraphic {
public:
    std::string text;
    int fontSize = 24; // pixels (em size)
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines at spaces (and inside words longer than a line) to fit the rectangle's width;
    // '\n' always breaks. Without it a line runs past the rectangle.
    bool wrap = true;
    // Shrinks the size (from fontSize down to minFontSize) until the text fits the rectangle.
    bool bestFit = false;
    int minFontSize = 10;
    // Readability over busy art: a ring of copies behind the glyphs, and a drop shadow.
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 2.0f;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{2, -2}; // canvas pixels, y up

    UiText() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }

    // The size the text needs at fontSize, wrapped to the current width when wrap is on.
    Vector2 preferredSize();
    // The size used at the last layout (differs from fontSize with bestFit).
    int resolvedFontSize();
    // The lines as they are drawn, joined by '\n'.
    std::string WrappedText();

    void DrawGraphic(const DrawArgs& args) override;

private:
    struct Key {
        std::string text;
        int fontSize = 0, minFontSize = 0;
        bool bold = false, wrap = false, bestFit = false;
        int align = 0;
        float width = -1, height = -1;
        bool operator==(const Key&) const = default;
    };
    // Brings the wrapped lines and the font size up to date for a rectangle of this size.
    void Refresh(Vector2 rectSize);
    std::string Wrap(const std::string& source, int size, float width);

    Key key_;
    bool valid_ = false;
    std::string wrapped_;
    int resolvedSize_ = 0;
    Vector2 blockSize_;
    std::shared_ptr<Texture> texture_;
    bool rasterValid_ = false;
};

} // namespace Vexo
