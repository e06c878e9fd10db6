#include "content/ThemeArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "content/MachineLoader.h"
#include "content/PanelArt.h"
#include "platform/Engine.h"
#include "platform/Texture.h"

namespace Vexo {
namespace {

const Image& Pixels(const SpritePtr& sprite) { return sprite->texture()->image(); }

bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
           std::fabs(a.a - b.a) <= tolerance;
}

int VisiblePixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += image.PixelData(x, y)[3] > 4;
    return n;
}

ThemeSettings Theme(ReelFrameStyle frame, BackdropStyle backdrop = BackdropStyle::Gradient) {
    ThemeSettings t;
    t.reelBackground = Color::FromHex(0x10E0A0); // a colour no frame draws with
    t.frame = frame;
    t.backdrop = backdrop;
    return t;
}

// Whatever the style, the reels' window keeps the reel background exactly where the plain plate
// has it (the reels are laid out against it), and the frame reaches out by its margins.
TEST(ThemeArt, EveryFrameLeavesTheReelWindowWhereThePlatesIsAndReachesItsMargins) {
    Engine engine;
    constexpr float kPlateW = 8, kPlateH = 5, kRim = 0.14f;
    const float ppu = PanelArt::kPixelsPerUnit;
    const std::pair<ReelFrameStyle, size_t> styles[] = {
        {ReelFrameStyle::Plain, 1}, {ReelFrameStyle::Chrome, 1}, {ReelFrameStyle::Bulbs, 2}, {ReelFrameStyle::Neon, 1}};
    std::set<std::vector<uint8_t>> looks;
    for (const auto& [style, pictures] : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        const ThemeSettings theme = Theme(style);
        const std::vector<SpritePtr> frames = ThemeArt::ReelFrame(theme, kPlateW, kPlateH);
        ASSERT_EQ(frames.size(), pictures);
        const ThemeArt::Margins m = ThemeArt::FrameMargins(style);
        const Image& image = Pixels(frames.front());
        EXPECT_NEAR(image.width, (kPlateW + 2 * m.sides) * ppu, 1.0);
        EXPECT_NEAR(image.height, (kPlateH + 2 * m.aboveBelow) * ppu, 1.0);
        // The window's middle and a point just inside its rim, where the top left reel starts.
        const int left = static_cast<int>((m.sides + kRim + 0.35f) * ppu), top = static_cast<int>((m.aboveBelow + kRim + 0.35f) * ppu);
        EXPECT_TRUE(Near(image.GetPixel(image.width / 2, image.height / 2), theme.reelBackground, 0.1f));
        EXPECT_TRUE(Near(image.GetPixel(left, top), theme.reelBackground, 0.1f));
        // ... and outside the window the frame is the frame, not the background.
        EXPECT_FALSE(Near(image.GetPixel(static_cast<int>(m.sides * ppu / 2 + 2), image.height / 2), theme.reelBackground, 0.2f));
        looks.insert(image.pixels);
        if (pictures > 1) {
            EXPECT_NE(Pixels(frames[0]).pixels, Pixels(frames[1]).pixels) << "the lights change between pictures";
        }
    }
    EXPECT_EQ(looks.size(), std::size(styles)) << "no two frame styles look the same";
    EXPECT_EQ(ThemeArt::ReelFrame(Theme(ReelFrameStyle::Bulbs), kPlateW, kPlateH).front(),
              ThemeArt::ReelFrame(Theme(ReelFrameStyle::Bulbs), kPlateW, kPlateH).front())
        << "drawn once, then shared";
}

// Each pattern shows over the gradient; a clear pattern colour turns any of them off.
TEST(ThemeArt, BackdropPatternsShowAndAClearPatternColourHidesThem) {
    const BackdropStyle styles[] = {BackdropStyle::Rays, BackdropStyle::Confetti, BackdropStyle::Stars,
                                    BackdropStyle::Diamonds};
    EXPECT_EQ(VisiblePixels(ThemeArt::Pattern(Theme(ReelFrameStyle::Plain, BackdropStyle::Gradient), 320, 180)), 0);
    for (const BackdropStyle style : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        ThemeSettings theme = Theme(ReelFrameStyle::Plain, style);
        theme.patternColor = Color(1, 1, 1, 0.2f);
        EXPECT_GT(VisiblePixels(ThemeArt::Pattern(theme, 320, 180)), 320 * 180 / 50);
        theme.patternColor = Color(1, 1, 1, 0);
        EXPECT_EQ(VisiblePixels(ThemeArt::Pattern(theme, 320, 180)), 0);
    }
}

// The machines on the shelf must not look alike: each picks a frame and a backdrop no other
// shipped machine uses.
TEST(ThemeArt, EveryShippedMachineHasAFrameAndABackdropOfItsOwn) {
    std::set<ReelFrameStyle> frames;
    std::set<BackdropStyle> backdrops;
    int machines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VEXO_DATA_DIR) + "/machines")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        const LoadResult loaded = MachineLoader::Load(entry.path().string());
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        ++machines;
        EXPECT_TRUE(frames.insert(loaded.machine->theme.frame).second) << "its frame style is another machine's";
        EXPECT_TRUE(backdrops.insert(loaded.machine->theme.backdrop).second) << "its backdrop is another machine's";
    }
    EXPECT_GE(machines, 2);
}

} // namespace
} // namespace Vexo
