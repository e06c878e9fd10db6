/*
 * Paints a theme's backdrop and reel frame in code, as images handed out as sprites. Backdrop and
 * ReelFrame first look for a finished picture in the engine-held DrawnTheme, under a key built
 * from the theme and the size; on a miss they draw, wrap and store it. A backdrop is a gradient,
 * then the theme's pattern, then light and shade. A frame is laid down from its outer edge
 * inwards, each layer painting over the last, so the order of the draw calls decides what stays
 * visible. Frame measures are written in units and turned into pixels with kPpu, while pattern
 * measures follow the image or are plain pixels.
 */
#include "content/ThemeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "content/PanelArt.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ImageDraw.h"

namespace Vexo {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPpu = PanelArt::kPixelsPerUnit;
// The backdrop is scaled up by the renderer: patterns need more pixels than a bare gradient.
constexpr int kBackdropHeight = 360;
// Together with kBackdropHeight this fixes the backdrop's sharpness: 360 pixels over 10 units is
// 36 pixels a unit.
constexpr float kBackdropSidewaysHeightUnits = 10; // the sideways view's height

// Factors above 1 brighten and each channel stops at 1, so 0.8 at 1.45 gives 1 instead of 1.16.
// Alpha is kept as it is.
Color Shade(Color c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The same scatter for a theme every time, so screenshots and tests see one picture.
class Scatter {
public:
    // The seed must not be 0: the shifts and xors in Next would leave it at 0, and each number
    // drawn would be 0.
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Next() { // 0..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The remainder runs from 0 to 99999, so the result reaches 0.99999 at most and never 1.
        return static_cast<float>(state_ % 100000u) / 100000.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

// Finished sprites by ThemeKey. Both maps lead with two sizes in the key, but a backdrop's size is
// the view's and a frame's is the plate's, so they are kept apart.
struct DrawnTheme {
    std::map<std::vector<float>, SpritePtr> backdrops;
    std::map<std::vector<float>, std::vector<SpritePtr>> frames;
};

// Builds the cache key: the given numbers, the two styles, then four channels for each of nine
// colours, 40 floats for the two sizes passed here. Lookups compare the floats exactly. A theme
// setting that starts to affect the drawing must be added here, or a changed theme would get the
// earlier picture back.
std::vector<float> ThemeKey(const ThemeSettings& t, std::initializer_list<float> numbers) {
    std::vector<float> key(numbers);
    key.push_back(static_cast<float>(t.frame));
    key.push_back(static_cast<float>(t.backdrop));
    for (const Color& c : {t.backgroundTop, t.backgroundBottom, t.reelBackground, t.reelFrame, t.panelColor,
                           t.accentColor, t.winTextColor, t.patternColor, t.lightColor})
        key.insert(key.end(), {c.r, c.g, c.b, c.a});
    return key;
}

// ---- Backdrop patterns

void DrawRays(Image& image, const ThemeSettings& t) {
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const Vector2 centre{w * 0.5f, h * 0.42f};
    constexpr int kRays = 28;
    const float reach = w;
    for (int i = 0; i < kRays; i += 2) {
        // The loop steps by 2, so 14 of the 28 slices are filled and the ones between show the
        // gradient. The first wedge spans 0 to about 12.9 degrees, the next starts at about 25.7.
        const float a0 = 2 * kPi * i / kRays, a1 = 2 * kPi * (i + 1) / kRays;
        const Vector2 wedge[3] = {centre,
                                  {centre.x + reach * std::cos(a0), centre.y + reach * std::sin(a0)},
                                  {centre.x + reach * std::cos(a1), centre.y + reach * std::sin(a1)}};
        ImageDraw::FillPolygon(image, wedge, t.patternColor);
    }
    // The glow follows the pattern's strength up to a ceiling: alpha 0.04 gives 0.1, and from
    // 0.072 on it stays at 0.18.
    const float glow = std::min(0.18f, t.patternColor.a * 2.5f);
    ImageDraw::RadialGlow(image, centre, w * 0.45f, Mix(t.accentColor, Color::White(), 0.5f).WithAlpha(glow), 1.6f);
}

void DrawConfetti(Image& image, const ThemeSettings& t) {
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // The pattern colour's alpha sets how strong the whole scatter is: 0.1 gives 0.4, and 0.25 or
    // more gives full strength.
    const float strength = std::clamp(t.patternColor.a * 4, 0.0f, 1.0f);
    const std::array<Color, 4> palette = {t.accentColor, t.winTextColor, t.lightColor, t.patternColor.WithAlpha(1)};
    // A fixed seed, with the numbers taken one after another: adding, dropping or moving a Range
    // call changes everything scattered after it.
    Scatter rnd(0xC0FFEEu);
    // Soft party lights far behind, then the confetti.
    for (int i = 0; i < 16; ++i) {
        const Color c = palette[i % palette.size()];
        ImageDraw::RadialGlow(image, {rnd.Range(0, w), rnd.Range(0, h)}, rnd.Range(h * 0.08f, h * 0.22f),
                              c.WithAlpha(0.22f * strength), 1.4f);
    }
    for (int i = 0; i < 110; ++i) {
        // Stepping by 7 through four colours walks them as 0, 3, 2, 1 and round again.
        const Color c = palette[(i * 7) % palette.size()].WithAlpha(rnd.Range(0.35f, 0.7f) * strength);
        const Vector2 at{rnd.Range(0, w), rnd.Range(0, h)};
        const float size = rnd.Range(2.5f, 6.0f);
        // Every third piece is a round dot. It leaves the loop before the angle is drawn, so dots
        // use one random number fewer than strips.
        if (i % 3 == 0) {
            ImageDraw::FillCircle(image, at, size * 0.6f, c);
            continue;
        }
        // A paper strip turned any way.
        const float a = rnd.Range(0, kPi), ca = std::cos(a), sa = std::sin(a);
        const float lx = size * 1.3f, ly = size * 0.45f;
        // The four corners are the half length lx and half width ly turned by the angle a around
        // the centre, listed in order round the strip so that the polygon does not cross itself.
        const Vector2 strip[4] = {{at.x - lx * ca + ly * sa, at.y - lx * sa - ly * ca},
                                  {at.x + lx * ca + ly * sa, at.y + lx * sa - ly * ca},
                                  {at.x + lx * ca - ly * sa, at.y + lx * sa + ly * ca},
                                  {at.x - lx * ca - ly * sa, at.y - lx * sa + ly * ca}};
        ImageDraw::FillPolygon(image, strip, c);
    }
}

// Draws a soft glow with a four-pointed star on top. The eight points alternate between long tips
// at `size` and a waist at 0.16 of it, which makes the arms thin.
void Sparkle(Image& image, Vector2 at, float size, Color color) {
    ImageDraw::RadialGlow(image, at, size * 1.6f, color.WithAlpha(color.a * 0.5f));
    const float thin = size * 0.16f;
    const Vector2 star[8] = {{at.x, at.y - size},        {at.x + thin, at.y - thin}, {at.x + size, at.y},
                             {at.x + thin, at.y + thin}, {at.x, at.y + size},        {at.x - thin, at.y + thin},
                             {at.x - size, at.y},        {at.x - thin, at.y - thin}};
    ImageDraw::FillPolygon(image, star, color);
}

void DrawStars(Image& image, const ThemeSettings& t) {
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const float strength = std::clamp(t.patternColor.a * 6, 0.0f, 1.0f);
    Scatter rnd(0x57A125u);
    for (int i = 0; i < 220; ++i) {
        const Vector2 at{rnd.Range(0, w), rnd.Range(0, h)};
        // One star in five takes the light colour. The random alpha is scaled by strength, so a
        // faint pattern colour dims these as well.
        const Color c = (i % 5 == 0 ? t.lightColor : t.patternColor).WithAlpha(rnd.Range(0.25f, 0.9f) * strength);
        ImageDraw::FillCircle(image, at, rnd.Range(0.5f, 1.4f), c);
    }
    for (int i = 0; i < 14; ++i)
        Sparkle(image, {rnd.Range(0, w), rnd.Range(0, h)}, rnd.Range(4, 9), t.lightColor.WithAlpha(0.8f * strength));
}

void DrawDiamonds(Image& image, const ThemeSettings& t) {
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // The cell follows the width alone: an image 640 pixels wide gives diamonds 40 wide and 60
    // high.
    const float dx = w / 16, dy = dx * 1.5f;
    for (int row = -1; row * dy <= h + dy; ++row)
        for (int col = -1; col * dx <= w + dx; ++col) {
            // Diamonds tip to tip; the gaps between them are the harlequin's other colour.
            if (row % 2 != 0) continue;
            const float cx = col * dx, cy = row * dy / 2;
            const Vector2 diamond[4] = {{cx, cy - dy / 2}, {cx + dx / 2, cy}, {cx, cy + dy / 2}, {cx - dx / 2, cy}};
            ImageDraw::FillPolygon(image, diamond, t.patternColor);
        }
}

Image DrawBackdrop(const ThemeSettings& t, int width, int height) {
    Image image(width, height);
    // The glows are sized by the longer side, so their radius grows with it in an upright view as
    // in a sideways one.
    const float w = static_cast<float>(width), h = static_cast<float>(height), span = std::max(w, h);
    ImageDraw::FillRect(image, {0, 0, w, h}, t.backgroundTop, t.backgroundBottom);
    // The pattern goes on before the glows, so the bright middle and the dark corners fall over it
    // as well as over the gradient.
    image.Blit(ThemeArt::Pattern(t, width, height), 0, 0);
    // Lit in the middle, darker in the corners: the eye goes to the reels.
    ImageDraw::RadialGlow(image, {w * 0.5f, h * 0.45f}, span * 0.55f, Color(1, 1, 1, 0.10f));
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, h}, Vector2{w, h}})
        ImageDraw::RadialGlow(image, corner, span * 0.42f, Color(0, 0, 0, 0.35f), 1.5f);
    return image;
}

// ---- Frames

// A point `distance` along the outline of a rounded rectangle, clockwise from the top left
// corner's end; the outline is `Length` long.
struct Outline {
    // The rectangle must be at least two radii wide and high, or the straight parts in Length and
    // At turn negative. The radius must be above 0, as At divides by it.
    Rect rect;
    float radius;

