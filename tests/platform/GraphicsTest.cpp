/*
 * Draws into SDL renderers, mostly headless ones, and reads the pixels back to check where shapes,
 * textures, clips and blending end up; the later tests do the same for text and emoji pictures. A
 * drawing test begins a frame, draws, reads back and compares single pixels within a tolerance.
 * ReadPixels gives the picture at the logical 1280 x 720 whatever the output size, and ReadOutput
 * gives the real output with its bars. Cases that should complain capture the log and count its
 * lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/sdl/SdlGraphics.h"

namespace Vexo {
namespace {

// Collects log lines for the life of the object.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so a capture has to stay where it was built for as
        // long as it is installed.
        previous_ = Log::SetSink([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    // The earlier sink is put back, so captures have to end in the reverse order of their making,
    // as locals do.
    ~LogCapture() { Log::SetSink(previous_); }
    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& l : lines) n += l.first == level;
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    Log::Sink previous_;
};

// Corners go clockwise from the top left, and texture coordinates run from (0, 0) there to (1, 1)
// at the bottom right, with v pointing down. A turned quad keeps this order, so each texture
// corner follows its vertex.
void Quad(Vertex (&q)[4], Vector2 tl, Vector2 tr, Vector2 br, Vector2 bl, Color c = Color::White()) {
    q[0] = {tl, c, {0, 0}};
    q[1] = {tr, c, {1, 0}};
    q[2] = {br, c, {1, 1}};
    q[3] = {bl, c, {0, 1}};
}

void ExpectRgb(const Image& image, int x, int y, int r, int g, int b, int tolerance = 3) {
    // Pixels are bytes from 0 to 255. Alpha is not compared, so a test that cares about it has to
    // check it separately.
    const uint8_t* p = image.PixelData(x, y);
    EXPECT_NEAR(p[0], r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p[2], b, tolerance) << "at " << x << "," << y;
}

// A texture of four flat quadrants: red TL, green TR, blue BR, yellow BL.
Image Quadrants(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool right = x >= size / 2, bottom = y >= size / 2;
            image.SetPixel(x, y, !bottom ? (right ? Color(0, 1, 0) : Color(1, 0, 0)) : (right ? Color(0, 0, 1) : Color(1, 1, 0)));
        }
    return image;
}

// Each test gets a new renderer, so no clip, blend mode or texture carries over from another.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics = SdlGraphics::CreateHeadless();
        ASSERT_NE(graphics, nullptr);
    }
    std::unique_ptr<SdlGraphics> graphics;
};

TEST_F(GraphicsTest, UntexturedQuadFillsItsAreaOnly) {
    EXPECT_EQ(graphics->LogicalSize(), Vector2(1280, 720));
    graphics->BeginFrame(Color::Black());
    Vertex q[4];
    Quad(q, {100, 100}, {300, 100}, {300, 200}, {100, 200}, Color(1, 0, 0, 1));
    graphics->DrawQuad(0, q);
    const Image frame = graphics->ReadPixels();
    graphics->EndFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    // The samples sit one or two pixels inside and outside the edges at 100, 200 and 300, so a
    // quad off by a few pixels fails.
    ExpectRgb(frame, 101, 101, 255, 0, 0);
    ExpectRgb(frame, 298, 198, 255, 0, 0);
    ExpectRgb(frame, 200, 150, 255, 0, 0);
    ExpectRgb(frame, 99, 150, 0, 0, 0);
    ExpectRgb(frame, 301, 150, 0, 0, 0);
    ExpectRgb(frame, 200, 201, 0, 0, 0);
    ExpectRgb(frame, 1000, 600, 0, 0, 0);
}

TEST_F(GraphicsTest, RotatedTexturedQuadMapsEachCornerOfTheTexture) {
    const TextureId tex = graphics->CreateTexture(Quadrants(64));
    ASSERT_NE(tex, 0);
    EXPECT_EQ(graphics->TextureSize(tex), Vector2(64, 64));
    graphics->BeginFrame(Color::Black());
    // A square turned 45°: TL at the top, TR right, BR bottom, BL left.
    Vertex q[4];
    Quad(q, {640, 260}, {740, 360}, {640, 460}, {540, 360});
    graphics->DrawQuad(tex, q);
    const Image frame = graphics->ReadPixels();
    // Each sample lies 70 of the 100 pixels from the centre (640, 360) towards a corner, well away
    // from the lines where two colours meet. The wider tolerance allows for texture filtering.
    ExpectRgb(frame, 640, 290, 255, 0, 0, 10);   // near TL: red
    ExpectRgb(frame, 710, 360, 0, 255, 0, 10);   // near TR: green
    ExpectRgb(frame, 640, 430, 0, 0, 255, 10);   // near BR: blue
    ExpectRgb(frame, 570, 360, 255, 255, 0, 10); // near BL: yellow
    // The bounding box corners lie outside the diamond.
    for (auto [x, y] : {std::pair{550, 270}, {730, 270}, {730, 450}, {550, 450}}) ExpectRgb(frame, x, y, 0, 0, 0);
}

TEST_F(GraphicsTest, ForeshortenedQuadCoversTheTrapezoidWithPerspective) {
    // Top half red, bottom half blue.
    Image halves(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) halves.SetPixel(x, y, y < 8 ? Color(1, 0, 0) : Color(0, 0, 1));
    const TextureId tex = graphics->CreateTexture(halves);
    graphics->BeginFrame(Color::Black());
    Vertex q[4];
    Quad(q, {600, 200}, {680, 200}, {780, 400}, {500, 400}); // narrow (far) top, wide (near) bottom
    graphics->DrawQuad(tex, q);
    const Image frame = graphics->ReadPixels();

    EXPECT_GT(frame.PixelData(640, 203)[0], 200);
    // At y = 205 the left edge is at about x = 597, so 590 is outside. At y = 396 it has moved out
    // to x = 502, so 505 is covered and 495 is not.
    ExpectRgb(frame, 590, 205, 0, 0, 0);      // beside the narrow top
    EXPECT_GT(frame.PixelData(505, 396)[2], 200); // the wide bottom corner is covered
    ExpectRgb(frame, 495, 396, 0, 0, 0);
    // The far half is squeezed: the texture's middle lies at about y = 244, well above the
    // quad's middle (300), which a flat split at the diagonal would put there.
    EXPECT_GT(frame.PixelData(640, 232)[0], 200);
    // The top is 80 wide and the bottom 280, so the texture's middle falls at 80 / (80 + 280) =
    // 0.22 of the height: 200 + 0.22 * 200 = 244. Row 232 is therefore still red, while 260 and
    // 290 are already blue.
    EXPECT_GT(frame.PixelData(640, 260)[2], 200);
    EXPECT_GT(frame.PixelData(640, 290)[2], 200);
}

TEST_F(GraphicsTest, ClipRectCutsDrawingUntilRemoved) {
    Vertex full[4];
    Quad(full, {0, 0}, {1280, 0}, {1280, 720}, {0, 720}, Color(0, 1, 0, 1));

    graphics->BeginFrame(Color::Black());
    // The rectangle is position and size: columns 100 to 149 and rows 100 to 139 are drawn, and
    // 150 and 140 are the first ones left out.
    graphics->SetClipRect(Rect{100, 100, 50, 40});
    graphics->DrawQuad(0, full);
    // Reading back does not end or clear the frame; the draws that follow build on these pixels.
    Image frame = graphics->ReadPixels();
    ExpectRgb(frame, 100, 100, 0, 255, 0);
    ExpectRgb(frame, 149, 139, 0, 255, 0);
    ExpectRgb(frame, 150, 120, 0, 0, 0);
    ExpectRgb(frame, 120, 140, 0, 0, 0);
    ExpectRgb(frame, 99, 120, 0, 0, 0);

    graphics->SetClipRect(Rect{10, 10, 0, 0}); // empty clip: nothing at all
    Vertex red[4];
    Quad(red, {0, 0}, {1280, 0}, {1280, 720}, {0, 720}, Color(1, 0, 0, 1));
    graphics->DrawQuad(0, red);
    frame = graphics->ReadPixels();
    // The green of the first draw is still there, so the red quad left no mark even inside the
    // earlier clip.
    ExpectRgb(frame, 120, 120, 0, 255, 0);
    ExpectRgb(frame, 600, 600, 0, 0, 0);

    graphics->SetClipRect(std::nullopt);
    graphics->DrawQuad(0, full);
    frame = graphics->ReadPixels();
    ExpectRgb(frame, 600, 600, 0, 255, 0);
    graphics->EndFrame();

    // A new frame starts without the clip of the last one.
    graphics->SetClipRect(Rect{0, 0, 10, 10});
    graphics->EndFrame();
    graphics->BeginFrame(Color::Black());
    graphics->DrawQuad(0, full);
    ExpectRgb(graphics->ReadPixels(), 600, 600, 0, 255, 0);
}

TEST_F(GraphicsTest, ClipRectCutsTexturedAndTurnedQuadsKeepingTheirMapping) {
    const TextureId tex = graphics->CreateTexture(Quadrants(2)); // tiny: one texel per quadrant
    Vertex full[4];
    // Stretched over the screen, the two texels of each axis have their centres at 320 and 960
    // across and 180 and 540 down. Filtering blends only between those, so the clips below,
    // outside that range, show pure colours.
    Quad(full, {0, 0}, {1280, 0}, {1280, 720}, {0, 720});

    graphics->BeginFrame(Color::Black());
    graphics->SetClipRect(Rect{100, 100, 50, 40}); // a sliver of the red texel
    graphics->DrawQuad(tex, full);
    graphics->SetClipRect(Rect{1100, 600, 30, 30}); // inside the blue one (past its centre: no filtering blend)
    graphics->DrawQuad(tex, full);
    Image frame = graphics->ReadPixels();
    ExpectRgb(frame, 120, 120, 255, 0, 0, 10);
    ExpectRgb(frame, 1115, 615, 0, 0, 255, 10);
    // These two samples lie 5 pixels outside their clips.
    ExpectRgb(frame, 155, 120, 0, 0, 0);
    ExpectRgb(frame, 1095, 615, 0, 0, 0);

    // A turned quad cut through its middle: only the left half remains, still correctly mapped.
    const TextureId big = graphics->CreateTexture(Quadrants(64));
    graphics->BeginFrame(Color::Black());
    // The clip ends at x = 640, the line through the diamond's top and bottom corners.
    graphics->SetClipRect(Rect{0, 0, 640, 720});
    Vertex diamond[4];
    Quad(diamond, {640, 260}, {740, 360}, {640, 460}, {540, 360});
    graphics->DrawQuad(big, diamond);
    frame = graphics->ReadPixels();
    ExpectRgb(frame, 570, 360, 255, 255, 0, 10); // BL corner: yellow
    // Seen from the top left corner at (640, 260), this point is 0.15 along the texture's width
    // and 0.25 down its height, so it is red. If the cut had squeezed the texture into the
    // remaining half, the colours would have moved.
    ExpectRgb(frame, 630, 300, 255, 0, 0, 10);   // near TL, left of the cut: red
    ExpectRgb(frame, 645, 300, 0, 0, 0);
    ExpectRgb(frame, 710, 360, 0, 0, 0);
}

TEST_F(GraphicsTest, AlphaAndAdditiveBlending) {
    Vertex q[4];
    graphics->BeginFrame(Color(0.2f, 0.2f, 0.2f, 1));
    Quad(q, {0, 0}, {100, 0}, {100, 100}, {0, 100}, Color(1, 0, 0, 0.5f));
    graphics->DrawQuad(0, q);
    // The additive mode applies to what is drawn from here on; the first quad was blended by its
    // alpha.
    graphics->SetBlendAdditive(true);
    Quad(q, {200, 0}, {300, 0}, {300, 100}, {200, 100}, Color(0.5f, 0, 0, 1));
    graphics->DrawQuad(0, q);
    const Image frame = graphics->ReadPixels();
    // The background is 0.2 * 255 = 51. Half of 255 and half of 51 give 153 in red, and half of 51
    // gives 26 in the other two channels.
    ExpectRgb(frame, 50, 50, 153, 26, 26, 4);  // half red over grey
    // Adding keeps the background whole: 51 + 0.5 * 255 = 179 in red, and the other channels stay
    // at 51.
    ExpectRgb(frame, 250, 50, 179, 51, 51, 4); // grey + red
    ExpectRgb(frame, 500, 50, 51, 51, 51);     // the clear colour
}

TEST_F(GraphicsTest, TextureLifecycle) {
    const TextureId tex = graphics->CreateTexture(Image(8, 4, Color(1, 0, 0, 1)));
    const TextureId other = graphics->CreateTexture(Image(2, 2, Color::White()));
    EXPECT_NE(tex, other);
    EXPECT_EQ(graphics->TextureCount(), 2u);

    Vertex q[4];
    // The vertices are white, which leaves the texture's own colour unchanged.
    Quad(q, {0, 0}, {100, 0}, {100, 100}, {0, 100});
    // Each call draws one frame of its own, so no result depends on what was drawn before it.
    auto drawnColour = [&](TextureId id) {
        graphics->BeginFrame(Color::Black());
        graphics->DrawQuad(id, q);
        const Image frame = graphics->ReadPixels();
        graphics->EndFrame();
        return frame.GetPixel(50, 50);
    };
    EXPECT_EQ(drawnColour(tex), Color(1, 0, 0, 1));

    // The contents change under the same id, so whoever holds the id sees the new picture. This
    // holds even when the size changes, as below.
    graphics->UpdateTexture(tex, Image(8, 4, Color(0, 0, 1, 1)));
    EXPECT_EQ(drawnColour(tex), Color(0, 0, 1, 1));

    graphics->UpdateTexture(tex, Image(16, 16, Color(0, 1, 0, 1))); // another size: recreated
    EXPECT_EQ(graphics->TextureSize(tex), Vector2(16, 16));
    EXPECT_EQ(drawnColour(tex), Color(0, 1, 0, 1));

    graphics->DestroyTexture(tex);
    EXPECT_EQ(graphics->TextureSize(tex), Vector2(0, 0));
    EXPECT_EQ(graphics->TextureCount(), 1u);
    EXPECT_EQ(drawnColour(tex), Color::White()); // a stale id draws untextured
    // Destroying an id a second time, or destroying 0, has to pass without a crash.
    graphics->DestroyTexture(tex);
    graphics->DestroyTexture(0);

    const TextureId empty = graphics->CreateTexture(Image());
    // An empty image still gets an id of its own, because 0 means untextured and would draw a
    // white quad where nothing should show.
    EXPECT_NE(empty, 0);
    EXPECT_EQ(graphics->TextureSize(empty), Vector2(0, 0));
    EXPECT_EQ(drawnColour(empty), Color::Black()); // transparent
}

TEST_F(GraphicsTest, DrawTrianglesRefusesBadIndices) {
    LogCapture log;
    const Vertex v[3] = {{{0, 0}, Color(1, 0, 0, 1), {}}, {{200, 0}, Color(1, 0, 0, 1), {}}, {{0, 200}, Color(1, 0, 0, 1), {}}};
    graphics->BeginFrame(Color::Black());
    // Three vertices allow the indices 0 to 2, so 3 is out of range. The second list has four
    // entries, which is no multiple of three.
    const int outOfRange[3] = {0, 1, 3};
    const int notTriangles[4] = {0, 1, 2, 0};
    graphics->DrawTriangles(0, v, outOfRange);
    graphics->DrawTriangles(0, v, notTriangles);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The first three entries of the second list would make a valid triangle over this pixel; it
    // stays black because a bad list is refused as a whole.
    ExpectRgb(graphics->ReadPixels(), 20, 20, 0, 0, 0);

    const int good[3] = {0, 1, 2};
    graphics->DrawTriangles(0, v, good);
    ExpectRgb(graphics->ReadPixels(), 20, 20, 255, 0, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(GraphicsLetterboxTest, OtherOutputSizesLetterboxTheLogicalScreen) {
    auto graphics = SdlGraphics::CreateHeadless(1920, 1200); // 16:10: bars of 60 px above and below
    ASSERT_NE(graphics, nullptr);
    // The scale is 1920 / 1280 = 1.5 and the picture starts 60 pixels down: (960, 600 - 60) / 1.5
    // = (640, 360).
    EXPECT_EQ(graphics->WindowToLogical({960, 600}), Vector2(640, 360));
    EXPECT_EQ(graphics->WindowToLogical({0, 60}), Vector2(0, 0));
    // Points on a bar are not pulled onto the screen: (10 - 60) / 1.5 is about -33, so a caller
    // can tell that they are outside.
    EXPECT_LT(graphics->WindowToLogical({0, 10}).y, 0.0f);

    graphics->BeginFrame(Color::Black());
    Vertex q[4];
    Quad(q, {0, 0}, {640, 0}, {640, 360}, {0, 360}, Color(1, 0, 0, 1));
    graphics->DrawQuad(0, q);
    const Image frame = graphics->ReadPixels();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    ExpectRgb(frame, 5, 5, 255, 0, 0);
    ExpectRgb(frame, 630, 350, 255, 0, 0);
    ExpectRgb(frame, 650, 370, 0, 0, 0);
    // At the output size the bars are in the picture.
    const Image output = graphics->ReadOutput();
    ASSERT_EQ(output.width, 1920);
    ASSERT_EQ(output.height, 1200);
    ExpectRgb(output, 5, 30, 0, 0, 0);
    EXPECT_EQ(output.GetPixel(5, 30).a, 1.0f) << "the bars are opaque, as on a screen";
    // The red quad covers 0 to 960 across and 60 to 600 down at the output size, so these two
    // samples sit just inside opposite corners.
    ExpectRgb(output, 5, 65, 255, 0, 0);
    ExpectRgb(output, 955, 595, 255, 0, 0);

    LogCapture log;
    // A size of zero gives a null pointer and one error line.
    EXPECT_EQ(SdlGraphics::CreateHeadless(0, 720), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Big triangles of a wide texture on large outputs: SDL's software rasteriser overflowed on them
// (reading far outside the texture) and cracks between split pieces would show as black.
TEST(GraphicsLargeOutputTest, BigTrianglesOfAWideTextureDrawWholeAndInPlace) {
    Image halves(2048, 64); // left half red, right half blue
    for (int y = 0; y < halves.height; ++y)
        for (int x = 0; x < halves.width; ++x) halves.SetPixel(x, y, x < 1024 ? Color(1, 0, 0) : Color(0, 0, 1));
    const Color dim(1, 1, 1, 0.99f); // uneven colour: SDL rasterises it rather than copying a rectangle
    struct Case {
        int w, h;
        float turn; // radians about the screen's centre; a turned quad reaches far off the screen
    };
    for (const Case& c : {Case{1920, 1080, 0}, Case{4096, 4096, 0}, Case{1920, 1080, 0.3f}, Case{4096, 4096, 0.3f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " turned " + std::to_string(c.turn));
        auto graphics = SdlGraphics::CreateHeadless(c.w, c.h);
        ASSERT_NE(graphics, nullptr);
        const TextureId tex = graphics->CreateTexture(halves);
        ASSERT_NE(tex, 0);
        // Unturned, the quad fits the screen exactly. Turned, it has to cover the screen at an
        // angle: the screen's corners are about 734 from the centre, well within 2000.
        const float half = c.turn == 0 ? 640 : 2000, halfH = c.turn == 0 ? 360 : 2000;
        const float cs = std::cos(c.turn), sn = std::sin(c.turn);
        // Turns a point given relative to the screen's centre and moves it to (640, 360).
        auto at = [&](float x, float y) { return Vector2{640 + x * cs - y * sn, 360 + x * sn + y * cs}; };
        Vertex q[4];
        Quad(q, at(-half, -halfH), at(half, -halfH), at(half, halfH), at(-half, halfH), Color::White());
        // Only the bottom corners are dimmed. Over black, 0.99 lowers 255 to about 252, which the
        // tolerance of 6 below allows.
        q[2].color = q[3].color = dim;

        graphics->BeginFrame(Color::Black());
        graphics->DrawQuad(tex, q);
        const Image frame = graphics->ReadPixels();
        ExpectRgb(frame, 100, 360, 255, 0, 0, 6);
        ExpectRgb(frame, 1180, 360, 0, 0, 255, 6);
        // Turned by 0.3, the line between the colours tilts, but this point stays on the red side:
        // -340 * 0.955 - 320 * 0.296 is about -419 along the texture's width. The next one mirrors
        // it in the blue.
        ExpectRgb(frame, 300, 40, 255, 0, 0, 6);
        ExpectRgb(frame, 980, 680, 0, 0, 255, 6);
        // Every output pixel of the logical screen is covered by one colour or the other.
        const Image output = graphics->ReadOutput();
        // The smaller ratio makes the screen fit. At 4096 x 4096 the scale is 3.2 and the picture
        // 2304 high, so the bars are 896 each and the loops leave them out.
        const float scale = std::min(c.w / 1280.0f, c.h / 720.0f);
        const int x0 = static_cast<int>((c.w - 1280 * scale) / 2), y0 = static_cast<int>((c.h - 720 * scale) / 2);
        int uncovered = 0;
        for (int y = y0; y < c.h - y0; ++y)
            for (int x = x0; x < c.w - x0; ++x) {
                const uint8_t* p = output.PixelData(x, y);
                // A pixel counts as uncovered when neither red nor blue reaches 200, which is how
                // a black crack shows up.
                uncovered += p[0] < 200 && p[2] < 200;
            }
        EXPECT_EQ(uncovered, 0);
    }
}

TEST(GraphicsWindowTest, WindowedGraphicsDrawsAndReadsBackAtLogicalSize) {
    // The last argument keeps a driver that the environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0); // no display needed
    LogCapture log; // a display without a GPU warns that it falls back to software
    auto graphics = SdlGraphics::CreateWindowed("test", 640, 360, false);
    ASSERT_NE(graphics, nullptr);
    ASSERT_NE(graphics->Window(), nullptr);
    // The window has half the logical size, so its coordinates double.
    EXPECT_EQ(graphics->WindowToLogical({320, 180}), Vector2(640, 360));
    graphics->BeginFrame(Color::Black());
    Vertex q[4];
    Quad(q, {0, 0}, {640, 0}, {640, 720}, {0, 720}, Color(0, 0, 1, 1));
    graphics->DrawQuad(0, q);
    const Image frame = graphics->ReadPixels();
    graphics->EndFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    ExpectRgb(frame, 300, 300, 0, 0, 255);
    ExpectRgb(frame, 1000, 300, 0, 0, 0);
}

// ---- Fonts ----

bool IsColoured(const uint8_t* p) {
    // A pixel counts as coloured when it is mostly opaque and two of its channels differ by more
    // than 40, which leaves out white, black and grey.
    return p[3] > 128 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40 || std::abs(p[0] - p[2]) > 40);
}

TEST(FontsTest, RenderTextGivesWhiteGlyphsOfTheMeasuredSize) {
    Fonts fonts;
    const Image hello = fonts.RenderText("Hello", 32);
    ASSERT_FALSE(hello.Empty());
    EXPECT_GT(hello.width, hello.height);
    // Measuring and rendering have to agree, so that text can be laid out before it is drawn.
    EXPECT_EQ(Vector2(hello.width, hello.height), fonts.MeasureText("Hello", 32));
    int opaque = 0;
    for (size_t i = 0; i < hello.pixels.size(); i += 4) {
        // The colour of a fully transparent pixel is never seen, so only pixels with some alpha
        // have to be white.
        if (hello.pixels[i + 3] == 0) continue;
        EXPECT_EQ(hello.pixels[i], 255);
        EXPECT_EQ(hello.pixels[i + 2], 255);
        opaque += hello.pixels[i + 3] == 255;
    }
    EXPECT_GT(opaque, 50);
    EXPECT_GT(fonts.MeasureText("Hello", 32, true).x, fonts.MeasureText("Hello", 32).x);
    // The factor is 1.8 and not 2 because glyph widths need not grow exactly with the size.
    EXPECT_GT(fonts.MeasureText("Hello", 64).x, 1.8f * hello.width);

    // SDL_ttf start-up is shared: another Fonts coming and going must not close it under us.
    { Fonts other; EXPECT_FALSE(other.RenderText("x", 12).Empty()); }
    EXPECT_EQ(fonts.RenderText("Hello", 32), hello);
    EXPECT_EQ(fonts.RenderText("Hello", 20).height, static_cast<int>(fonts.MeasureText("Hello", 20).y));
}

TEST(FontsTest, NewlinesStackLinesAndAlignWithinTheWidest) {
    Fonts fonts;
    const Vector2 one = fonts.MeasureText("Hello", 24);
    const Vector2 two = fonts.MeasureText("Hello\nHi", 24);
    // The widest line sets the width, and "Hello" is wider than "Hi".
    EXPECT_EQ(two.x, one.x);
    EXPECT_GT(two.y, 1.8f * one.y);
    EXPECT_GT(fonts.MeasureText("a\n\nb", 24).y, two.y); // empty lines count

    // Looks for the leftmost column with a clearly opaque pixel, from the given row down. An image
    // without ink gives its width, one past the last column.
    auto firstInkColumn = [](const Image& image, int fromRow) {
        for (int x = 0; x < image.width; ++x)
            for (int y = fromRow; y < image.height; ++y)
                if (image.PixelData(x, y)[3] > 128) return x;
        return image.width;
    };
    // Starting below the first line leaves only "Hi" in view. "Hello" fills the whole width and
    // would hide the difference between the alignments.
    const int lineTop = static_cast<int>(one.y);
    const Image left = fonts.RenderText("Hello\nHi", 24);
    const Image centred = fonts.RenderText("Hello\nHi", 24, false, TextAlign::Center);
    const Image right = fonts.RenderText("Hello\nHi", 24, false, TextAlign::Right);
    EXPECT_LT(firstInkColumn(left, lineTop), firstInkColumn(centred, lineTop));
    EXPECT_LT(firstInkColumn(centred, lineTop), firstInkColumn(right, lineTop));
    EXPECT_TRUE(fonts.RenderText("", 24).Empty());
}

TEST(FontsTest, EmojiRenderInColourAtTheAskedSize) {
    Fonts fonts;
    ASSERT_TRUE(fonts.HasColorEmoji()) << "colour emoji font missing: " << fonts.Paths().emoji;
    for (const char* glyph : {"\xF0\x9F\x8D\x92" /* cherries */, "\xF0\x9F\x94\x94" /* bell */, "\xE2\xAD\x90" /* star */}) {
        const Image emoji = fonts.RenderEmoji(glyph, 96);
        ASSERT_EQ(emoji.width, 96);
        ASSERT_EQ(emoji.height, 96);
        int coloured = 0, dark = 0, faint = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                const uint8_t* p = emoji.PixelData(x, y);
                coloured += IsColoured(p);
                // Straight alpha: faint edge pixels keep their colour, not premultiplied darkness.
                if (p[3] > 10 && p[3] < 100) {
                    ++faint;
                    // With premultiplied colour no channel can exceed alpha, so a faint pixel
                    // whose brightest channel is at or below its alpha looks premultiplied.
                    dark += std::max({p[0], p[1], p[2]}) <= p[3];
                }
            }
        // A fifth of the 96 x 96 pixels is 1843, far more than a glyph drawn in plain white could
        // give.
        EXPECT_GT(coloured, 96 * 96 / 5) << glyph;
        // Some edges are dark by design, so up to about half may be. The added 1 lets a glyph with
        // no faint pixels pass, as 0 < 1.
        EXPECT_LT(dark, faint / 2 + 1) << glyph;
        EXPECT_EQ(emoji.GetPixel(0, 0).a, 0.0f) << glyph;
    }
}

