/*
 * Renders interface elements with a headless graphics backend and checks single pixels or the box
 * of lit pixels. Each test builds elements under one canvas, changes their fields, and calls
 * Frame, which asks for a capture, steps the engine once and takes the picture. The background is
 * black and the elements are white, so the red channel alone gives coverage, alpha and tint.
 * Elements are mostly placed from the canvas's top-left corner, which makes their offsets read as
 * screen pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderSystem.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiText.h"

namespace Vexo {
namespace {

// The bounding box of the pixels brighter than the black background.
struct Box {
    // Starts inside out so that the first pixel sets every edge; x1 stays at -1 when no pixel
    // qualifies, which is what empty() tests.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto graphics = SdlGraphics::CreateHeadless();
        // A fatal failure here ends SetUp, and the test body is then not run without graphics.
        ASSERT_NE(graphics, nullptr);
        engine.SetGraphics(std::move(graphics));
        engine.renderSystem().clearColor = Color::Black();
        canvas = &UiFactory::CreateCanvas("UI");
    }

    Image Frame() {
        // The capture has to be requested before the step that renders the frame, and can be taken
        // only after it.
        engine.renderSystem().RequestCapture();
        engine.Step(1.0f / 60.0f);
        auto capture = engine.renderSystem().TakeCapture();
        // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(capture.has_value());
        return capture ? *capture : Image();
    }

    static int Red(const Image& image, int x, int y) { return image.PixelData(x, y)[0]; }

    // Both edges of the box are inclusive: a square over 100..300 is lit from column 100 to 299.
    // The threshold keeps faint edge pixels out.
    static Box Lit(const Image& image, int threshold = 60) {
        Box b;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.PixelData(x, y)[0] > threshold) {
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        return b;
    }

    // A white square covering screen x 100..300, y 100..300.
    UiImage& Square(GameObject& parent) {
        // The offset is measured from the top-left corner with y up, so -100 means 100 px down.
        return UiFactory::CreateImage(parent, "Square", UiRect::At({0, 1}, {100, -100}, {200, 200}), Color::White());
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesColours) {
    // Both parents fill the canvas, so the square keeps its screen position and only the alpha can
    // change.
    GameObject& outer = UiFactory::CreateRect(canvas->gameObject(), "Outer", UiRect::Fill()).gameObject();
    GameObject& inner = UiFactory::CreateRect(outer, "Inner", UiRect::Fill()).gameObject();
    UiImage& square = Square(inner);
    EXPECT_NEAR(Red(Frame(), 200, 200), 255, 2);

    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    EXPECT_NEAR(Red(Frame(), 200, 200), 128, 4);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f; // nested groups multiply
    EXPECT_NEAR(Red(Frame(), 200, 200), 64, 4);
    square.color = Color(1, 1, 1, 0.5f); // and so does the image's own alpha
    EXPECT_NEAR(Red(Frame(), 200, 200), 32, 4);
    // Drops the outer group's half but keeps the inner group's and the image's own: 255 × 0.5 ×
    // 0.5 is about 64.
    inner.GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_NEAR(Red(Frame(), 200, 200), 64, 4);
}

TEST_F(UiDrawTest, FilledImagesShowTheirFillAmount) {
    UiImage& bar = Square(canvas->gameObject());
    bar.type = UiImage::Type::Filled;
    struct Case {
        const char* name;
        UiImage::FillMethod method;
        int origin;
        float amount;
        Vector2 lit, dark; // probes
    };
    // Each pair of probes lies on either side of the cut. A quarter from the bottom lights y
    // 250..300, so 280 is lit and 240 dark. A clockwise quarter from the top lights the top-right
    // quadrant; three quarters leave only the top-left one dark.
    const Case cases[] = {
        {"horizontal from the left", UiImage::FillMethod::Horizontal, UiImage::OriginLeft, 0.5f, {150, 200}, {250, 200}},
        {"horizontal from the right", UiImage::FillMethod::Horizontal, UiImage::OriginRight, 0.5f, {250, 200}, {150, 200}},
        {"vertical from the bottom", UiImage::FillMethod::Vertical, UiImage::OriginBottom, 0.25f, {200, 280}, {200, 240}},
        {"vertical from the top", UiImage::FillMethod::Vertical, UiImage::OriginTop, 0.5f, {200, 150}, {200, 250}},
        {"radial from the top, clockwise", UiImage::FillMethod::Radial360, UiImage::OriginRadialTop, 0.25f, {250, 150},
         {150, 150}},
        {"radial three quarters", UiImage::FillMethod::Radial360, UiImage::OriginRadialTop, 0.75f, {150, 250},
         {150, 150}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillAmount = c.amount;
        const Image frame = Frame();
        EXPECT_GT(Red(frame, static_cast<int>(c.lit.x), static_cast<int>(c.lit.y)), 240) << c.name;
        EXPECT_LT(Red(frame, static_cast<int>(c.dark.x), static_cast<int>(c.dark.y)), 10) << c.name;
    }
    bar.fillMethod = UiImage::FillMethod::Horizontal;
    bar.fillOrigin = UiImage::OriginLeft;
    bar.fillAmount = 0.5f;
    // Finds the exact edge, which the probes above cannot: half of 200 px from the left ends at
    // column 199.
    const Box lit = Lit(Frame());
    EXPECT_EQ(lit.x0, 100);
    EXPECT_EQ(lit.x1, 199) << "exactly half of the 200 px";
    bar.fillAmount = 0;
    EXPECT_TRUE(Lit(Frame()).empty());
}

TEST_F(UiDrawTest, SlicedImagesKeepTheirCornersAtAnySize) {
    const UiFactory::SlicedSprite art = UiFactory::RoundedRectSprite(20, 0);
    UiImage& panel = UiFactory::CreateImage(canvas->gameObject(), "Panel", UiRect::At({0, 1}, {100, -100}, {400, 120}),
                                            Color::White(), art.sprite);
    panel.type = UiImage::Type::Sliced;
    panel.border = art.border;
    Image frame = Frame();
    // The corner's arc has its centre at (120, 120) and radius 20; (102, 102) is about 25 px away
    // from it and so outside the shape.
    EXPECT_LT(Red(frame, 102, 102), 10) << "the rounded corner is cut away";
    EXPECT_GT(Red(frame, 130, 102), 240) << "past the corner radius the top edge is straight";
    EXPECT_GT(Red(frame, 300, 160), 240);

    // Stretched plainly, the corner would spread along the whole long side.
    panel.type = UiImage::Type::Simple;
    frame = Frame();
    EXPECT_LT(Red(frame, 130, 102), 100);
}

// A rounded bar cut at its amount keeps its own rounded ends: a little progress is a sliver of
// the round end, thinner and shorter than the bar, never a dot wider than the progress.
TEST_F(UiDrawTest, ACutSlicedBarShowsItsAmountInsideItsRoundedShape) {
    const UiFactory::SlicedSprite art = UiFactory::RoundedRectSprite(20, 0);
    // Screen x 100..500, y 100..140: a 400 × 40 bar with fully round ends.
    UiImage& bar = UiFactory::CreateImage(canvas->gameObject(), "Bar", UiRect::At({0, 1}, {100, -100}, {400, 40}),
                                          Color::White(), art.sprite);
    bar.type = UiImage::Type::Sliced;
    bar.border = art.border;
    bar.slicedFill = true;
    // The amount is cut from the full 400 px: 0.005 gives 2 px. Two pixels into a circle of radius
    // 20 the shape is about 2 × √(20² - 18²) ≈ 17 px high, so 24 rows leave room for smoothing,
    // while a squashed bar of the full 40 would fail.
    const struct {
        float amount;
        int origin;
        int x0, x1;     // the lit columns, or x1 -1 for none
        int maxHeight;  // the lit rows at most
    } cases[] = {
        {0.005f, UiImage::OriginLeft, 100, 101, 24},  // 2 px into a 20 px radius: a short sliver
        {0.5f, UiImage::OriginLeft, 100, 299, 40},
        {1.0f, UiImage::OriginLeft, 100, 499, 40},
        {0.005f, UiImage::OriginRight, 498, 499, 24},
        {0.0f, UiImage::OriginLeft, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " origin " << c.origin);
        bar.fillAmount = c.amount;
        bar.fillOrigin = c.origin;
        const Image frame = Frame();
        const Box lit = Lit(frame);
        // An expected x1 of -1 marks the empty case, where there are no edges to compare.
        if (c.x1 < 0) {
            EXPECT_TRUE(lit.empty());
            continue;
        }
        ASSERT_FALSE(lit.empty());
        EXPECT_NEAR(lit.x0, c.x0, 1);
        EXPECT_NEAR(lit.x1, c.x1, 1);
        EXPECT_LE(lit.y1 - lit.y0 + 1, c.maxHeight);
        // Probes near the corner on the side the fill starts from, which must stay dark at every
        // amount, a full bar included.
        EXPECT_LT(Red(frame, c.origin == UiImage::OriginLeft ? 101 : 498, 101), 10) << "the round end's corner stays cut away";
    }
    // Without the switch a sliced image is drawn whole whatever its amount.
    bar.slicedFill = false;
    bar.fillAmount = 0.005f;
    const Box whole = Lit(Frame());
    EXPECT_EQ(whole.x0, 100);
    EXPECT_EQ(whole.x1, 499);
}

TEST_F(UiDrawTest, MasksClipTheirChildren) {
    GameObject& frameObject = UiFactory::CreateRect(canvas->gameObject(), "Frame", UiRect::At({0, 1}, {100, -100}, {200, 200})).gameObject();
    frameObject.AddComponent<UiMask>();
    // Centred at x 200 and 600 px wide, the child reaches from -100 to 500. The mask leaves
    // 100..299 of it.
    UiFactory::CreateImage(frameObject, "Wide", UiRect::Centered({600, 100}), Color::White());
    Box lit = Lit(Frame());
    EXPECT_EQ(lit.x0, 100);
    EXPECT_EQ(lit.x1, 299);
    // Without the mask only the screen edge cuts the child, hence 0 and not -100 on the left.
    frameObject.GetComponent<UiMask>()->SetEnabled(false);
    lit = Lit(Frame());
    EXPECT_EQ(lit.x0, 0);
    EXPECT_EQ(lit.x1, 499);
}

TEST_F(UiDrawTest, TextRendersInsideItsRectWithItsAlignment) {
    // A rectangle at x 200..800, y 100..400.
    UiText& text = UiFactory::CreateText(canvas->gameObject(), "Label", UiRect::At({0, 1}, {200, -100}, {600, 300}), "Win 1,250",
                                         40, Color::White(), TextAnchor::UpperLeft);
    const float left = 200, top = 100, right = 800, bottom = 400;
    // Relies on the enumerators running row by row from UpperLeft: the remainder by 3 is the
    // column and the quotient the row. For a = 5, that is right (2) and middle (1).
    for (int a = 0; a < 9; ++a) {
        text.alignment = static_cast<TextAnchor>(a);
        const Box b = Lit(Frame());
        ASSERT_FALSE(b.empty()) << a;
        EXPECT_GE(b.x0, left);
        EXPECT_LE(b.x1, right);
        EXPECT_GE(b.y0, top);
        EXPECT_LE(b.y1, bottom);
        // The middle of the lit box is compared with the middle of the rectangle, (200 + 800) / 2
        // = 500 and (100 + 400) / 2 = 250.
        const float cx = (b.x0 + b.x1) / 2.0f, cy = (b.y0 + b.y1) / 2.0f;
        switch (a % 3) { // the glyphs' side bearings leave a few pixels
        case 0: EXPECT_LT(b.x0 - left, 8) << a; break;
        case 1: EXPECT_NEAR(cx, 500, 6) << a; break;
        case 2: EXPECT_LT(right - b.x1, 8) << a; break;
        }
        switch (a / 3) { // the line's ascent and descent leave more above and below
        case 0: EXPECT_LT(b.y0 - top, 16) << a; break;
        case 1: EXPECT_NEAR(cy, 250, 10) << a; break;
        case 2: EXPECT_LT(bottom - b.y1, 18) << a; break;
        }
    }
}

TEST_F(UiDrawTest, LongTextWrapsOrShrinksToFit) {
    UiText& text = UiFactory::CreateText(canvas->gameObject(), "Label", UiRect::At({0, 1}, {100, -100}, {300, 400}),
                                         "Collect your daily reward before the timer runs out", 32);
    Box b = Lit(Frame());
    EXPECT_GE(b.x0, 100);
    EXPECT_LE(b.x1, 400);
    // A single 32 px line could not light rows more than 96 px apart.
    EXPECT_GT(b.y1 - b.y0, 3 * 32) << "several lines";
    EXPECT_NE(text.WrappedText().find('\n'), std::string::npos);

    // In a box one line high, best fit shrinks the size until the wrapped lines fit.
    RectTransform& rt = *text.GetComponent<RectTransform>();
    // Two lines at 32 px would already need more than the 60 px available, so the size has to go
    // down.
    rt.sizeDelta = {300, 60};
    text.bestFit = true;
    b = Lit(Frame());
    EXPECT_LT(text.resolvedFontSize(), 32);
    // The search for a fitting size must stop at minFontSize.
    EXPECT_GE(text.resolvedFontSize(), text.minFontSize);
    EXPECT_GE(b.y0, 100);
    EXPECT_LE(b.y1, 160);

    // Unwrapped, a line runs past its rectangle.
    text.bestFit = false;
    text.wrap = false;
    EXPECT_GT(Lit(Frame()).x1, 400);
}

TEST_F(UiDrawTest, DisabledButtonsAreDimmed) {
    // The captions are empty so that no glyph covers the sampled centres, (200, 140) and (500,
    // 140).
    Button& normal = UiFactory::CreateButton(canvas->gameObject(), UiRect::At({0, 1}, {100, -100}, {200, 80}), "", {},
                                             Color::White());
    Button& disabled = UiFactory::CreateButton(canvas->gameObject(), UiRect::At({0, 1}, {400, -100}, {200, 80}), "", {},
                                               Color::White());
    // Done before the first frame; the single frame rendered must already show the full disabled
    // tint.
    disabled.SetInteractable(false);
    (void)normal;
    const Image frame = Frame();
    const int lit = Red(frame, 200, 140), dim = Red(frame, 500, 140);
    EXPECT_GT(lit, 240);
    // The colour factor 0.6 and the alpha 0.5 multiply over black: 255 × 0.3 = 76.5.
    EXPECT_NEAR(dim, 255 * 0.6f * 0.5f, 6) << "disabled tint × its alpha over black";
}

} // namespace
} // namespace Vexo
