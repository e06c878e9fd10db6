/*
 * Renders sprites without a window and reads pixels back to check where they land and how they
 * blend. World units map to 72 pixels, with the origin at pixel (640, 360) and world y pointing up
 * while screen rows count down. Tests place sprites with MakeSprite, render with Frame, then probe
 * single pixels or count lit rows in a column. Tilted sprites are also checked through their world
 * bounds.
 */
#include "platform/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "platform/HeadlessWorld.h"

namespace Vexo {
namespace {

using Testing::At;
using Testing::Brightness;
using Testing::Rgb;

class SpriteRendererTest : public Testing::HeadlessWorld {
protected:
    SpriteRenderer& MakeSprite(SpritePtr sprite, Vector3 position) {
        GameObject& o = GameObject::Create("sprite");
        o.transform().SetPosition(position);
        return o.AddComponent<SpriteRenderer>(std::move(sprite));
    }
    // Rows lit in one screen column.
    static int LitRows(const Image& frame, int x) {
        // The comparison adds 1 for a row brighter than half, so dim edge rows are left out;
        // callers allow 2 rows of slack.
        int rows = 0;
        for (int y = 0; y < frame.height; ++y) rows += Brightness(frame, x, y) > 128;
        return rows;
    }
};

TEST_F(SpriteRendererTest, SpriteLandsOnTheScreenPixelsOfItsWorldRect) {
    // 640 + 2 × 72 = 784 and 360 - 72 = 288. The square covers columns 748 to 820 and rows 252 to
    // 324, so the probes sit a few pixels inside and outside each edge.
    MakeSprite(Solid(Color(1, 0, 0)), {2, 1, 0}); // screen centre (784, 288), 72 px square
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 784, 288).r, 255);
    EXPECT_EQ(At(frame, 750, 254).r, 255);
    EXPECT_EQ(At(frame, 818, 322).r, 255);
    EXPECT_EQ(At(frame, 745, 288).r, 0);
    EXPECT_EQ(At(frame, 823, 288).r, 0);
    EXPECT_EQ(At(frame, 784, 249).r, 0);
    EXPECT_EQ(At(frame, 784, 327).r, 0);
}

TEST_F(SpriteRendererTest, TintMultipliesAndFlipMirrorsThePicture) {
    Image image(72, 72, Color(1, 1, 1));
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 36; ++x) image.SetPixel(x, y, Color(0, 0, 0)); // left half dark
    // At 72 pixels per unit the image is one unit wide, columns 604 to 676, so 620 falls in the
    // dark half and 660 in the white one.
    SpriteRenderer& r = MakeSprite(Sprite::FromImage(image, "half", 72), {0, 0, 0});
    r.color = Color(0, 1, 0);
    Image frame = Frame();
    EXPECT_EQ(At(frame, 620, 360).g, 0);
    EXPECT_EQ(At(frame, 660, 360).g, 255);
    EXPECT_EQ(At(frame, 660, 360).r, 0);
    r.flipX = true;
    frame = Frame();
    EXPECT_EQ(At(frame, 620, 360).g, 255);
    EXPECT_EQ(At(frame, 660, 360).g, 0);
}

TEST_F(SpriteRendererTest, TiltAboutXForeshortensByCosine) {
    SpriteRenderer& r = MakeSprite(Solid(Color(1, 1, 1), 2, 2), {0, 0, 0}); // 144 px tall
    EXPECT_NEAR(LitRows(Frame(), 640), 144, 2);
    r.transform().SetLocalEulerAngles({60, 0, 0});
    Image frame = Frame();
    // cos 60 = 0.5, so 144 rows shrink to 72.
    EXPECT_NEAR(LitRows(frame, 640), 72, 2);
    EXPECT_EQ(At(frame, 640 - 70, 360).r, 255) << "the width stays";
    EXPECT_NEAR(r.bounds().height, 1.0f, 1e-4f);
    EXPECT_NEAR(r.bounds().width, 2.0f, 1e-4f);
    // Past 90 degrees the back shows, mirrored, at the same reduced height.
    r.transform().SetLocalEulerAngles({120, 0, 0});
    // cos 120 = -0.5: the sign turns the face away, but the height is still 72 rows.
    EXPECT_NEAR(LitRows(Frame(), 640), 72, 2);
}

