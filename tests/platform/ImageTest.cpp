/*
 * Checks in-memory pictures of four bytes per pixel (red, green, blue, alpha) and the shapes drawn
 * into them. Pixel (x, y) spans the unit square whose centre is (x + 0.5, y + 0.5), and alpha
 * doubles as coverage, so summing it measures the painted area. Colour is kept unmultiplied by
 * alpha, so faint pixels must show the full hue. Fully covered and untouched pixels are mostly
 * compared exactly, while blended ones get a small tolerance for rounding to bytes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/Image.h"
#include "platform/ImageDraw.h"

namespace Vexo {
namespace {

// Alpha is every fourth byte, starting at index 3. Dividing by 255 makes an opaque pixel count as
// 1, so the sum can be compared with a shape's geometric area in pixels.
double TotalAlpha(const Image& image) {
    double sum = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) sum += image.pixels[i] / 255.0;
    return sum;
}

float Alpha(const Image& image, int x, int y) { return image.GetPixel(x, y).a; }

// The process id in the name keeps test processes running side by side from overwriting each
// other's files.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("vexo_image_" + std::to_string(getpid()) + "_" + name);
}

// ---- Image ----

TEST(ImageTest, PixelsOutsideThePictureReadClearAndIgnoreWrites) {
    Image image(3, 2, Color(0, 0, 1, 1));
    image.SetPixel(1, 1, Color(1, 0, 0, 0.5f));
    image.SetPixel(-1, 0, Color::White());
    image.SetPixel(3, 0, Color::White());
    // Channels are stored as bytes: 0.5 × 255 = 127.5 becomes 128, so the alpha reads back as 128
    // / 255 and not as exactly 0.5.
    EXPECT_EQ(image.GetPixel(1, 1), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(image.GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(image.GetPixel(3, 0), Color::Clear());
    EXPECT_EQ(image.GetPixel(0, -1), Color::Clear());
    // A negative size gives a picture without pixels.
    EXPECT_EQ(Image(-4, 5).pixels.size(), 0u);
}

TEST(ImageTest, PngRoundTripKeepsEveryByte) {
    // With x up to 16 and y up to 8 the largest channel values are 240, 224, 128 and 240, so none
    // wraps around in its byte.
    Image image(17, 9);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.PixelData(x, y);
            p[0] = static_cast<uint8_t>(x * 15);
            p[1] = static_cast<uint8_t>(y * 28);
            p[2] = static_cast<uint8_t>((x * y) % 256);
            p[3] = static_cast<uint8_t>((x + y) * 10); // includes fully transparent and semi-transparent
        }
    const auto path = TempFile("roundtrip.png");
    std::string error;
    ASSERT_TRUE(image.SavePng(path.string(), &error)) << error;
    const std::optional<Image> loaded = Image::LoadPng(path.string(), &error);
    // Removed before the assertion below, which leaves the test on failure and would otherwise
    // leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value()) << error;
    // Faint pixels make this strict: (1, 0) has red 15 at alpha 10, which would not survive being
    // multiplied by alpha and divided back in bytes.
    EXPECT_EQ(*loaded, image);
}

TEST(ImageTest, PngErrorsAreReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(Image::LoadPng("/nonexistent/dir/x.png", &error).has_value());
    EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);

    // Emptied so that the message from the failed load cannot satisfy the check on the save.
    error.clear();
    EXPECT_FALSE(Image(2, 2, Color::White()).SavePng("/nonexistent/dir/x.png", &error));
    EXPECT_FALSE(error.empty());

    const auto garbage = TempFile("garbage.png");
    { FILE* f = std::fopen(garbage.string().c_str(), "wb"); std::fputs("not a png at all", f); std::fclose(f); }
    EXPECT_FALSE(Image::LoadPng(garbage.string()).has_value());
    std::filesystem::remove(garbage);

    // A picture without pixels cannot be saved, even to a writable place.
    EXPECT_FALSE(Image().SavePng(TempFile("empty.png").string(), &error));
}

struct BlurCase {
    int rx, ry;
};

class ImageBlurTest : public ::testing::TestWithParam<BlurCase> {};

// Blurs an opaque 5 × 5 block. It covers 18 to 22 on both axes, so even radius 6 reaches only 12
// to 28 of the 41 pixels and no alpha is lost over the border.
TEST_P(ImageBlurTest, KeepsAlphaAndColourAndSpreadsOnlyAlongItsAxes) {
    const auto [rx, ry] = GetParam();
    Image image(41, 41);
    for (int y = 18; y <= 22; ++y)
        for (int x = 18; x <= 22; ++x) image.SetPixel(x, y, Color(1, 0.5f, 0, 1));

    const Image blurred = image.Blurred(rx, ry);
    ASSERT_EQ(blurred.width, 41);
    ASSERT_EQ(blurred.height, 41);
    // The block sums to 25, so the allowed drift from byte rounding is 0.5.
    EXPECT_NEAR(TotalAlpha(blurred), TotalAlpha(image), TotalAlpha(image) * 0.02);

    // Reach: exactly the radius beyond the block along each axis, nothing further.
    EXPECT_GT(Alpha(blurred, 20, 22 + ry), 0.0f);
    // With ry = 6, row 28 is the last one touched and row 29 is clear. With ry = 0 the same checks
    // demand that row 22 stays the last, so an axis without a radius must not spread.
    EXPECT_EQ(Alpha(blurred, 20, 22 + ry + 1), 0.0f);
    EXPECT_GT(Alpha(blurred, 22 + rx, 20), 0.0f);
    EXPECT_EQ(Alpha(blurred, 22 + rx + 1, 20), 0.0f);
    // A vertical radius of 5 at row 20 takes in rows 15 to 25, beyond the block, so clear rows
    // must thin out the centre.
    if (ry > 0) {
        EXPECT_LT(Alpha(blurred, 20, 20), 1.0f);
    }

    // Premultiplied averaging: faint pixels keep the colour instead of going dark.
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const uint8_t* p = blurred.PixelData(x, y);
            // A pixel with zero alpha has no visible colour to compare.
            if (p[3] == 0) continue;
            EXPECT_EQ(p[0], 255) << x << "," << y;
            EXPECT_NEAR(p[1], 128, 2) << x << "," << y;
            EXPECT_EQ(p[2], 0) << x << "," << y;
        }
}

// Vertical only, horizontal only, both and neither. The unequal radii 3 and 5 would expose swapped
// axes.
INSTANTIATE_TEST_SUITE_P(Radii, ImageBlurTest,
                         ::testing::Values(BlurCase{0, 6}, BlurCase{6, 0}, BlurCase{3, 5}, BlurCase{0, 0}));

TEST(ImageTest, ScaledDownAveragesAreasAndKeepsEdgesClean) {
    // 136 → 96 as for emoji symbols: a uniform picture stays uniform.
    const Image flat(136, 136, Color(0.2f, 0.6f, 1.0f, 1.0f));
    const Image small = flat.Scaled(96, 96);
    ASSERT_EQ(small.width, 96);
    ASSERT_EQ(small.height, 96);
    for (int y = 0; y < 96; y += 7)
        for (int x = 0; x < 96; x += 5) {
            const uint8_t* p = small.PixelData(x, y);
            // 0.2 × 255 = 51 and 0.6 × 255 = 153.
            EXPECT_NEAR(p[0], 51, 1);
            EXPECT_NEAR(p[1], 153, 1);
            EXPECT_EQ(p[2], 255);
            EXPECT_EQ(p[3], 255);
        }

    // A 1-px checkerboard halved is an even grey, not a copy of every other pixel.
    Image checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) checker.SetPixel(x, y, (x + y) % 2 ? Color::White() : Color::Black());
    // Each result pixel covers two white and two black ones, which average to 127.5.
    const Image halved = checker.Scaled(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(halved.PixelData(x, y)[0], 128, 1);

    // Opaque red next to transparent black: the blended edge stays red, only fainter.
    Image edge(4, 1);
    edge.SetPixel(0, 0, Color(1, 0, 0, 1));
    edge.SetPixel(1, 0, Color(1, 0, 0, 1));
    // Each result pixel spans 4/3 source pixels, so the middle one covers 1.33 to 2.67: two thirds
    // of a red pixel and two thirds of a clear one, giving half alpha. Weighting colour by alpha
    // keeps the clear pixel's black out of the red.
    const Image two = edge.Scaled(3, 1);
    EXPECT_EQ(two.PixelData(1, 0)[0], 255);
    EXPECT_NEAR(two.PixelData(1, 0)[3], 128, 2);
}

TEST(ImageTest, ScaledUpInterpolatesBetweenPixels) {
    Image two(2, 1);
    two.SetPixel(0, 0, Color::Black());
    two.SetPixel(1, 0, Color::White());
    // Result centres map back to (x + 0.5) / 2 − 0.5, that is −0.25, 0.25, 0.75 and 1.25. The
    // outer two are held at the end pixels, and the inner two mix in 25% and 75% white.
    const Image wide = two.Scaled(4, 1);
    EXPECT_EQ(wide.PixelData(0, 0)[0], 0);
    EXPECT_NEAR(wide.PixelData(1, 0)[0], 64, 1);
    EXPECT_NEAR(wide.PixelData(2, 0)[0], 191, 1);
    EXPECT_EQ(wide.PixelData(3, 0)[0], 255);
    EXPECT_EQ(Image(5, 5).Scaled(0, 3).pixels.size(), 0u);
    // Scaling an empty picture still yields the requested size, filled with clear pixels.
    EXPECT_EQ(Image().Scaled(3, 3), Image(3, 3));
}

TEST(ImageTest, BlitIsAlphaOverWithTintAndClipping) {
    Image dst(4, 4, Color(0, 0, 1, 1));
    Image src(2, 2, Color(1, 1, 1, 0.5f));
    dst.Blit(src, -1, 3, Color(1, 0, 0, 1)); // only (0, 3) is inside
    const Color mixed = dst.GetPixel(0, 3);
    // The tint multiplies the white source into red at alpha 128 / 255, which then mixes about
    // evenly with the blue below.
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.g, 0.0f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_EQ(mixed.a, 1.0f);
    EXPECT_EQ(dst.GetPixel(1, 3), Color(0, 0, 1, 1));
    EXPECT_EQ(dst.GetPixel(0, 2), Color(0, 0, 1, 1));

    // Over transparent, the source comes through unchanged.
    Image clear(2, 2);
    clear.Blit(Image(2, 2, Color(0, 1, 0, 0.5f)), 0, 0);
    EXPECT_EQ(clear.PixelData(1, 1)[1], 255);
    EXPECT_EQ(clear.PixelData(1, 1)[3], 128);

    dst.Blit(src, 100, 100); // entirely outside: nothing happens
    dst.Blit(Image(), 0, 0);
}

// ---- ImageDraw ----

TEST(ImageDrawTest, FilledCircleCoversCentreNotCornersAndBlendsItsEdge) {
    Image image(32, 32);
    ImageDraw::FillCircle(image, {16, 16}, 10, Color(1, 0, 0, 1));
    EXPECT_EQ(image.PixelData(16, 16)[3], 255);
    EXPECT_EQ(image.PixelData(15, 15)[3], 255);
    // The centre (7.5, 7.5) of the last pixel lies inside the circle's bounding box but about 12
    // from its centre, beyond the radius of 10.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {7, 7}}) EXPECT_EQ(Alpha(image, x, y), 0.0f) << x << "," << y;

    int partial = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint8_t a = image.PixelData(x, y)[3];
            if (a > 0 && a < 255) {
                ++partial;
                const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
                EXPECT_NEAR(d, 10.0f, 1.0f) << "partial pixel away from the rim at " << x << "," << y;
                EXPECT_EQ(image.PixelData(x, y)[0], 255) << "edge must stay red";
            }
        }
    EXPECT_GT(partial, 20);
    // The area πr² is about 314, which blended rim pixels must preserve.
    EXPECT_NEAR(TotalAlpha(image), 3.14159 * 100, 3.0);
}

TEST(ImageDrawTest, RadialGradientAndGlowFadeOutward) {
    Image image(40, 40);
    ImageDraw::FillCircle(image, {20, 20}, 15, Color(1, 1, 1, 1), Color(0, 0, 0, 1));
    // The first colour belongs to the centre and the second to the rim. A linear fade gives about
    // 243 here and 25 at (33, 20), whose centre is 13.5 of 15 out.
    EXPECT_GT(image.PixelData(20, 20)[0], 240);
    EXPECT_LT(image.PixelData(33, 20)[0], 40);

    Image glow(40, 40);
    ImageDraw::RadialGlow(glow, {20, 20}, 15, Color(1, 0.8f, 0, 1));
    EXPECT_GT(Alpha(glow, 20, 20), 0.85f);
    EXPECT_GT(Alpha(glow, 24, 20), Alpha(glow, 28, 20));
    EXPECT_GT(Alpha(glow, 28, 20), 0.0f);
    // This pixel's centre is 16.5 away, past the radius, so the glow must have ended completely.
    EXPECT_EQ(Alpha(glow, 36, 20), 0.0f);
    EXPECT_EQ(Alpha(glow, 0, 0), 0.0f);
}

TEST(ImageDrawTest, RectsArePixelExactAndRoundedCornersAreCut) {
    Image image(20, 20);
    ImageDraw::FillRect(image, {2, 2, 4, 4}, Color(0, 1, 0, 1));
    // Position 2 and size 4 cover pixels 2 to 5, and the neighbours 1 and 6 stay clear.
    EXPECT_EQ(image.PixelData(2, 2)[3], 255);
    EXPECT_EQ(image.PixelData(5, 5)[3], 255);
    EXPECT_EQ(image.PixelData(6, 5)[3], 0);
    EXPECT_EQ(image.PixelData(1, 2)[3], 0);
    ImageDraw::FillRect(image, {10.5f, 2, 2, 1}, Color(0, 1, 0, 1));
    EXPECT_NEAR(image.PixelData(10, 2)[3], 128, 1); // half covered

    Image panel(60, 40);
    ImageDraw::FillRoundedRect(panel, {0, 0, 60, 40}, 12, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(Alpha(panel, 0, 0), 0.0f);
    EXPECT_EQ(Alpha(panel, 59, 39), 0.0f);
    EXPECT_EQ(Alpha(panel, 30, 0), 1.0f);  // straight edge stays crisp
    EXPECT_EQ(Alpha(panel, 0, 20), 1.0f);
    EXPECT_GT(panel.GetPixel(30, 1).r, 0.9f); // gradient top → bottom
    EXPECT_GT(panel.GetPixel(30, 38).b, 0.9f);

    Image frame(60, 40);
    ImageDraw::StrokeRoundedRect(frame, {0, 0, 60, 40}, 12, 4, Color::White());
    EXPECT_EQ(Alpha(frame, 30, 1), 1.0f);
    EXPECT_EQ(Alpha(frame, 30, 20), 0.0f);
    EXPECT_EQ(Alpha(frame, 0, 0), 0.0f);
    EXPECT_EQ(Alpha(frame, 30, 6), 0.0f);
}

TEST(ImageDrawTest, ConcavePolygonLeavesItsNotchEmpty) {
    // An L shape: the top-right square is the notch.
    const Vector2 l[] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {0, 20}};
    Image image(24, 24);
    ImageDraw::FillPolygon(image, l, Color::White());
    EXPECT_EQ(Alpha(image, 5, 5), 1.0f);
    EXPECT_EQ(Alpha(image, 15, 15), 1.0f);
    EXPECT_EQ(Alpha(image, 15, 5), 0.0f);
    EXPECT_EQ(Alpha(image, 21, 15), 0.0f);
    // The L is a 10 × 10 square on a 20 × 10 bar. Filling its convex hull would give 350.
    EXPECT_NEAR(TotalAlpha(image), 300.0, 1.0);

    // A diagonal edge gets partial coverage; a triangle's area is right.
    Image tri(12, 12);
    const Vector2 t[] = {{0, 0}, {10, 0}, {0, 10}};
    ImageDraw::FillPolygon(tri, t, Color::White());
    EXPECT_NEAR(TotalAlpha(tri), 50.0, 0.5);
    // The diagonal x + y = 10 runs through this pixel's centre (4.5, 5.5), so half of it is
    // covered.
    EXPECT_NEAR(Alpha(tri, 4, 5), 0.5f, 0.1f);

    const Vector2 two[] = {{0, 0}, {5, 5}};
    ImageDraw::FillPolygon(tri, two, Color::Black()); // fewer than three points: nothing
    EXPECT_NEAR(TotalAlpha(tri), 50.0, 0.5);
}

TEST(ImageDrawTest, LinesAndRingsCoverTheirPathOnly) {
    Image image(40, 40);
    ImageDraw::DrawLine(image, {5, 5}, {35, 35}, 4, Color::White());
    EXPECT_EQ(Alpha(image, 20, 20), 1.0f);
    EXPECT_EQ(Alpha(image, 30, 10), 0.0f);
    // About 5 past the line's end, more than its half width of 2, so no shape of line end may
    // reach it.
    EXPECT_EQ(Alpha(image, 38, 38), 0.0f);

    Image ring(40, 40);
    ImageDraw::StrokeCircle(ring, {20, 20}, 12, 3, Color::White());
    EXPECT_EQ(Alpha(ring, 20, 20), 0.0f);
    EXPECT_EQ(Alpha(ring, 31, 20), 1.0f); // pixel centre 31.5 is 11.5 from the centre
    EXPECT_EQ(Alpha(ring, 37, 20), 0.0f);

    Image ellipse(40, 20);
    ImageDraw::FillEllipse(ellipse, {0, 0, 40, 20}, Color::White());
    EXPECT_EQ(Alpha(ellipse, 2, 10), 1.0f);
    EXPECT_EQ(Alpha(ellipse, 20, 1), 1.0f);
    // Within the bounding box but outside the curve: (17.5 / 20)² + (7.5 / 10)² is about 1.33,
    // above 1.
    EXPECT_EQ(Alpha(ellipse, 2, 2), 0.0f);
    EXPECT_NEAR(TotalAlpha(ellipse), 3.14159 * 20 * 10, 3.0);
}

// Mixes shapes that are partly and wholly outside. The circle shows only a quarter, and the
// rectangle only rows 8 and 9, with its rounded corners far off the picture.
TEST(ImageDrawTest, ShapesHalfOutsideThePictureAreClipped) {
    Image image(10, 10);
    ImageDraw::FillCircle(image, {0, 0}, 6, Color::White());
    ImageDraw::FillRoundedRect(image, {-50, 8, 200, 30}, 4, Color::White());
    const Vector2 far[] = {{100, 100}, {200, 100}, {150, 200}};
    ImageDraw::FillPolygon(image, far, Color::White());
    ImageDraw::DrawLine(image, {-20, -20}, {-5, -5}, 3, Color::White());
    EXPECT_EQ(Alpha(image, 1, 1), 1.0f);
    EXPECT_EQ(Alpha(image, 5, 9), 1.0f);
    // Outside the circle and above the rectangle, so a stray mark from the polygon or line would
    // show here.
    EXPECT_EQ(Alpha(image, 9, 3), 0.0f);
}

} // namespace
} // namespace Vexo
