/*
 * Drives three kinds of progress bar on a small UI tree and checks what each leaves on its images:
 * which segments are lit, where a sliding fill sits, and what amount a plain fill holds. The
 * fixture owns the engine and a canvas, and its helper makes filled images under that canvas. The
 * segmented and plain bars are checked straight after the call that sets them, while the sliding
 * bar gets one engine step between setting the amount and reading the layout.
 */
#include "player/ProgressBarSlider.h"
#include "player/ProgressSlider.h"
#include "player/SimpleSlider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace Vexo {
namespace {

class SlidersTest : public ::testing::Test {
protected:
    // Declared before the canvas, so it is constructed first: the canvas initializer already
    // creates a game object and needs a live engine.
    Engine engine;
    GameObject& canvas = GameObject::Create("canvas");

    void SetUp() override { RectTransform::Of(canvas); }

    UiImage& Image(const char* name, Vector2 size = {100, 20}) {
        GameObject& o = GameObject::Create(name, &canvas);
        auto& image = o.AddComponent<UiImage>();
        image.type = UiImage::Type::Filled;
        image.rectTransform().sizeDelta = size;
        return image;
    }
};

TEST_F(SlidersTest, SegmentedBarShowsOneSegmentPerTenth) {
    auto& bar = GameObject::Create("volume", &canvas).AddComponent<ProgressBarSlider>();
    std::vector<UiImage*> segments;
    for (int i = 0; i < 10; ++i) {
        segments.push_back(&Image("segment"));
        bar.full.emplace_back(segments.back());
    }
    auto shownCount = [&] {
        int n = 0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (segments[i]->enabled()) ++n;
            if (i > 0 && segments[i]->enabled()) {
                EXPECT_TRUE(segments[i - 1]->enabled()); // filled from the start
            }
        }
        return n;
    };

    // Volume stepped down from 1 by tenths lands a hair under each tenth in float.
    float stepped = 1.0f;
    // Gives about 0.79999995, which must still light 8 segments. The 0.99 case must stay at 9, so
    // the bar may forgive a rounding error but not a hundredth.
    for (int i = 0; i < 2; ++i) stepped -= 0.1f;
    struct Case {
        float f;
        int segments;
    };
    for (const Case c : {Case{0.25f, 2}, Case{1.0f, 10}, Case{0.0f, 0}, Case{0.09f, 0}, Case{0.1f, 1}, Case{0.99f, 9},
                         Case{stepped, 8}, Case{1.5f, 10}, Case{-0.3f, 0}}) {
        bar.SetFillAmount(c.f);
        EXPECT_EQ(shownCount(), c.segments) << "fill " << c.f;
    }

    // Missing segments are skipped; the others still follow their place.
    DestroyImmediate(segments[3]->gameObject());
    bar.full.emplace_back(); // an unset entry
    // Keeps the test's list free of the destroyed image while the bar's own list keeps its gap.
    // From here segments[3] is the bar's entry 4 and segments[4] its entry 5, so half fill must
    // light the first and leave the second dark.
    segments.erase(segments.begin() + 3);
    bar.SetFillAmount(0.5f);
    EXPECT_TRUE(segments[2]->enabled());
    EXPECT_TRUE(segments[3]->enabled()); // the fifth segment
    EXPECT_FALSE(segments[4]->enabled());
}

