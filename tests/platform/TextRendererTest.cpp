/*
 * Draws text labels in a headless world and judges them by the pixels of the captured frames. A
 * test creates a label, changes its fields, calls Frame to render, and measures the box of lit
 * pixels against the label's bounds or against an earlier frame. The raster counter shows when a
 * new picture of the text was made. The sizes rest on the camera: one world unit is 72 px at
 * orthographic size 5 and 36 px at size 10.
 */
#include "platform/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/HeadlessWorld.h"

namespace Vexo {
namespace {

using Testing::At;
using Testing::Rgb;

class TextRendererTest : public Testing::HeadlessWorld {
protected:
    TextRenderer& MakeText(std::string text, float size) {
        auto& label = GameObject::Create("label").AddComponent<TextRenderer>();
        label.text = std::move(text);
        label.fontSize = size;
        return label;
    }
    // Screen box around every lit pixel; empty when nothing is lit.
    static Rect LitBox(const Image& frame) {
        // The box starts inside out, so the first lit pixel sets all four edges, and x1 still at
        // -1 means nothing was lit. Taking the strongest channel lets tinted text count as well.
        int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (const Rgb c = At(frame, x, y); std::max({c.r, c.g, c.b}) > 100) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        // Both edges are inclusive, hence the +1: lit columns 10 to 12 make a width of 3.
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
    }
};

TEST_F(TextRendererTest, DrawsTheTextInsideItsBoundsAroundThePivot) {
    TextRenderer& label = MakeText("888", 1); // 72 px em
    label.transform().SetPosition({-2, 1, 0});
    const Rect lit = LitBox(Frame());
    ASSERT_GT(lit.width, 60);
    EXPECT_GT(lit.height, 35) << "digits are most of an em tall";
    const Rect b = label.bounds(); // world
    // World y points up and screen y down, so the top-left screen corner comes from the smallest x
    // and the largest y.
    const Vector2 tl = Screen({b.x, b.yMax()});
    EXPECT_GE(lit.x, tl.x - 1);
    EXPECT_GE(lit.y, tl.y - 1);
    EXPECT_LE(lit.xMax(), tl.x + b.width * 72 + 1);
    EXPECT_LE(lit.yMax(), tl.y + b.height * 72 + 1);
    EXPECT_NEAR(lit.Center().x, Screen({-2, 1}).x, 4) << "centred on the object";

    // With pivot x at 0 the text extends to the right of the object, so its left edge, not its
    // centre, now lands on the object.
    label.pivot = {0, 0.5f}; // now starts at the object
    const Rect left = LitBox(Frame());
    EXPECT_NEAR(left.x, Screen({-2, 1}).x, 8);
}

TEST_F(TextRendererTest, RasterisesOnceUntilTheTextOrItsScreenSizeChanges) {
    TextRenderer& label = MakeText("12", 0.5f);
    Frame();
    Frame();
    EXPECT_EQ(label.rasterCount(), 1);
    label.color = Color(1, 0, 0); // a tint needs no new picture
    Frame();
    EXPECT_EQ(label.rasterCount(), 1);
    // Scale 1.05 takes the em from 36 px to about 38 px, too little to be worth a new raster.
    label.transform().SetLocalScale({1.05f, 1.05f, 1}); // a small pulse neither
    Frame();
    EXPECT_EQ(label.rasterCount(), 1);
    label.text = "123";
    Frame();
    EXPECT_EQ(label.rasterCount(), 2);
    // Now the em grows from about 38 px to 72 px, which does call for a new raster.
    label.transform().SetLocalScale({2, 2, 1});
    const Rect big = LitBox(Frame());
    EXPECT_EQ(label.rasterCount(), 3);
    EXPECT_GT(big.height, 40) << "drawn at the larger size";
}

TEST_F(TextRendererTest, PixelSizeStaysTheSameWhateverTheCameraZoom) {
    TextRenderer& label = MakeText("0", 40);
    label.sizeInPixels = true;
    const float near = LitBox(Frame()).height;
    // Doubling the orthographic size halves the pixels per world unit; a label sized in pixels
    // must not notice.
    camera->orthographicSize = 10;
    const float far = LitBox(Frame()).height;
    EXPECT_GT(near, 20);
    EXPECT_NEAR(far, near, 2);
    label.sizeInPixels = false;
    label.fontSize = 1;
    const float world = LitBox(Frame()).height; // 36 px per unit now
    camera->orthographicSize = 5;
    // Back from 36 to 72 px per unit, so the same one-unit text must be twice as tall.
    EXPECT_NEAR(LitBox(Frame()).height, world * 2, 3) << "world-sized text follows the zoom";
}

TEST_F(TextRendererTest, EmptyTextDrawsNothingAndHasNoSize) {
    TextRenderer& label = MakeText("", 1);
    EXPECT_EQ(LitBox(Frame()).width, 0);
    EXPECT_EQ(label.size(), Vector2(0, 0));
    // A frame was rendered, yet empty text must not produce even an empty raster.
    EXPECT_EQ(label.rasterCount(), 0);
}

} // namespace
} // namespace Vexo