TEST(FontsTest, MissingFontFilesLogOnceAndGiveBlankOrFallbackPictures) {
    LogCapture log;
    Fonts fonts(FontPaths{"/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf", "/nonexistent/Emoji.ttf"});
    const Image text = fonts.RenderText("Hello\nworld", 20);
    // Without a font the text still gets a plausible size for two lines, so a layout keeps its
    // shape, but every pixel is transparent.
    EXPECT_GT(text.width, text.height);
    EXPECT_GT(text.height, 20);
    for (size_t i = 3; i < text.pixels.size(); i += 4) ASSERT_EQ(text.pixels[i], 0);
    fonts.RenderText("again", 20);
    // Several renders with the same missing file leave a single error line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.lines.front().second.find("/nonexistent/Regular.ttf"), std::string::npos);

    EXPECT_FALSE(fonts.HasColorEmoji());
    const Image emoji = fonts.RenderEmoji("\xF0\x9F\x8D\x92", 64);
    EXPECT_EQ(emoji.width, 64);
    EXPECT_EQ(emoji.height, 64);
    fonts.RenderEmoji("\xF0\x9F\x94\x94", 64);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(FontsTest, EmojiFallBackToWhiteDejaVuWithOneWarning) {
    LogCapture log;
    // The text fonts stay the real ones and only the emoji path is broken, so the fallback has a
    // face to draw with.
    FontPaths paths = FontPaths::Defaults();
    paths.emoji = "/nonexistent/Emoji.ttf";
    Fonts fonts(paths);
    const Image seven = fonts.RenderEmoji("7", 64);
    ASSERT_EQ(seven.width, 64);
    int ink = 0;
    for (size_t i = 0; i < seven.pixels.size(); i += 4)
        if (seven.pixels[i + 3] > 128) {
            ++ink;
            EXPECT_EQ(seven.pixels[i], 255);
        }
    EXPECT_GT(ink, 50);
    fonts.RenderEmoji("8", 64);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1); // the emoji file itself
}

