/*
 * Rasterises UTF-8 text and emoji into RGBA images through SDL_ttf, and measures text by the same
 * rules so a picture and its measured size agree. Text is split into lines and drawn with a font
 * from a cache keyed by pixel size and boldness; measuring runs first because its result sizes the
 * output image. Emoji use a separate font opened at one fixed size, and the glyph is scaled to the
 * requested square, with the plain text path as fallback. Failed opens are remembered too, so a
 * missing file is neither retried for the same key nor logged twice.
 */
#include "platform/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/Log.h"

namespace Vexo {

namespace {

// Noto Color Emoji is a bitmap font with a single strike; asking for it avoids a rescale in FreeType.
constexpr int kEmojiStrike = 109;
constexpr int kMaxPixelSize = 1024;

// Opens each candidate only to learn whether it is readable and closes it again; the first that
// opens wins. The list must not be empty, because its first entry is the answer when none opens.
std::string FirstExisting(std::initializer_list<const char*> candidates) {
    for (const char* path : candidates) {
        if (SDL_RWops* f = SDL_RWFromFile(path, "rb")) {
            SDL_RWclose(f);
            return path;
        }
    }
    return *candidates.begin(); // reported as missing when first used
}

std::vector<std::string> SplitLines(const std::string& text) {
    // Starting with one line means an empty string still counts as one line, so callers can rely
    // on count - 1 not being negative. "a\n" gives two lines, the second empty.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

size_t CodepointCount(const std::string& utf8) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is 0xC3 0xA9 and counts once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The lead byte gives the sequence length, and the size check stops a cut-off sequence from being
// read past its end; that case yields U+FFFD. For example F0 9F 98 80 gives 0x1F000 | 0x600 | 0 =
// U+1F600.
uint32_t FirstCodepoint(const std::string& s) {
    if (s.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    if (p[0] < 0x80) return p[0];
    if ((p[0] & 0xE0) == 0xC0 && n >= 2) return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    if ((p[0] & 0xF0) == 0xE0 && n >= 3) return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    if ((p[0] & 0xF8) == 0xF0 && n >= 4)
        return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    return 0xFFFD;
}

// Copies an SDL surface of any format into an RGBA8 Image.
Image FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // RGBA32 means the byte order R, G, B, A on any endianness, which is what lets the rows be
    // copied as raw bytes. The caller still owns and frees the surface passed in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.PixelData(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// SDL_ttf hands colour glyphs over with FreeType's premultiplied alpha. A bright emoji in straight
// alpha always has some edge pixel brighter than its alpha; if none is, undo the premultiply.
void StraightenIfPremultiplied(Image& image) {
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const uint8_t a = image.pixels[i + 3];
        if (image.pixels[i] > a || image.pixels[i + 1] > a || image.pixels[i + 2] > a) return;
    }
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        // Alpha 0 would divide by zero, and alpha 255 needs no change.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to the nearest value: a channel of 64 at alpha 128 becomes (16320 +
        // 64) / 128 = 128.
        for (int c = 0; c < 3; ++c)
            image.pixels[i + c] = static_cast<uint8_t>(std::min(255u, (image.pixels[i + c] * 255u + a / 2) / a));
    }
}

// Centres a picture in a square of its longer side and scales that to size × size.
Image FitSquare(const Image& src, int size) {
    if (src.Empty()) return Image(size, size);
    const int side = std::max(src.width, src.height);
    Image square(side, side);
    // The shorter side gets equal margins, so scaling keeps the proportions: a 136 × 128 glyph is
    // placed 4 pixels down in a 136 × 136 square.
    square.Blit(src, (side - src.width) / 2, (side - src.height) / 2);
    return square.Scaled(size, size);
}

} // namespace

FontPaths FontPaths::Defaults() {
    FontPaths p;
    p.regular = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                               "/usr/share/fonts/dejavu/DejaVuSans.ttf"});
    p.bold = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"});
    p.emoji = FirstExisting({"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
                             "/usr/share/fonts/noto/NotoColorEmoji.ttf",
                             "/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf"});
    return p;
}

struct Fonts::Impl {
    bool ttfStarted = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts; // null entries: could not open
    TTF_Font* emoji = nullptr;
    bool emojiTried = false;
    bool warnedEmojiFallback = false;
    std::set<std::string> reportedMissing;