    // Two straight tops, two straight sides and four quarter arcs, which add up to one full
    // circle.
    float Length() const { return 2 * (rect.width - 2 * radius) + 2 * (rect.height - 2 * radius) + 2 * kPi * radius; }
    // Takes each stretch off `d` in turn until the rest falls inside one: top, right corner, right
    // side and so on round. On a 10 by 6 rectangle with radius 1 the top is 8 and an arc about
    // 1.57, so At(10) has 0.43 left and lands that far down the straight right side. `d` should
    // lie between 0 and Length().
    Vector2 At(float d) const {
        const float top = rect.width - 2 * radius, side = rect.height - 2 * radius, arc = kPi * radius / 2;
        const float left = rect.x, right = rect.x + rect.width, up = rect.y, down = rect.y + rect.height;
        // Distance along an arc divided by the radius is the angle in radians. With y pointing
        // down, a growing angle turns clockwise, so each corner starts where the straight part
        // before it ended.
        auto corner = [&](Vector2 c, float startAngle, float along) {
            const float a = startAngle + along / radius;
            return Vector2{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
        };
        if (d < top) return {left + radius + d, up};
        d -= top;
        if (d < arc) return corner({right - radius, up + radius}, -kPi / 2, d);
        d -= arc;
        if (d < side) return {right, up + radius + d};
        d -= side;
        if (d < arc) return corner({right - radius, down - radius}, 0, d);
        d -= arc;
        if (d < top) return {right - radius - d, down};
        d -= top;
        if (d < arc) return corner({left + radius, down - radius}, kPi / 2, d);
        d -= arc;
        if (d < side) return {left, down - radius - d};
        d -= side;
        // Rounding can leave slightly more than one arc here; the limit keeps the point from
        // running past the start of the outline.
        return corner({left + radius, up + radius}, kPi, std::min(d, arc));
    }
};

// Negative amounts grow the rectangle instead, which is how the grooves and stripes around the
// window are placed.
Rect Inset(Rect r, float dx, float dy) { return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy}; }

// The reel background where the plain plate has it, with a dark groove around it.
void DrawWindow(Image& image, Rect window, const ThemeSettings& t) {
    const float groove = 0.05f * kPpu;
    ImageDraw::FillRoundedRect(image, Inset(window, -groove, -groove), 0.22f * kPpu, Color(0, 0, 0, 0.55f));
    ImageDraw::FillRoundedRect(image, window, 0.16f * kPpu, t.reelBackground, Shade(t.reelBackground, 0.9f));
}

// A shadow set slightly low, the shaded head, then a slanted slot across it. The sizes all scale
// with `r`.
void Bolt(Image& image, Vector2 at, float r, Color metal) {
    ImageDraw::FillCircle(image, {at.x, at.y + r * 0.25f}, r * 1.1f, Color(0, 0, 0, 0.45f));
    ImageDraw::FillCircle(image, at, r, Shade(metal, 1.6f), Shade(metal, 0.5f));
    ImageDraw::DrawLine(image, {at.x - r * 0.55f, at.y + r * 0.3f}, {at.x + r * 0.55f, at.y - r * 0.3f}, r * 0.28f,
                        Shade(metal, 0.35f));
}

// The first fills cover the whole plate, window area included, so DrawWindow has to come after
// them. The bolts come last and sit on the finished metal.
void DrawChrome(Image& image, Rect outer, Rect window, const ThemeSettings& t) {
    const Color metal = t.reelFrame;
    const float radius = 0.42f * kPpu, edge = 0.04f * kPpu;
    ImageDraw::FillRoundedRect(image, outer, radius, Shade(metal, 0.3f));
    const Rect band = Inset(outer, edge, edge);
    ImageDraw::FillRoundedRect(image, band, radius - edge, Shade(metal, 1.45f), Shade(metal, 0.55f));
    // The polish: a bright upper half, a dark seam across the middle of the sides.
    ImageDraw::FillRoundedRect(image, {band.x, band.y, band.width, band.height * 0.5f}, radius - edge,
                               Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.0f));
    ImageDraw::FillRect(image, {band.x, band.y + band.height * 0.5f, band.width, 0.03f * kPpu}, Color(0, 0, 0, 0.18f));
    // The accent stripe just outside the window.
    const float stripeGap = 0.1f * kPpu;
    ImageDraw::StrokeRoundedRect(image, Inset(window, -stripeGap, -stripeGap), 0.26f * kPpu, 0.05f * kPpu, t.accentColor);
    DrawWindow(image, window, t);
    // Bolts in the corners and halfway down the sides.
    const float side = (window.x - outer.x) / 2, r = 0.09f * kPpu;
    const float l = outer.x + side, rr = outer.x + outer.width - side;
    const float upY = outer.y + side, downY = outer.y + outer.height - side;
    for (const Vector2 at : {Vector2{l, upY}, Vector2{rr, upY}, Vector2{l, downY}, Vector2{rr, downY},
                             Vector2{l, outer.y + outer.height / 2}, Vector2{rr, outer.y + outer.height / 2}})
        Bolt(image, at, r, metal);
}

