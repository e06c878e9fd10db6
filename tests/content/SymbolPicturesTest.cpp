/*
 * Draws the named pictures into blank images and judges them by counting pixels. Measure() sorts
 * the visible pixels into those inside and outside a box and counts solid reds and golds, and the
 * tests compare these counts with limits. The last test goes through SymbolArt::RenderTile to show
 * that a symbol's art replaces its glyph.
 */
#include "content/SymbolPictures.h"

#include <gtest/gtest.h>

#include "content/SymbolArt.h"
#include "platform/Fonts.h"

namespace Vexo {
namespace {

struct Coverage {
    int inside = 0, outside = 0;
    int red = 0, gold = 0;
};

// Pixels with alpha below 8 count as empty. Red and gold are counted over the whole image,
// whatever the box, and need alpha above 200 so that soft edges do not count.
Coverage Measure(const Image& image, Rect box) {
    Coverage c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.PixelData(x, y);
            if (p[3] < 8) continue;
            // Tests the pixel's centre: for a box starting at x 70, pixel 69 (69.5) is outside and
            // pixel 70 (70.5) inside.
            if (box.Contains({x + 0.5f, y + 0.5f}))
                ++c.inside;
            else
                ++c.outside;
            if (p[3] > 200 && p[0] > 170 && p[1] < 80 && p[2] < 80) ++c.red;
            if (p[3] > 200 && p[0] > 200 && p[1] > 150 && p[2] < 110) ++c.gold;
        }
    return c;
}

// Every picture covers a fair part of its box, stays inside it (outlines included) and is centred
// in a box that is not square.
TEST(SymbolPicturesTest, EveryPictureFillsItsBoxAndStaysInIt) {
    Fonts fonts;
    // Keeps the loop from passing on an empty list.
    ASSERT_GE(SymbolPictures::Names().size(), 12u);
    for (const std::string& name : SymbolPictures::Names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SymbolPictures::Has(name));
        Image image(240, 160);
        const Rect box{40, 20, 180, 120}; // the picture's square is 120 wide, at x 70..190
        ASSERT_TRUE(SymbolPictures::Draw(name, image, box, fonts));
        // Measures against the centred square, not the wider box, so paint in the free strips at
        // its sides also counts as outside.
        const Coverage c = Measure(image, {70, 20, 120, 120});
        // At least a fifth of the square: more than 2,880 of 14,400 pixels.
        EXPECT_GT(c.inside, 120 * 120 / 5);
        EXPECT_EQ(c.outside, 0);
    }
}

TEST(SymbolPicturesTest, ASevenIsRedInGoldAndUnknownNamesDrawNothing) {
    Fonts fonts;
    Image seven(160, 160);
    ASSERT_TRUE(SymbolPictures::Draw("seven", seven, {0, 0, 160, 160}, fonts));
    const Coverage c = Measure(seven, {0, 0, 160, 160});
    EXPECT_GT(c.red, 1500);
    EXPECT_GT(c.gold, 400);

    Image empty(64, 64);
    // Names are case-sensitive: "seven" is known, "Seven" is not.
    EXPECT_FALSE(SymbolPictures::Has("Seven"));
    EXPECT_FALSE(SymbolPictures::Draw("Seven", empty, {0, 0, 64, 64}, fonts));
    // The result says that the name is known, not that anything was painted.
    EXPECT_TRUE(SymbolPictures::Draw("bar", empty, {10, 10, 0, 0}, fonts)) << "a flat box draws nothing, safely";
    EXPECT_EQ(Measure(empty, {0, 0, 64, 64}).inside, 0);
}

// A symbol with a picture shows it on its card in place of the glyph.
TEST(SymbolPicturesTest, ATileDrawsItsPictureInPlaceOfTheGlyph) {
    Fonts fonts;
    SymbolDef symbol;
    symbol.name = "seven";
    symbol.glyph = "7";
    // With a blue glyph on a white card, red can come only from the picture.
    symbol.color = Color(0, 0, 1);
    symbol.background = Color::White();
    const Image plain = SymbolArt::RenderTile(symbol, fonts, 160);
    symbol.art = "seven";
    const Image drawn = SymbolArt::RenderTile(symbol, fonts, 160);
    EXPECT_GT(Measure(drawn, {0, 0, 160, 160}).red, 1000);
    EXPECT_EQ(Measure(plain, {0, 0, 160, 160}).red, 0) << "the blue text glyph has no red";
}

} // namespace
} // namespace Vexo