    // Fonts must be closed before TTF_Quit, which is called only to balance a TTF_Init that
    // succeeded.
    ~Impl() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (emoji) TTF_CloseFont(emoji);
        if (ttfStarted) TTF_Quit();
    }

    TTF_Font* Open(const std::string& path, int size) {
        if (!ttfStarted) return nullptr;
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        // insert().second is true only the first time a path fails, so a file missing at many
        // sizes is logged once.
        if (!font && reportedMissing.insert(path).second)
            Log::Error("Fonts: cannot open font '" + path + "' (" + TTF_GetError() +
                       "). Install fonts-dejavu-core and fonts-noto-color-emoji or set the path in FontPaths; "
                       "text that needs it falls back to a plainer font or stays blank.");
        return font;
    }

    // Looks up (or opens) the font for a size; bold falls back to a synthetic bold of the regular face.
    TTF_Font* FontFor(const FontPaths& paths, int size, bool bold) {
        const auto key = std::make_pair(size, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = Open(bold ? paths.bold : paths.regular, size);
        if (!font && bold) {
            font = Open(paths.regular, size);
            // The style is set on a font opened just for the bold key, so the cached regular font
            // of the same size keeps its plain look.
            if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        // A null result is stored as well, so the next lookup of this key returns at once instead
        // of trying the file again.
        fonts[key] = font;
        return font;
    }
};

Fonts::Fonts(FontPaths paths) : paths_(std::move(paths)), impl_(std::make_unique<Impl>()) {
    // After a failed start the object stays usable: Open returns null, sizes are estimated and
    // pictures are blank.
    if (TTF_Init() != 0)
        Log::Error(std::string("Fonts: SDL_ttf failed to start (") + TTF_GetError() + "); all text will be blank.");
    else
        impl_->ttfStarted = true;
}

Fonts::~Fonts() = default;

Vector2 Fonts::MeasureText(const std::string& utf8, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::vector<std::string> lines = SplitLines(utf8);
    TTF_Font* font = impl_->FontFor(paths_, pixelSize, bold);
    const int count = static_cast<int>(lines.size());
    if (!font) {
        // Estimate from typical DejaVu proportions so layouts keep their shape.
        size_t widest = 0;
        for (const auto& line : lines) widest = std::max(widest, CodepointCount(line));
        // Three characters at size 21 are estimated as 38 wide (37.8 rounded up) and 25 high
        // (24.57 rounded up).
        const float lineHeight = std::ceil(pixelSize * 1.17f);
        return {std::ceil(widest * pixelSize * 0.6f), lineHeight * count};
    }
    int width = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = std::max(width, w);
    }
    // Line tops are one skip apart and the last line needs the full font height: with skip 24 and
    // height 23, three lines take 24 * 2 + 23 = 71. Empty lines add height but no width.
    const int height = TTF_FontLineSkip(font) * (count - 1) + TTF_FontHeight(font);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Image Fonts::RenderText(const std::string& utf8, int pixelSize, bool bold, TextAlign align) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const Vector2 size = MeasureText(utf8, pixelSize, bold);
    Image out(static_cast<int>(size.x), static_cast<int>(size.y));
    TTF_Font* font = impl_->FontFor(paths_, pixelSize, bold);
    // Without a font the result is the blank picture at the estimated size, so layouts still get
    // their space.
    if (!font) return out;
    const std::vector<std::string> lines = SplitLines(utf8);
    const int skip = TTF_FontLineSkip(font);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        // A line that fails leaves its own band blank; the others are still drawn.
        if (!surface) {
            Log::Error(std::string("Fonts: cannot render text: ") + TTF_GetError());
            continue;
        }
        const Image line = FromSurface(surface);
        SDL_FreeSurface(surface);
        int x = 0;
        if (align == TextAlign::Center) x = (out.width - line.width) / 2;
        if (align == TextAlign::Right) x = out.width - line.width;
        // Uses the same line step as MeasureText, so the last line fits the measured height.
        out.Blit(line, x, static_cast<int>(i) * skip);
    }
    return out;
}

bool Fonts::HasColorEmoji() {
    if (!impl_->emojiTried) {
        // Set before the attempt, so a failed open is not repeated on later calls.
        impl_->emojiTried = true;
        impl_->emoji = impl_->Open(paths_.emoji, kEmojiStrike);
    }
    return impl_->emoji != nullptr;
}

Image Fonts::RenderEmoji(const std::string& utf8Glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (utf8Glyph.empty()) return Image(pixelSize, pixelSize);
    // HasColorEmoji comes first because it opens the font and guards the glyph lookup against
    // null. Only the first code point is looked up, though the whole sequence is rendered.
    if (HasColorEmoji() && TTF_GlyphIsProvided32(impl_->emoji, FirstCodepoint(utf8Glyph))) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(impl_->emoji, utf8Glyph.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            Image glyph = FromSurface(surface);
            SDL_FreeSurface(surface);
            StraightenIfPremultiplied(glyph);
            return FitSquare(glyph, pixelSize);
        }
        Log::Error("Fonts: cannot render emoji '" + utf8Glyph + "': " + TTF_GetError());
    }
    // Reached when the colour font is absent, lacks the glyph or fails to render it. Only the
    // first fallback warns, whichever emoji caused it.
    if (!impl_->warnedEmojiFallback) {
        impl_->warnedEmojiFallback = true;
        Log::Warning("Fonts: no colour emoji for '" + utf8Glyph + "' from '" + paths_.emoji +
                     "'; drawing emoji as white DejaVu glyphs instead.");
    }
    // The plain font's glyph, a little smaller than the square so it keeps a margin.
    return FitSquare(RenderText(utf8Glyph, std::max(1, pixelSize * 4 / 5), true), pixelSize);
}

} // namespace Vexo
