/*
 * Checks how anchors, pivot, position and size turn into screen rectangles, and how the layout and
 * the Transform stay in step. Anchors and offsets have y up, while screen rectangles have y down
 * with the origin at the top left, so each expected value includes that flip. Tests write the
 * public fields directly and then query; the query has to bring the layout up to date, since no
 * frame is stepped. Most children hang from the fixture's panel, whose centre is at screen (740,
 * 310).
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {
namespace {

// Compares with a tolerance of 0.01 px; the text names the case in a failure message.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// A canvas with one 400×300 panel centred on the screen and moved by (100, 50) (y up): on screen
// it covers x 540..940, y 160..460.
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &UiFactory::CreateCanvas("UI");
        panel = &UiFactory::CreateRect(canvas->gameObject(), "Panel", UiRect::Centered({400, 300}, {100, 50}));
    }

    RectTransform& Child(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                         Vector2 pivot, GameObject* parent = nullptr) {
        // Without a parent the child goes under the panel. It is created with a default rectangle
        // and every layout field is then overwritten, so a test states the complete layout itself.
        RectTransform& rt = UiFactory::CreateRect(parent ? *parent : panel->gameObject(), name, {});
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        rt.pivot = pivot;
        return rt;
    }

    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(RectTransformTest, CanvasCoversTheLogicalScreen) {
    ExpectRect(RectTransform::Of(canvas->gameObject()).screenRect(), {0, 0, 1280, 720}, "canvas");
    // The screen centre (640, 360) moved by (100, 50) with y up is (740, 310); half of 400 × 300
    // off that gives (540, 160).
    ExpectRect(panel->screenRect(), {540, 160, 400, 300}, "panel");
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceChildrenInTheirParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, position, size, pivot;
        Rect screen;
    };
    // The size is the anchored span of the parent plus sizeDelta, and the pivot is placed in that
    // span plus position. For "stretch with margins": 400 - 40 = 360 wide and 300 - 60 = 240 high,
    // with the centre at (740 - 10, 310 + 10) = (730, 320), so the top left is (550, 200). For
    // "pivot at its own corner", the bottom-left corner sits on (740, 310), so the box rises to y
    // 260.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {690, 285, 100, 50}},
        {"stretch full", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 160, 400, 300}},
        // left 10, bottom 20, right 30, top 40 inside the panel
        {"stretch with margins", {0, 0}, {1, 1}, {-10, -10}, {-40, -60}, {0.5f, 0.5f}, {550, 200, 360, 240}},
        {"top-right corner", {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {1, 1}, {850, 170, 80, 40}},
        {"bottom-left corner", {0, 0}, {0, 0}, {5, 5}, {50, 50}, {0, 0}, {545, 405, 50, 50}},
        {"top strip", {0, 1}, {1, 1}, {0, 0}, {-20, 60}, {0.5f, 1}, {550, 160, 380, 60}},
        {"pivot at its own corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {740, 260, 100, 50}},
        {"stretch right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {740, 160, 200, 300}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Child(c.name, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        ExpectRect(rt.screenRect(), c.screen, c.name);
        EXPECT_NEAR(rt.rect().width, c.screen.width, 0.01f) << c.name;
        // rect() is local with its origin at the pivot: a width of 100 and pivot 0.5 start at -50.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.screen.width, 0.01f) << c.name;
    }
}

TEST_F(RectTransformTest, NestedElementsFollowTheirParents) {
    RectTransform& corner = Child("corner", {1, 1}, {1, 1}, {-10, -10}, {80, 40}, {1, 1});
    // Stretches over the corner box with 8 px less in each direction, so 4 px stay free on every
    // side: 850 + 4 and 170 + 4.
    RectTransform& inner = Child("inner", {0, 0}, {1, 1}, {0, 0}, {-8, -8}, {0.5f, 0.5f}, &corner.gameObject());
    ExpectRect(inner.screenRect(), {854, 174, 72, 32}, "inner");

    // Moving and resizing the parent moves the whole branch on the next query.
    panel->anchoredPosition = {0, 0};
    // The panel now covers x 540..740, y 310..410. The corner keeps 80 × 40, since both its
    // anchors are one point, and only follows the panel's top-right corner.
    panel->sizeDelta = {200, 100};
    ExpectRect(corner.screenRect(), {650, 320, 80, 40}, "corner after the move");
    ExpectRect(inner.screenRect(), {654, 324, 72, 32}, "inner after the move");
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    RectTransform& rt = Child("box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f});
    rt.transform().SetLocalScale({2, 2, 1});
    // The centre stays at (740, 310) while the sides double, so the box begins at 740 - 100 and
    // 310 - 50.
    ExpectRect(rt.screenRect(), {640, 260, 200, 100}, "scaled");
    EXPECT_NEAR(rt.rect().width, 100, 0.01f) << "the rect itself keeps its size";

    rt.transform().SetLocalScale({1, 1, 1});
    rt.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt.screenRect(), {715, 260, 50, 100}, "rotated");
    Vector2 corners[4];
    // Corner 0 is the bottom left, at (-50, -25) from the pivot with y up. The quarter turn takes
    // it to (25, -50), which on screen is (740 + 25, 310 + 50).
    rt.GetScreenCorners(corners);
    // A quarter turn anticlockwise brings the bottom-left corner to the bottom-right.
    EXPECT_NEAR(corners[0].x, 765, 0.01f);
    EXPECT_NEAR(corners[0].y, 360, 0.01f);

    // A parent scaled to zero (a popup's scale-in start) makes its children unhittable, not wrong.
    panel->transform().SetLocalScale({0, 0, 1});
    // The probe is the panel's centre, the very point everything collapses onto, and it still must
    // not count as a hit.
    EXPECT_FALSE(rt.ContainsScreenPoint({740, 310}));
}

TEST_F(RectTransformTest, TransformPositionMirrorsTheAnchoredPosition) {
    // The pivot lies 50 px right of and above the panel's bottom-left corner (540, 460), so at
    // (590, 410), which is (-150, -100) from the panel's pivot.
    RectTransform& rt = Child("box", {0, 0}, {0, 0}, {50, 50}, {100, 100}, {0.5f, 0.5f});
    ExpectRect(rt.screenRect(), {540, 360, 100, 100}, "start");
    // The pivot relative to the parent's pivot, y up.
    EXPECT_NEAR(rt.transform().localPosition().x, -150, 0.01f);
    EXPECT_NEAR(rt.transform().localPosition().y, -100, 0.01f);

    // A move made through the Transform (a move tween) is a move of the element, folded into
    // anchoredPosition at the next layout.
    rt.transform().SetLocalPosition({-120, -80, 0});
    ExpectRect(rt.screenRect(), {570, 340, 100, 100}, "moved by the transform");
    EXPECT_NEAR(rt.anchoredPosition.x, 80, 0.01f);
    EXPECT_NEAR(rt.anchoredPosition.y, 70, 0.01f);

    // And the other way round.
    rt.anchoredPosition = {50, 50};
    // Called only for its side effect: the query runs the layout, which writes the anchored
    // position back into the Transform.
    rt.screenRect();
    EXPECT_NEAR(rt.transform().localPosition().x, -150, 0.01f);
}

TEST_F(RectTransformTest, PositionSetBeforeTheFirstLayoutPlacesThePivot) {
    // As Instantiate at a position does: the Transform is placed before anything is laid out.
    GameObject& go = GameObject::Create("placed", &panel->gameObject());
    // Set before the RectTransform is first asked for. The first layout must adopt it instead of
    // overwriting it with the default anchored position: 740 + 30 and 310 + 20.
    go.transform().SetLocalPosition({30, -20, 0});
    RectTransform& rt = RectTransform::Of(go);
    rt.sizeDelta = {10, 10};
    EXPECT_NEAR(rt.screenPosition().x, 770, 0.01f);
    EXPECT_NEAR(rt.screenPosition().y, 330, 0.01f);
}

TEST_F(RectTransformTest, ScreenPositionAndSizeHelpers) {
    RectTransform& rt = Child("box", {1, 0}, {1, 0}, {0, 0}, {60, 60}, {1, 0});
    // Places the pivot, not the top-left corner; with the pivot at the bottom right, a 60 px box
    // reaches back to (40, 40).
    rt.SetScreenPosition({100, 100});
    EXPECT_NEAR(rt.screenPosition().x, 100, 0.01f);
    EXPECT_NEAR(rt.screenPosition().y, 100, 0.01f);
    ExpectRect(rt.screenRect(), {40, 40, 60, 60}, "pivot at its bottom-right");

    // Under a rotated, scaled parent too.
    panel->transform().SetLocalEulerAngles({0, 0, 30});
    panel->transform().SetLocalScale({1.5f, 1.5f, 1});
    rt.SetScreenPosition({300, 200});
    EXPECT_NEAR(rt.screenPosition().x, 300, 0.01f);
    EXPECT_NEAR(rt.screenPosition().y, 200, 0.01f);

    RectTransform& strip = Child("strip", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 20}, {0.5f, 0.5f});
    // The anchors already span the panel's 400 px, so a width of 300 needs a sizeDelta of 300 -
    // 400 = -100. The panel's scale plays no part, because sizes are local.
    strip.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(strip.sizeDelta.x, -100, 0.01f);
    EXPECT_NEAR(strip.rect().width, 300, 0.01f);

    // The arguments are left and bottom, then right and top margins. The strip's anchors had no
    // vertical span, so Stretch must also open them to the whole panel to reach 300 - 20 - 40 =
    // 240.
    strip.Stretch({10, 20}, {30, 40});
    EXPECT_NEAR(strip.offsetMin().x, 10, 0.01f);
    EXPECT_NEAR(strip.offsetMax().y, -40, 0.01f);
    EXPECT_NEAR(strip.rect().width, 360, 0.01f);
    EXPECT_NEAR(strip.rect().height, 240, 0.01f);
}

} // namespace
} // namespace Vexo