TEST_F(SlidersTest, SlidingBarFollowsItsFillWithTheOffsetBelowFull) {
    UiImage& fill = Image("fill", {200, 20});
    GameObject& marker = GameObject::Create("pointer", &canvas);
    auto& slider = fill.gameObject().AddComponent<ProgressSlider>();
    slider.posX = 30;
    slider.pointer = Ref<RectTransform>(RectTransform::Of(marker));
    fill.rectTransform().anchoredPosition = {0, 12};

    struct Case {
        float f;
        float x;
        bool pointer;
    };
    // With a width of 200, x is posX + (f - 1) * 200, plus 5 once f is 0.98 or less: 0.981 gives
    // 26.2 and 0.98 gives 31. The pointer hides from 0.05 downwards, and the closing 0.3 case
    // proves that it comes back.
    for (const Case c : {Case{1.0f, 30, true}, Case{0.981f, 30 + (0.981f - 1) * 200, true},
                         Case{0.98f, 35 + (0.98f - 1) * 200, true}, Case{0.5f, 35 - 100, true},
                         Case{0.06f, 35 - 0.94f * 200, true}, Case{0.05f, 35 - 0.95f * 200, false},
                         Case{0.0f, 35 - 200, false}, Case{0.3f, 35 - 0.7f * 200, true}}) {
        slider.SetFillAmount(c.f);
        engine.Step(1 / 60.f);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.f);
        EXPECT_NEAR(fill.rectTransform().anchoredPosition.x, c.x, 1e-3f) << "fill " << c.f;
        EXPECT_FLOAT_EQ(fill.rectTransform().anchoredPosition.y, 12);
        EXPECT_EQ(marker.activeSelf(), c.pointer) << "fill " << c.f;
    }
}

// A cut fill inside a 204 × 34 trough, inset by 2: its rectangle stays whole at every amount and
// its sliced picture is cut at the amount, so a little progress is never wider than it is.
TEST_F(SlidersTest, CutBarKeepsItsRectangleAndCutsItsPictureAtTheAmount) {
    GameObject& trough = GameObject::Create("trough", &canvas);
    RectTransform::Of(trough).sizeDelta = {204, 34};
    GameObject& fillObject = GameObject::Create("fill", &trough);
    auto& fill = fillObject.AddComponent<UiImage>();
    fill.type = UiImage::Type::Sliced;
    fill.rectTransform().Stretch({2, 2}, {2, 2});
    auto& slider = fillObject.AddComponent<ProgressSlider>();
    slider.cut = true;
    // Taken before any amount is set: 204 - 4 by 34 - 4, so 200 by 30. At 0.005 a bar that resized
    // its rectangle would be 1 wide, which the comparison would catch.
    const Rect whole = fill.rectTransform().rect();

    for (const float f : {1.0f, 0.5f, 0.005f, 0.0f, 0.73f}) {
        slider.SetFillAmount(f);
        engine.Step(1 / 60.f);
        EXPECT_TRUE(fill.slicedFill);
        EXPECT_FLOAT_EQ(fill.fillAmount, f);
        EXPECT_EQ(fill.rectTransform().rect(), whole) << "fill " << f;
    }
}

TEST_F(SlidersTest, SlidingBarWithoutImageDoesNothing) {
    GameObject& o = GameObject::Create("bare", &canvas);
    auto& rect = RectTransform::Of(o);
    rect.anchoredPosition = {7, 7};
    auto& slider = o.AddComponent<ProgressSlider>();
    slider.SetFillAmount(0.3f);
    engine.Step(1 / 60.f);
    // Shows that the fill and the frame above really ran without an image, so the unchanged
    // position is not owed to a picture found elsewhere.
    EXPECT_EQ(slider.progressImage(), nullptr);
    EXPECT_EQ(rect.anchoredPosition, (Vector2{7, 7}));
}

TEST_F(SlidersTest, PlainBarReadsAndWritesItsImage) {
    auto& slider = GameObject::Create("loader", &canvas).AddComponent<SimpleSlider>();
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.SetValue(0.7f); // ignored without an image
    EXPECT_FLOAT_EQ(slider.value(), 0);

    UiImage& fill = Image("fill");
    slider.fillImage = Ref<UiImage>(fill);
    slider.SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    // The slider still holds its reference to the destroyed image; reading it must fall back to 0,
    // as it did before an image was set.
    DestroyImmediate(fill.gameObject());
    EXPECT_FLOAT_EQ(slider.value(), 0);
}

} // namespace
} // namespace Vexo