// `lit` picks which half of the bulbs shine: 0 the even ones, 1 the odd ones.
void DrawBulbs(Image& image, Rect outer, Rect window, const ThemeSettings& t, int lit) {
    const float radius = 0.36f * kPpu, edge = 0.04f * kPpu;
    ImageDraw::FillRoundedRect(image, outer, radius, Shade(t.reelFrame, 0.35f));
    const Rect band = Inset(outer, edge, edge);
    ImageDraw::FillRoundedRect(image, band, radius - edge, Shade(t.reelFrame, 1.3f), Shade(t.reelFrame, 0.7f));
    ImageDraw::StrokeRoundedRect(image, Inset(band, edge, edge), radius - 2 * edge, 0.025f * kPpu, Color(1, 1, 1, 0.35f));
    DrawWindow(image, window, t);
    // The bulbs run along the middle of the band's top and bottom edges' thickness.
    const float ringX = (window.x - outer.x) / 2, ringY = (window.y - outer.y) / 2;
    // The path runs halfway through the band on each side. Its corner radius shrinks with the
    // inset, by 0.6 of it, so the bulbs still turn the corners in a curve.
    const Outline path{Inset(outer, ringX, ringY), radius - ringY * 0.6f};
    const float spacing = 0.42f * kPpu;
    // The nearest whole number of bulbs for the wanted spacing, at least 4. A path of 9.7 units
    // gives 23, made 24 below, and the step then becomes about 0.404 units, so the ring closes
    // without a gap.
    int count = std::max(4, static_cast<int>(std::lround(path.Length() / spacing)));
    count += count % 2; // an even count, so the chase alternates all round
    const float step = path.Length() / static_cast<float>(count), bulb = 0.075f * kPpu;
    for (int i = 0; i < count; ++i) {
        // The half step puts each bulb in the middle of its share of the path, so none sits at the
        // very start of the outline.
        const Vector2 at = path.At(step * (static_cast<float>(i) + 0.5f));
        ImageDraw::FillCircle(image, at, bulb * 1.35f, Shade(t.reelFrame, 0.3f));
        // Only this choice depends on `lit`. Both pictures have their bulbs in the same places, so
        // swapping them moves the light and nothing else.
        if (i % 2 == lit) {
            ImageDraw::RadialGlow(image, at, bulb * 3.2f, t.lightColor.WithAlpha(0.55f), 1.8f);
            ImageDraw::FillCircle(image, at, bulb, Color::White(), t.lightColor);
        } else {
            ImageDraw::FillCircle(image, at, bulb, Shade(t.lightColor, 0.55f), Shade(t.lightColor, 0.3f));
        }
        ImageDraw::FillCircle(image, {at.x - bulb * 0.3f, at.y - bulb * 0.3f}, bulb * 0.3f, Color(1, 1, 1, 0.7f));
    }
}

