#pragma once
#include <memory>
#include <string>

#include "platform/Image.h"
#include "platform/Vector2.h"

namespace Vexo {

enum class TextAlign { Left, Center, Right };

// Where the font files are. Defaults() picks the first existing file among the usual Debian
// folders; any field can be replaced before a Fonts is made.
struct FontPaths {
    std::string regular; // DejaVuSans.ttf
    std::string bold;    // DejaVuSans-Bold.ttf
    std::string emoji;   // NotoColorEmoji.ttf
    static FontPaths Defaults();
};

// Text and colour emoji rasterised into Images with SDL_ttf. Owns its SDL_ttf start-up (reference
// counted, so several Fonts may live at once) and caches one open font per (size, bold).
// A missing font file logs one clear error and yields blank pictures of the expected size.
class Fonts final {
public:
    explicit Fonts(FontPaths paths = FontPaths::Defaults());
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // White glyphs on transparent (tint when drawing). '\n' starts a new line; lines are aligned
    // within the widest one. The picture is exactly MeasureText big. pixelSize is the em size.
    Image RenderText(const std::string& utf8, int pixelSize, bool bold = false, TextAlign align = TextAlign::Left);
    Vector2 MeasureText(const std::string& utf8, int pixelSize, bool bold = false);

    // One emoji (or short sequence) in colour, centred in a pixelSize × pixelSize square. Without
    // a usable colour emoji font it is drawn as a white DejaVu glyph instead (one warning).
    Image RenderEmoji(const std::string& utf8Glyph, int pixelSize);
    // True when RenderEmoji draws from the colour font.
    bool HasColorEmoji();

    const FontPaths& Paths() const { return paths_; }

private:
    struct Impl;
    FontPaths paths_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Vexo
