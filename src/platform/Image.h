#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace Vexo {

// An RGBA8 picture in memory: rows top to bottom, 4 bytes per pixel, straight (not premultiplied)
// alpha. Textures, generated art, text and screenshots all pass through this.
class Image final {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    Image() = default;
    // A picture of the given size filled with one colour (transparent by default).
    // Negative sizes are taken as 0.
    Image(int w, int h, Color fill = Color::Clear());

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Image&) const = default;

    // Out-of-range reads give Color::Clear(); out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    uint8_t* PixelData(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* PixelData(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }

    void Fill(Color color);

    // Writes an 8-bit RGBA PNG. On failure returns false and, when given, fills *error.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    // Reads any PNG libpng understands (palette, grey, 16-bit are converted to RGBA8).
    static std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);

    // Separable box blur, done on premultiplied alpha so transparent pixels do not darken the
    // edges. Outside the picture counts as transparent. (0, r) blurs vertically only — the
    // motion copy of a reel symbol.
    Image Blurred(int radiusX, int radiusY) const;

    // Resampled copy: area averaging where a side shrinks, bilinear where it grows.
    Image Scaled(int w, int h) const;

    // Draws src over this picture with its top-left at (x, y), alpha-over; the source colour is
    // multiplied by tint first (white glyphs from the font come out in any colour this way).
    void Blit(const Image& src, int x, int y, Color tint = Color::White());
};

} // namespace Vexo