// Four strokes on one path, from wide and faint to narrow and nearly white, build the halo, the
// coloured tube and its hot core. The wide ones must come first or they would tint the core.
void Tube(Image& image, Rect rect, float radius, float width, Color color) {
    ImageDraw::StrokeRoundedRect(image, rect, radius, width * 4.0f, color.WithAlpha(0.10f));
    ImageDraw::StrokeRoundedRect(image, rect, radius, width * 2.2f, color.WithAlpha(0.28f));
    ImageDraw::StrokeRoundedRect(image, rect, radius, width, color);
    ImageDraw::StrokeRoundedRect(image, rect, radius, width * 0.4f, Mix(color, Color::White(), 0.7f));
}

void DrawNeon(Image& image, Rect outer, Rect window, const ThemeSettings& t) {
    const float radius = 0.4f * kPpu;
    ImageDraw::FillRoundedRect(image, outer, radius, Shade(t.panelColor, 0.55f), Shade(t.panelColor, 0.35f));
    ImageDraw::StrokeRoundedRect(image, outer, radius, 0.03f * kPpu, Shade(t.accentColor, 0.6f));
    const float ringX = (window.x - outer.x) / 2, ringY = (window.y - outer.y) / 2;
    // This tube is drawn before the window, so the window and its groove paint over any of its
    // halo that reaches them. The thin inner tube follows after the window and stays on top.
    Tube(image, Inset(outer, ringX, ringY), radius - ringY * 0.6f, 0.06f * kPpu, t.accentColor);
    DrawWindow(image, window, t);
    const float inner = 0.12f * kPpu;
    Tube(image, Inset(window, -inner, -inner), 0.24f * kPpu, 0.025f * kPpu, t.lightColor);
}

} // namespace