TEST_F(SpriteRendererTest, TiltUnderAParentDrumKeepsTheFullWorldTransform) {
    // A tile on a drum of radius 2 turned 30 degrees up: centre at y = 2 sin 30, height × cos 30.
    GameObject& drum = GameObject::Create("drum");
    drum.transform().SetLocalPosition({0, 0, 2});
    GameObject& tile = GameObject::Create("tile", &drum);
    // The drum itself is not turned; the tile is put where a 30 degree turn would carry it, so its
    // bounds must combine the parent's offset with its own tilt.
    tile.transform().SetLocalPosition({0, 2 * 0.5f, -2 * 0.8660254f});
    tile.transform().SetLocalEulerAngles({30, 0, 0}); // its top leans away, as on a drum
    SpriteRenderer& r = tile.AddComponent<SpriteRenderer>(Solid(Color(1, 1, 1), 1, 1));
    const Rect b = r.bounds();
    EXPECT_NEAR(b.Center().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.height, 0.8660254f, 1e-4f);
}

TEST_F(SpriteRendererTest, ClipRectCutsTheSpriteToAWorldWindow) {
    SpriteRenderer& r = MakeSprite(Solid(Color(1, 1, 1), 2, 2), {0, 0, 0});
    r.SetClipRect(Rect{-1, 0, 2, 1}); // the top half only
    const Image frame = Frame();
    EXPECT_EQ(At(frame, 640, 330).r, 255);
    // Row 390 lies within the unclipped sprite, rows 288 to 432, so only the clip can darken it.
    EXPECT_EQ(At(frame, 640, 390).r, 0);
    EXPECT_NEAR(LitRows(frame, 640), 72, 2);
}

TEST_F(SpriteRendererTest, LayerThenOrderDecideWhatIsOnTop) {
    struct Case {
        int redLayer, redOrder, blueLayer, blueOrder;
        bool redOnTop;
    };
    // Blue is made after red and so wins the tie. The third case shows that the layer outranks the
    // order, however large: 0 in front beats 50 behind.
    const Case cases[] = {
        {0, 5, 0, 2, true},
        {0, 2, 0, 5, false},
        {SortingLayer::Foreground, 0, SortingLayer::Default, 50, true},
        {0, 3, 0, 3, false}, // a tie goes to the later one
    };
    SpriteRenderer& red = MakeSprite(Solid(Color(1, 0, 0)), {0, 0, 0});
    // The shift of 0.2 is about 14 pixels, so both squares still cover the probe at column 650.
    SpriteRenderer& blue = MakeSprite(Solid(Color(0, 0, 1)), {0.2f, 0, 0});
    for (const Case& c : cases) {
        red.sortingLayer = c.redLayer;
        red.sortingOrder = c.redOrder;
        blue.sortingLayer = c.blueLayer;
        blue.sortingOrder = c.blueOrder;
        const Rgb px = At(Frame(), 650, 360);
        EXPECT_EQ(px.r == 255, c.redOnTop) << c.redLayer << "/" << c.redOrder << " vs " << c.blueLayer << "/" << c.blueOrder;
        EXPECT_EQ(px.b == 255, !c.redOnTop);
    }
}

TEST_F(SpriteRendererTest, DisabledOrTransparentSpritesDrawNothing) {
    SpriteRenderer& r = MakeSprite(Solid(Color(1, 1, 1)), {0, 0, 0});
    r.SetEnabled(false);
    EXPECT_EQ(At(Frame(), 640, 360).r, 0);
    // Enabled again first, so that the zero alpha alone accounts for the dark pixel.
    r.SetEnabled(true);
    r.color = Color(1, 1, 1, 0);
    EXPECT_EQ(At(Frame(), 640, 360).r, 0);
    r.color = Color(1, 1, 1, 0.5f);
    EXPECT_NEAR(At(Frame(), 640, 360).r, 128, 3);
}

TEST_F(SpriteRendererTest, AdditiveAddsLightOverWhatIsBelow) {
    MakeSprite(Solid(Color(0.5f, 0, 0)), {0, 0, 0});
    SpriteRenderer& glow = MakeSprite(Solid(Color(0.5f, 0.5f, 0)), {0, 0, 0});
    glow.additive = true;
    // Red sums to 0.5 + 0.5 = 1, where plain drawing would leave it at half; green has nothing
    // below it and stays at half.
    const Rgb px = At(Frame(), 640, 360);
    EXPECT_NEAR(px.r, 255, 3);
    EXPECT_NEAR(px.g, 128, 3);
}

} // namespace
} // namespace Vexo
