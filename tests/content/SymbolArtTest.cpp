/*
 * Renders symbol tiles, blurs and icons at small sizes and checks chosen pixels or counts of
 * coloured ones. Thresholds take the place of stored pictures, so the tests do not hang on the
 * exact outline of a glyph. The fixture builds the symbols, reads the pixels and gives each test
 * its own Fonts. The last test follows a symbol through to the sprites of a SlotIcon.
 */
#include "content/SymbolArt.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Fonts.h"

namespace Vexo {
namespace {

class SymbolArtTest : public ::testing::Test {
protected:
    static SymbolDef Symbol(const std::string& glyph, Color background, Color color = Color::Black()) {
        SymbolDef s;
        s.name = "sym";
        s.glyph = glyph;
        s.background = background;
        s.color = color;
        return s;
    }
    // Points at the pixel's four bytes: red, green, blue, then alpha at index 3.
    static const uint8_t* At(const Image& image, int x, int y) { return image.PixelData(x, y); }

    Fonts fonts;
};

TEST_F(SymbolArtTest, CardFillsTheTileWithRoundedCornersAndTheGlyphOnTop) {
    const Image tile = SymbolArt::RenderTile(Symbol("🍒", Color(0.2f, 0.4f, 0.9f)), fonts, 120);
    ASSERT_EQ(tile.width, 120);
    ASSERT_EQ(tile.height, 120);
    EXPECT_EQ(At(tile, 0, 0)[3], 0) << "rounded corner";
    EXPECT_EQ(At(tile, 60, 4)[3], 255) << "card edge";
    EXPECT_EQ(At(tile, 8, 60)[3], 255);
    // Lit from above: the card's top is lighter than its bottom (beside the glyph).
    const uint8_t* high = At(tile, 12, 20);
    const uint8_t* low = At(tile, 12, 100);
    EXPECT_GT(high[0] + high[1] + high[2], low[0] + low[1] + low[2]);
    // Without a colour emoji font the cherries cannot be expected in red. The card's own colour
    // has red 51 and blue near 230, so it does not meet the test for red below.
    if (fonts.HasColorEmoji()) {
        // The cherries are red where the card is blue.
        int red = 0;
        for (int y = 30; y < 90; ++y)
            for (int x = 30; x < 90; ++x)
                if (At(tile, x, y)[0] > 150 && At(tile, x, y)[2] < 100) ++red;
        EXPECT_GT(red, 200);
    }
}

TEST_F(SymbolArtTest, TextGlyphIsSetInTheSymbolsColour) {
    EXPECT_TRUE(SymbolArt::IsTextGlyph("BAR"));
    // The keycap seven starts with a plain "7" but is an emoji sequence, so the first character
    // alone must not decide.
    EXPECT_FALSE(SymbolArt::IsTextGlyph("7️⃣"));
    EXPECT_FALSE(SymbolArt::IsTextGlyph(""));
    const Image tile = SymbolArt::RenderTile(Symbol("BAR", Color::White(), Color(1, 0, 0)), fonts, 120);
    // White has high green and blue, so the card is not counted and the red must come from the
    // letters.
    int red = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint8_t* p = At(tile, x, y);
            if (p[0] > 180 && p[1] < 80 && p[2] < 80) ++red;
        }
    EXPECT_GT(red, 300);
}

TEST_F(SymbolArtTest, ClearBackgroundDrawsTheGlyphAlone) {
    const Image tile = SymbolArt::RenderTile(Symbol("WILD", Color::Clear(), Color::White()), fonts, 100);
    // Both points lie near the middle of an edge, where a card would be opaque.
    EXPECT_EQ(At(tile, 50, 3)[3], 0);
    EXPECT_EQ(At(tile, 3, 50)[3], 0);
    int opaque = 0;
    // Alpha is the fourth byte of each pixel, and each comparison adds 0 or 1.
    for (int i = 0; i < 100 * 100; ++i) opaque += tile.pixels[static_cast<size_t>(i) * 4 + 3] > 200;
    EXPECT_GT(opaque, 200);
}

TEST_F(SymbolArtTest, BlurSmearsVerticallyOnly) {
    // The line covers x 10 to 29 at y 20, which becomes about x 5 to 14 at y 10 in the half-size
    // blur. The checks look two rows above and below it, then past both ends at x 2 and 17.
    Image line(40, 40);
    for (int x = 10; x < 30; ++x) line.SetPixel(x, 20, Color::White());
    line.SetPixel(10, 21, Color::White());
    const Image blur = SymbolArt::RenderBlur(line, 8);
    ASSERT_EQ(blur.width, 20) << "made at half size";
    EXPECT_GT(At(blur, 10, 8)[3], 0) << "spread up";
    EXPECT_GT(At(blur, 10, 12)[3], 0) << "spread down";
    EXPECT_EQ(At(blur, 2, 10)[3], 0) << "not sideways";
    EXPECT_EQ(At(blur, 17, 10)[3], 0);
}

TEST_F(SymbolArtTest, IconPicturesFillOneTileAndFollowTheSymbol) {
    SymbolDef def = Symbol("💎", Color(0.8f, 0.9f, 1));
    def.name = "diamond";
    def.useWildSubstitute = false;
    // The 2.5 comes back as the sprite's size and the 64 as its texture's width.
    const SymbolArtOptions options{2.5f, 64, 0.1f};
    const SlotIcon icon = SymbolArt::CreateIcon(def, fonts, options);
    EXPECT_EQ(icon.Name(), "diamond");
    EXPECT_FALSE(icon.useWildSubstitute);
    ASSERT_NE(icon.iconSprite, nullptr);
    ASSERT_NE(icon.iconBlur, nullptr);
    EXPECT_EQ(icon.iconSprite->name(), "diamond");
    EXPECT_NEAR(icon.iconSprite->size().y, 2.5f, 1e-4f);
    EXPECT_NEAR(icon.iconSprite->size().x, 2.5f, 1e-4f);
    EXPECT_NEAR(icon.iconBlur->size().y, 2.5f, 1e-4f);
    EXPECT_EQ(icon.iconSprite->texture()->width(), 64);

    // Turning blur off leaves iconBlur null, so code that uses an icon must allow for that. The
    // second symbol keeps its blur: the setting belongs to one symbol, not to the batch.
    def.blur = false;
    const std::vector<SlotIcon> icons = SymbolArt::CreateIcons({def, Symbol("BAR", Color::White())}, fonts, options);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].iconBlur, nullptr);
    EXPECT_NE(icons[1].iconBlur, nullptr);
}

} // namespace
} // namespace Vexo