// The extra units a style adds around the plate, at the sides and above and below. Chrome on a 10
// by 6 plate makes a picture of 10.9 by 6.12. Plain adds nothing, because its picture is the plate
// itself.
ThemeArt::Margins ThemeArt::FrameMargins(ReelFrameStyle style) {
    switch (style) {
    case ReelFrameStyle::Chrome: return {0.45f, 0.06f}; // a hold row may sit right under the window
    case ReelFrameStyle::Bulbs: return {0.45f, 0.15f};
    case ReelFrameStyle::Neon: return {0.4f, 0.12f};
    case ReelFrameStyle::Plain: break;
    }
    return {0, 0};
}

// Draws the pattern by itself, without the gradient or the lighting that DrawBackdrop adds. For
// Gradient nothing is drawn and the new image is returned as it was made.
Image ThemeArt::Pattern(const ThemeSettings& theme, int width, int height) {
    Image image(width, height);
    switch (theme.backdrop) {
    case BackdropStyle::Rays: DrawRays(image, theme); break;
    case BackdropStyle::Confetti: DrawConfetti(image, theme); break;
    case BackdropStyle::Stars: DrawStars(image, theme); break;
    case BackdropStyle::Diamonds: DrawDiamonds(image, theme); break;
    case BackdropStyle::Gradient: break;
    }
    return image;
}

