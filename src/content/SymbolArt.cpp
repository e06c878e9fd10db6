/*
 * Composes each reel tile on the CPU, one pixel at a time, and wraps the results as sprites.
 * CreateIcons calls CreateIcon per symbol; that renders the tile, derives the blurred copy from
 * the finished tile and then hands both images to Sprite. Inside RenderTile a pixel is a
 * straight-alpha float colour that takes the card first, then the glyph's shadow, then the glyph,
 * and becomes bytes at the very end. Nothing is kept between calls; the Fonts object is passed
 * down to whatever has to draw text or emoji.
 */
#include "content/SymbolArt.h"

#include <algorithm>
#include <cmath>

#include "content/SymbolPictures.h"
#include "platform/Fonts.h"
#include "platform/Sprite.h"

namespace Vexo {

namespace {

// Keeps c's own alpha whatever the lerp did to it, so shades derived from a translucent background
// stay as translucent as it is.
Color Mix(Color c, Color toward, float t) {
    Color m = Color::Lerp(c, toward, t);
    m.a = c.a;
    return m;
}

// Straight-alpha "over": src (colour, alpha sa) onto dst.
void Over(float (&dst)[4], float r, float g, float b, float sa) {
    // Also guards the division below: past this line outA is at least sa, so it is above zero even
    // on an empty pixel.
    if (sa <= 0) return;
    // The share of dst that still shows. Black at 0.5 over opaque white: keep = 0.5, outA = 1, so
    // each channel becomes 0.5.
    const float keep = dst[3] * (1 - sa);
    const float outA = sa + keep;
    const float inv = 1.0f / outA;
    dst[0] = (r * sa + dst[0] * keep) * inv;
    dst[1] = (g * sa + dst[1] * keep) * inv;
    dst[2] = (b * sa + dst[2] * keep) * inv;
    dst[3] = outA;
}

// Like Mix it holds on to a's alpha, because the card's coverage is tracked apart from its colour.
Color Blend(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a}; }

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128. The clamp keeps the cast within a
// byte.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The symbol's picture fitted inside w × h: drawn art or an emoji square, text scaled to fill the box.
Image GlyphImage(const SymbolDef& symbol, Fonts& fonts, int w, int h) {
    // Art comes first; a name that SymbolPictures doesn't know makes Draw return false, and the
    // glyph below is used instead.
    if (!symbol.art.empty()) {
        const int side = std::min(w, h);
        Image picture(side, side);
        if (SymbolPictures::Draw(symbol.art, picture, {0, 0, static_cast<float>(side), static_cast<float>(side)}, fonts))
            return picture;
    }
    // With neither art nor glyph the result is an empty image, which RenderTile accepts and shows
    // as a bare card.
    if (symbol.glyph.empty()) return {};
    if (!SymbolArt::IsTextGlyph(symbol.glyph)) return fonts.RenderEmoji(symbol.glyph, std::min(w, h));
    constexpr int reference = 100; // measured here, then set at the size that fills the box
    const Vector2 measured = fonts.MeasureText(symbol.glyph, reference, true);
    // Written as a negated test so that NaN is rejected along with zero, before either is divided
    // by.
    if (!(measured.x > 0) || !(measured.y > 0)) return {};
    // The tighter direction decides. Text measuring 200 × 80 in a 150 × 100 box gives min(0.75,
    // 1.25), so it is set at size 75.
    const float scale = std::min(static_cast<float>(w) / measured.x, static_cast<float>(h) / measured.y);
    return fonts.RenderText(symbol.glyph, std::max(1, static_cast<int>(reference * scale)), true, TextAlign::Center);
}

// Half size by averaging 2 × 2 blocks on premultiplied alpha (no dark fringes at clear edges).
Image HalfSize(const Image& src) {
    // An odd last row or column is dropped: a width of 201 gives 100 blocks, which read columns 0
    // to 199.
    Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    // Reached when a side is a single pixel, since the output is then still one
                    // pixel wide or high.
                    if (sx >= src.width || sy >= src.height) continue;
                    const uint8_t* p = src.PixelData(sx, sy);
                    const float a = p[3];
                    // One opaque red pixel among three clear ones stays pure red with alpha 64; a
                    // plain average would have darkened it.
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                    ++n;
                }
            if (sum[3] <= 0) continue;
            uint8_t* o = out.PixelData(x, y);
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min(255.0f, sum[c] / sum[3] + 0.5f));
            // Alpha is divided by the pixel count, clear pixels included, while colour is divided
            // by the alpha sum.
            o[3] = static_cast<uint8_t>(sum[3] / static_cast<float>(n) + 0.5f);
        }
    return out;
}

} // namespace

