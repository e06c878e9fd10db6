/*
 * Renders lines into off-screen frames and checks chosen pixels for width, joins, colours and
 * texture. The tests build their line through MakeLine, change public fields where needed and then
 * call Frame, so a setting has to be in place before the frame is taken. Two tests also call
 * BuildMesh directly, because a picture cannot show an index out of range or prove that no
 * triangle was made. One world unit is 72 px and the origin lies at pixel (640, 360); world y
 * points up while pixel y grows downwards.
 */
#include "platform/LineRenderer.h"

#include <gtest/gtest.h>

#include "platform/HeadlessWorld.h"

namespace Vexo {
namespace {

using Testing::At;
using Testing::Brightness;
using Testing::Rgb;

class LineRendererTest : public Testing::HeadlessWorld {
protected:
    // Both ends get the same colour; a test that wants a blend sets endColor or colorGradient on
    // the returned line afterwards.
    LineRenderer& MakeLine(std::vector<Vector3> points, float width, Color color) {
        auto& line = GameObject::Create("line").AddComponent<LineRenderer>();
        line.SetPositions(std::move(points));
        line.SetWidth(width);
        line.SetColors(color, color);
        return line;
    }
};

TEST_F(LineRendererTest, DrawsABandOfItsWidthBetweenTwoPointsWithColoursFromStartToEnd) {
    LineRenderer& line = MakeLine({{-3, 0, 0}, {3, 0, 0}}, 0.2f, Color(1, 0, 0)); // 14.4 px wide, x 424..856
    line.endColor = Color(0, 0, 1);
    const Image frame = Frame();
    EXPECT_GT(At(frame, 430, 360).r, 240);
    EXPECT_LT(At(frame, 430, 360).b, 15);
    EXPECT_GT(At(frame, 850, 360).b, 240);
    EXPECT_NEAR(At(frame, 640, 360).r, 128, 4);
    EXPECT_NEAR(At(frame, 640, 360).b, 128, 4);
    // Half the width is 7.2 px. Row 354 is 6 px from the centre line, while rows 370 and 349 are
    // 10 and 11 px away.
    EXPECT_GT(Brightness(frame, 640, 354), 50) << "inside the half width";
    EXPECT_EQ(Brightness(frame, 640, 370), 0) << "outside it";
    EXPECT_EQ(Brightness(frame, 640, 349), 0);
    EXPECT_EQ(Brightness(frame, 418, 360), 0) << "no caps by default";
    EXPECT_EQ(Brightness(frame, 862, 360), 0);
    line.roundCaps = true;
    const Image capped = Frame();
    EXPECT_GT(Brightness(capped, 419, 360), 50);
    EXPECT_EQ(Brightness(capped, 419, 367), 0) << "round, not square";
}

TEST_F(LineRendererTest, TranslucentBendIsCoveredOnceAndRounded) {
    // Right, then up: the bend at the screen centre; 36 px wide.
    MakeLine({{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 0.5f, Color(1, 1, 1, 0.5f));
    const Image frame = Frame();
    const int straight = Brightness(frame, 560, 360);
    EXPECT_NEAR(straight, 128, 4);
    // This pixel is 9 px from both centre lines, so it lies in both bands. Blending
    // half-transparent white twice would give about 191 instead of 128.
    EXPECT_NEAR(Brightness(frame, 631, 351), straight, 4) << "inner corner drawn once";
    EXPECT_NEAR(Brightness(frame, 635, 365), straight, 4);
    EXPECT_NEAR(Brightness(frame, 650, 370), straight, 4) << "outer corner filled";
    // The point is 15 px right of and 15 px below the bend. A mitred corner, 18 px each way, would
    // cover it; a round join of radius 18 px does not, as the distance is about 21 px.
    EXPECT_EQ(Brightness(frame, 655, 375), 0) << "with a round join";
}

TEST_F(LineRendererTest, SharpTurnsAndShortSegmentsStayInOnePiece) {
    // A zig-zag sharper than its width allows mitred, and a full U-turn: no holes at the points.
    LineRenderer& line = MakeLine({{-2, 0, 0}, {0, 0, 0}, {-2, 0.2f, 0}, {-2, 0.2f, 0}, {0, 1, 0}, {-1, 1, 0}}, 0.3f,
                                  Color(1, 1, 1));
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    line.BuildMesh(camera->WorldToScreenMatrix({1280, 720}), vertices, indices);
    // The repeated point makes a segment of zero length, which has no direction of its own to
    // build a band from.
    ASSERT_FALSE(indices.empty());
    EXPECT_EQ(indices.size() % 3, 0u);
    for (int i : indices) ASSERT_LT(static_cast<size_t>(i), vertices.size());
    const Image frame = Frame();
    for (Vector2 p : {Vector2{0, 0}, Vector2{-2, 0.2f}, Vector2{0, 1}, Vector2{-1, 1}})
        EXPECT_GT(Brightness(frame, static_cast<int>(Screen(p).x), static_cast<int>(Screen(p).y)), 200)
            << p.x << "," << p.y;
}

TEST_F(LineRendererTest, TextureStretchesOnceOrRepeatsPerTile) {
    // Red on the left half and blue on the right, so the colour of a pixel tells which half of the
    // texture was sampled there.
    Image stripe(16, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) stripe.SetPixel(x, y, x < 8 ? Color(1, 0, 0) : Color(0, 0, 1));
    LineRenderer& line = MakeLine({{-2, 0, 0}, {2, 0, 0}}, 0.5f, Color::White());
    line.texture = std::make_shared<Texture>(stripe);
    struct Case {
        LineTextureMode mode;
        float along; // world units from the start
        bool red;
    };
    // Stretch spreads one copy over all 4 units: 1.5 is 0.375 of the way, still red. Tile repeats
    // once per unit here: 2.25 is a quarter into the third copy, red again.
    const Case cases[] = {
        {LineTextureMode::Stretch, 0.5f, true},  {LineTextureMode::Stretch, 1.5f, true},
        {LineTextureMode::Stretch, 2.5f, false}, {LineTextureMode::Stretch, 3.5f, false},
        {LineTextureMode::Tile, 0.25f, true},    {LineTextureMode::Tile, 0.75f, false},
        {LineTextureMode::Tile, 2.25f, true},    {LineTextureMode::Tile, 3.75f, false},
    };
    for (const Case& c : cases) {
        line.textureMode = c.mode;
        const Rgb px = At(Frame(), static_cast<int>(Screen({-2 + c.along, 0}).x), 360);
        EXPECT_EQ(px.r > 200, c.red) << static_cast<int>(c.mode) << " at " << c.along;
        EXPECT_EQ(px.b > 200, !c.red) << static_cast<int>(c.mode) << " at " << c.along;
    }
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndAGradientColoursTheLength) {
    LineRenderer& line = MakeLine({{-1, 0, 0}, {1, 0, 0}}, 0.3f, Color::White());
    line.useWorldSpace = false;
    line.colorGradient = Gradient{{{0, Color(1, 0, 0)}, {0.5f, Color(0, 1, 0)}, {1, Color(0, 0, 1)}}};
    // Two units up is 144 px, which puts the line on row 216, with its ends at x 568 and 712.
    line.transform().SetPosition({0, 2, 0});
    const Image frame = Frame();
    EXPECT_EQ(Brightness(frame, 640, 360), 0);
    EXPECT_GT(At(frame, 640, 216).g, 240);
    EXPECT_GT(At(frame, 572, 216).r, 200);
    EXPECT_GT(At(frame, 708, 216).b, 200);
}

TEST_F(LineRendererTest, FewerThanTwoDistinctPointsDrawNothing) {
    LineRenderer& line = MakeLine({{1, 1, 0}, {1, 1, 0}}, 1, Color::White());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    line.BuildMesh(camera->WorldToScreenMatrix({1280, 720}), vertices, indices);
    EXPECT_TRUE(indices.empty());
    line.SetPositionCount(0);
    line.BuildMesh(camera->WorldToScreenMatrix({1280, 720}), vertices, indices);
    EXPECT_TRUE(indices.empty());
}

} // namespace
} // namespace Vexo