SpritePtr ThemeArt::Backdrop(const ThemeSettings& theme, Vector2 sizeUnits) {
    auto& drawn = Engine::Instance().State<DrawnTheme>().backdrops;
    std::vector<float> key = ThemeKey(theme, {sizeUnits.x, sizeUnits.y});
    if (auto it = drawn.find(key); it != drawn.end()) return it->second;
    // As many pixels a unit as the sideways picture, whatever the view's shape.
    const float ppu = static_cast<float>(kBackdropHeight) / kBackdropSidewaysHeightUnits;
    // A view of 20 by 10 units becomes 720 by 360 pixels. The floor of 1 keeps a tiny or zero size
    // from asking for an empty image.
    const int width = std::max(1, static_cast<int>(std::lround(sizeUnits.x * ppu)));
    const int height = std::max(1, static_cast<int>(std::lround(sizeUnits.y * ppu)));
    SpritePtr sprite = Sprite::FromImage(DrawBackdrop(theme, width, height), "backdrop", ppu);
    drawn.emplace(std::move(key), sprite);
    return sprite;
}

// Returns two pictures for Bulbs, with the even and then the odd bulbs lit, and one for the other
// styles. Plain goes straight to PanelArt::Plate and does not use the cache here.
std::vector<SpritePtr> ThemeArt::ReelFrame(const ThemeSettings& theme, float plateWidth, float plateHeight) {
    constexpr float kPlainRim = 0.14f, kPlainCorner = 0.3f;
    if (theme.frame == ReelFrameStyle::Plain)
        return {PanelArt::Plate(plateWidth, plateHeight, theme.reelBackground, theme.reelFrame, kPlainRim, kPlainCorner)};

    auto& drawn = Engine::Instance().State<DrawnTheme>().frames;
    std::vector<float> key = ThemeKey(theme, {plateWidth, plateHeight});
    if (auto it = drawn.find(key); it != drawn.end()) return it->second;

    const Margins margins = FrameMargins(theme.frame);
    const float side = margins.sides, across = margins.aboveBelow;
    const int w = std::max(8, static_cast<int>((plateWidth + 2 * side) * kPpu));
    const int h = std::max(8, static_cast<int>((plateHeight + 2 * across) * kPpu));
    const Rect outer{0, 0, static_cast<float>(w), static_cast<float>(h)};
    // The margin plus the plain rim puts the window exactly where the plain plate has it, so
    // changing the style does not move the reels. With Chrome on a 10 by 6 plate the insets are
    // 0.59 and 0.2 units, leaving 9.72 by 5.72: the plate less 0.14 on each side, apart from the
    // rounding to whole pixels.
    const Rect window = Inset(outer, (side + kPlainRim) * kPpu, (across + kPlainRim) * kPpu);
    std::vector<SpritePtr> frames;
    auto add = [&](Image image) { frames.push_back(Sprite::FromImage(std::move(image), "reel frame", kPpu)); };
    if (theme.frame == ReelFrameStyle::Bulbs) {
        for (int lit = 0; lit < 2; ++lit) {
            Image image(w, h);
            DrawBulbs(image, outer, window, theme, lit);
            add(std::move(image));
        }
    } else {
        Image image(w, h);
        if (theme.frame == ReelFrameStyle::Chrome) DrawChrome(image, outer, window, theme);
        else DrawNeon(image, outer, window, theme);
        add(std::move(image));
    }
    // The list is stored as a copy, so the caller's list can change without touching the cached
    // one, while both share the same sprites.
    drawn.emplace(std::move(key), frames);
    return frames;
}

} // namespace Vexo