// UTF-8 encodes everything beyond ASCII in bytes of 0x80 and up, so one such byte makes it an
// emoji. The empty check is needed because all_of is true for an empty string.
bool SymbolArt::IsTextGlyph(const std::string& glyph) {
    return !glyph.empty() &&
           std::all_of(glyph.begin(), glyph.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

Image SymbolArt::RenderTile(const SymbolDef& symbol, Fonts& fonts, int size) {
    // CreateIcon applies the same floor of 8, so its pixels per unit match the picture made here.
    size = std::max(size, 8);
    const float s = static_cast<float>(size);
    const bool text = symbol.art.empty() && IsTextGlyph(symbol.glyph);
    // At size 200 text gets a 156 × 112 box, an emoji 144 square and drawn art 160 square.
    const int box = static_cast<int>(s * (text ? 0.78f : symbol.art.empty() ? 0.72f : 0.8f));
    const Image glyph = GlyphImage(symbol, fonts, box, text ? static_cast<int>(s * 0.56f) : box);
    const int gx = (size - glyph.width) / 2, gy = (size - glyph.height) / 2;
    // A soft drop shadow: the glyph shrunk to a quarter and stretched back, cheaper than a blur.
    const Image shadow = glyph.Empty() ? Image()
                                       : glyph.Scaled(std::max(1, glyph.width / 4), std::max(1, glyph.height / 4))
                                             .Scaled(glyph.width, glyph.height);
    const int shadowDrop = std::max(1, size / 30);
    // The tint multiplies the glyph's colours, so white leaves art and emoji as they are.
    const Color tint = text ? symbol.color : Color::White();

    // The card: a rounded rectangle lit from above (lighter top, deeper bottom, a sheen on its
    // upper part), a thin darker rim and a fine light line inside it.
    const Color bg = symbol.background;
    const Color top = Mix(bg, Color::White(), 0.45f), bottom = Mix(bg, Color::Black(), 0.12f);
    const Color rim = Mix(bg, Color::Black(), 0.38f);
    const float inset = std::round(s * 0.02f);
    const float halfW = s * 0.5f - inset, halfH = s * 0.5f - inset;
    // Rim and line never fall below one pixel, so they survive on small tiles. At size 200 they
    // are 3.6 and 1.8 pixels wide.
    const float radius = s * 0.14f, rimWidth = std::max(1.0f, s * 0.018f), lineWidth = std::max(1.0f, s * 0.009f);
    const float centre = s * 0.5f;

    Image tile(size, size);
    for (int y = 0; y < size; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float v = std::clamp((py - inset) / (2 * halfH), 0.0f, 1.0f);
        const Color rowColour = Color::Lerp(top, bottom, v);
        // Fades with the square of the distance: 0.3 at the card's top, 0.075 at v = 0.225 and
        // nothing from 0.45 down.
        const float sheenRow = v < 0.45f ? 0.3f * (1 - v / 0.45f) * (1 - v / 0.45f) : 0.0f;
        const float qy = std::fabs(py - centre) - (halfH - radius);
        const int sy = y - gy, ty = sy - shadowDrop;
        for (int x = 0; x < size; ++x) {
            float px[4] = {0, 0, 0, 0};
            if (bg.a > 0) {
                // Signed distance to the card's edge (negative inside), in pixels.
                const float qx = std::fabs(static_cast<float>(x) + 0.5f - centre) - (halfW - radius);
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                // Only the corners need the round part.
                const float d = (ox > 0 && oy > 0 ? std::sqrt(ox * ox + oy * oy) : std::max(qx, qy)) - radius;
                // One pixel of antialiasing: a centre exactly on the edge (d = 0) is half covered,
                // and from half a pixel inside it is full.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) {
                    Color c = rowColour;
                    if (sheenRow > 0) c = Blend(c, Color::White(), sheenRow * std::clamp(-d - s * 0.03f, 0.0f, 1.0f));
                    // Pixels deeper than this can't touch the rim or the line, so the bulk of the
                    // card skips both blends.
                    if (d > -(rimWidth + lineWidth + 1)) {
                        c = Blend(c, rim, std::clamp(d + rimWidth + 0.5f, 0.0f, 1.0f) * 0.55f);
                        const float line = lineWidth * 0.5f + 0.5f - std::fabs(d + rimWidth + lineWidth * 0.5f);
                        c = Blend(c, Color::White(), std::clamp(line, 0.0f, 1.0f) * 0.45f);
                    }
                    px[0] = c.r;
                    px[1] = c.g;
                    px[2] = c.b;
                    px[3] = cover * bg.a;
                }
            }
            const int sx = x - gx;
            if (sx >= 0 && sx < glyph.width) {
                // The shadow has the glyph's size, so sx serves both; only its alpha is used, as
                // black of at most 35 %.
                if (ty >= 0 && ty < shadow.height)
                    if (const uint8_t a = shadow.PixelData(sx, ty)[3]) Over(px, 0, 0, 0, a * (0.35f / 255.0f));
                if (sy >= 0 && sy < glyph.height) {
                    const uint8_t* g = glyph.PixelData(sx, sy);
                    if (g[3]) {
                        constexpr float k = 1.0f / 255.0f;
                        Over(px, g[0] * k * tint.r, g[1] * k * tint.g, g[2] * k * tint.b, g[3] * k * tint.a);
                    }
                }
            }
            if (px[3] <= 0) continue;
            uint8_t* out = tile.PixelData(x, y);
            out[0] = Byte(px[0]);
            out[1] = Byte(px[1]);
            out[2] = Byte(px[2]);
            out[3] = Byte(px[3]);
        }
    }
    return tile;
}

Image SymbolArt::RenderBlur(const Image& tile, int radius) {
    // A radius of zero returns the tile at full size, so callers must read the size from the
    // result.
    if (radius <= 0 || tile.Empty()) return tile;
    // Made at half size: the smear hides the lost detail and the blur costs a quarter.
    return HalfSize(tile).Blurred(0, std::max(1, radius / 2));
}

SlotIcon SymbolArt::CreateIcon(const SymbolDef& symbol, Fonts& fonts, const SymbolArtOptions& options) {
    const int size = std::max(options.pixelSize, 8);
    // A floor above zero, as both pixels-per-unit values divide by it.
    const float height = std::max(options.tileSizeY, 0.01f);
    Image tile = RenderTile(symbol, fonts, size);

    SlotIcon icon;
    icon.name = symbol.name;
    icon.useWildSubstitute = symbol.useWildSubstitute;
    if (symbol.blur) {
        Image blur = RenderBlur(tile, static_cast<int>(std::lround(static_cast<float>(size) * options.blurShare)));
        // Its own pixels per unit, so both pictures fill the same tile.
        const float ppu = static_cast<float>(blur.height) / height;
        // Tile 200 and blur 100 pixels high over 3.13 units give about 63.9 and 31.9 pixels per
        // unit.
        icon.iconBlur = Sprite::FromImage(std::move(blur), symbol.name + "_blur", ppu);
    }
    // The tile is moved away here, so this has to come after the blur, which reads it.
    icon.iconSprite = Sprite::FromImage(std::move(tile), symbol.name, static_cast<float>(size) / height);
    return icon;
}

// Icons come out in the order of the symbols, so an index means the same in both lists.
std::vector<SlotIcon> SymbolArt::CreateIcons(const std::vector<SymbolDef>& symbols, Fonts& fonts,
                                             const SymbolArtOptions& options) {
    std::vector<SlotIcon> icons;
    icons.reserve(symbols.size());
    for (const SymbolDef& symbol : symbols) icons.push_back(CreateIcon(symbol, fonts, options));
    return icons;
}

} // namespace Vexo