// Translucent sprites side by side, meeting at fractions of a pixel like a machine's reel shades:
// at any window size the software renderer leaves neither a lighter seam (a gap) nor a darker
// one (an overlap) where two meet.
TEST(GraphicsSeamTest, SpritesMeetingAtAFractionOfAPixelLeaveNoSeam) {
    const Image shadeArt(4, 4, Color(0, 0, 0, 0.5f));
    for (const Vector2 output : {Vector2{960, 540}, Vector2{1000, 563}, Vector2{854, 480}, Vector2{1280, 720}, Vector2{1366, 768}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(output.x)) + "x" + std::to_string(static_cast<int>(output.y)));
        auto graphics = SdlGraphics::CreateHeadless(static_cast<int>(output.x), static_cast<int>(output.y));
        ASSERT_NE(graphics, nullptr);
        const TextureId shade = graphics->CreateTexture(shadeArt);
        graphics->BeginFrame(Color::White());
        // With these values the sprites meet at 323.47, 427.64, 531.81 and 635.98, none of them on
        // a whole logical pixel.
        const float left = 219.3f, width = 104.17f;
        for (int i = 0; i < 5; ++i) {
            const float x0 = left + width * static_cast<float>(i), x1 = x0 + width;
            Vertex q[4];
            Quad(q, {x0, 100.4f}, {x1, 100.4f}, {x1, 300.6f}, {x0, 300.6f});
            graphics->DrawQuad(shade, q);
        }
        const Image frame = graphics->ReadOutput();
        // The sizes are all close to 16:9, so the width alone gives the scale to within a pixel.
        // The 2 pixels left out at each end absorb the rest and the blended outer edges.
        const float scale = output.x / 1280.0f;
        const int y = static_cast<int>(200 * scale);
        const int from = static_cast<int>(left * scale) + 2, to = static_cast<int>((left + 5 * width) * scale) - 2;
        // The row's own first pixel is the reference, so the loop finds any change along it. White
        // under one shade is about 128; a gap would be lighter, and a full overlap would be
        // darker, at about 64.
        const uint8_t expected = frame.PixelData(from, y)[0];
        EXPECT_NEAR(expected, 128, 3) << "half the white shows through";
        int seams = 0;
        for (int x = from; x <= to; ++x)
            if (frame.PixelData(x, y)[0] != expected) {
                ++seams;
                ADD_FAILURE() << "a seam at x " << x << ": " << static_cast<int>(frame.PixelData(x, y)[0]) << " against "
                              << static_cast<int>(expected);
            }
        EXPECT_EQ(seams, 0);
    }
}

} // namespace
} // namespace Vexo

