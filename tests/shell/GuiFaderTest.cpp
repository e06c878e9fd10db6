/*
 * Opens popup windows from a template built here, advances simulated time, and measures the
 * panel's screen rectangle, the alphas and the visibility along the way. The fixture stores the
 * current window and measures through that pointer, so a window must be open or freshly created
 * first. Sample times follow the animation length: half of it for a state in between, slightly
 * more than the rest for the end state. The placement table needs no window, as it calls a static
 * function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shell/GuiFader_v2.h"
#include "shell/PopUpsController.h"
#include "shell/PopupTestWorld.h"

namespace Vexo {
namespace {

using Testing::PopupTestWorld;

constexpr Vector2 kPanelSize{400, 200};

// A window whose animator uses the given options; the panel starts centred on the screen.
Prefab Window(WindowOpions options, Vector2 panelSize = kPanelSize) {
    // The options and size are captured by value because the lambda runs after this function has
    // returned.
    return Prefab{"Window", [options, panelSize](GameObject& root) {
                      UiRect::Fill().ApplyTo(RectTransform::Of(root));
                      UiImage& bg = UiFactory::CreateBlocker(root, Color(0, 0, 0, 0.5f));
                      UiImage& panel = UiFactory::CreatePanel(root, "Panel", UiRect::Centered(panelSize), Color::White());
                      UiText& label = UiFactory::CreateText(panel.gameObject(), "Label", UiRect::Fill(), "Hi");
                      // With 0.8 here and 0.5 on the backdrop, the fade test can tell scaling from
                      // each start value apart from writing one alpha to everything.
                      label.color.a = 0.8f;
                      root.AddComponent<PopUpsController>();
                      GuiFader_v2& fader = root.AddComponent<GuiFader_v2>();
                      fader.winOptions = options;
                      fader.backGround = Ref<RectTransform>(bg.rectTransform());
                      fader.guiPanel = Ref<RectTransform>(panel.rectTransform());
                  }};
}

class GuiFaderTest : public PopupTestWorld {
protected:
    GuiFader_v2& Show(const WindowOpions& options) {
        window = gui->ShowPopUp(Window(options));
        return *window->Fader();
    }
    Rect PanelRect() { return window->Fader()->guiPanel->screenRect(); }

    PopUpsController* window = nullptr;
};

// Screen y grows downwards. An Out centre lies half a panel beyond the edge and an In centre half
// a panel inside it: 0 - 200 = -200 and 0 + 200 = 200 on the left, 720 + 100 = 820 and 720 - 100 =
// 620 at the bottom.
TEST(GuiFaderPlacement, EveryPositionPutsThePanelWhereItsNameSays) {
    const Rect area{0, 0, 1280, 720};
    const Vector2 size{400, 200}, custom{100, 50}, current{7, 9};
    const struct {
        Position place;
        Vector2 centre;
    } cases[] = {
        {Position::LeftMiddleOut, {-200, 360}},  {Position::RightMiddleOut, {1480, 360}},
        {Position::MiddleBottomOut, {640, 820}}, {Position::MiddleTopOut, {640, -100}},
        {Position::LeftMiddleIn, {200, 360}},    {Position::RightMiddleIn, {1080, 360}},
        {Position::MiddleBottomIn, {640, 620}},  {Position::MiddleTopIn, {640, 100}},
        {Position::CustomPosition, custom},      {Position::AsIs, current},
        {Position::Center, {640, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.place));
        EXPECT_EQ(GuiFader_v2::PlaceCentre(c.place, area, size, custom, current), c.centre);
    }
}

TEST_F(GuiFaderTest, CreationPlacesThePanelOutsideTheLeftEdgeOrInTheCentre) {
    WindowOpions options;
    options.instantiatePosition = Position::LeftMiddleOut;
    window = gui->CreateWindow(Window(options), nullptr);
    // No time is stepped, so creation alone must have placed the panel. A centre at -200 with a
    // half width of 200 puts the right edge at 0, hence the small tolerance.
    EXPECT_LE(PanelRect().xMax(), 0.01f);
    EXPECT_NEAR(PanelRect().Center().y, 360, 0.01f);

    options.instantiatePosition = Position::Center;
    window = gui->CreateWindow(Window(options), nullptr);
    EXPECT_NEAR(PanelRect().Center().x, 640, 0.01f);
    EXPECT_NEAR(PanelRect().Center().y, 360, 0.01f);

    options.instantiatePosition = Position::CustomPosition;
    window = gui->CreateWindow(Window(options), nullptr, Vector2{300, 200});
    EXPECT_NEAR(PanelRect().Center().x, 300, 0.01f);
    EXPECT_NEAR(PanelRect().Center().y, 200, 0.01f);
}

TEST_F(GuiFaderTest, MoveSlidesThePanelInFromOutsideAndOutAgain) {
    WindowOpions options(MoveAnim{Position::Center, 0.4f}, MoveAnim{Position::RightMiddleOut, 0.2f});
    options.instantiatePosition = Position::LeftMiddleOut;
    Show(options);
    EXPECT_LE(PanelRect().xMax(), 0.01f);
    // Half of the 0.4 s move. Only the range between start and target is checked, so no particular
    // easing curve is demanded.
    StepSeconds(0.2f);
    const float midway = PanelRect().Center().x;
    EXPECT_GT(midway, -200);
    EXPECT_LT(midway, 640);
    StepSeconds(0.25f);
    EXPECT_NEAR(PanelRect().Center().x, 640, 0.01f);
    EXPECT_TRUE(window->IsVisible());

    Ref<GameObject> panel(window->Fader()->guiPanel->gameObject());
    window->CloseWindow();
    StepSeconds(0.1f);
    EXPECT_GT(PanelRect().Center().x, 640);
    EXPECT_TRUE(panel->activeSelf());
}

// CenterX and CenterY name the axis that keeps its full size: CenterX opens vertically around y =
// 360. The edge types pin one side, so with the full rectangle at x 440 to 840 and y 260 to 460,
// Bottom keeps yMax at 460 while the height grows.
TEST_F(GuiFaderTest, ScaleKeepsTheChosenCentreOrEdgeInPlace) {
    const Rect full{640 - 200, 360 - 100, 400, 200};
    const struct {
        ScaleType type;
        bool growsX, growsY;
        float fixed; // the coordinate that must not move
        float (*read)(const Rect&);
    } cases[] = {
        {ScaleType::CenterXY, true, true, 640, [](const Rect& r) { return r.Center().x; }},
        {ScaleType::CenterX, false, true, 360, [](const Rect& r) { return r.Center().y; }},
        {ScaleType::CenterY, true, false, 640, [](const Rect& r) { return r.Center().x; }},
        {ScaleType::Top, false, true, full.y, [](const Rect& r) { return r.y; }},
        {ScaleType::Bottom, false, true, full.yMax(), [](const Rect& r) { return r.yMax(); }},
        {ScaleType::Left, true, false, full.x, [](const Rect& r) { return r.x; }},
        {ScaleType::Right, true, false, full.xMax(), [](const Rect& r) { return r.xMax(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Show(WindowOpions(ScaleAnim{c.type, 0.4f}, ScaleAnim{c.type, 0.2f}));
        Rect r = PanelRect();
        EXPECT_NEAR(r.width, c.growsX ? 0 : full.width, 0.5f); // starts flat along the growing axis
        EXPECT_NEAR(r.height, c.growsY ? 0 : full.height, 0.5f);
        StepSeconds(0.2f);
        r = PanelRect();
        EXPECT_NEAR(c.read(r), c.fixed, 0.5f);
        if (c.growsX) {
            EXPECT_LT(r.width, full.width - 10);
        }
        if (c.growsY) {
            EXPECT_LT(r.height, full.height - 10);
        }
        StepSeconds(0.25f);
        EXPECT_EQ(PanelRect(), full);
        ASSERT_TRUE(window->IsVisible());

        window->CloseWindow();
        StepSeconds(0.1f);
        EXPECT_NEAR(c.read(PanelRect()), c.fixed, 0.5f);
        // 0.1 + 0.2 s exceeds the 0.2 s closing, so the manager is empty again before the next
        // case opens its window.
        StepSeconds(0.2f);
        EXPECT_TRUE(gui->HasNoPopUp());
    }
}

TEST_F(GuiFaderTest, AlphaFadeScalesEveryAlphaFromItsOwnStart) {
    GuiFader_v2& fader = Show(WindowOpions(FadeAnim{0.4f}, FadeAnim{0.4f}));
    UiText* label = window->GetComponentInChildren<UiText>();
    UiImage* bg = fader.backGround->GetComponent<UiImage>();
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    StepSeconds(0.2f);
    // Half of the fade gives 0.8 * 0.5 = 0.4 here and 0.5 * 0.5 = 0.25 for the backdrop.
    EXPECT_NEAR(label->color.a, 0.4f, 0.05f);
    EXPECT_NEAR(bg->color.a, 0.25f, 0.05f);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(label->color.a, 0.8f);
    EXPECT_FLOAT_EQ(bg->color.a, 0.5f);

    Ref<GameObject> bgObject(bg->gameObject());
    // Calling the fader directly, not CloseWindow, leaves the window in existence, so its alphas
    // can be read afterwards and restored by SetInitState.
    fader.FadeOut(0, nullptr);
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    EXPECT_FALSE(bgObject->activeSelf()); // the roots are switched off at the end
    fader.SetInitState();
    EXPECT_FLOAT_EQ(label->color.a, 0.8f);
    EXPECT_TRUE(bgObject->activeSelf());
}

// A window drawn for the sideways screen is shown whole on an upright phone, and at its own size
// again once the phone is turned back; one that fits is never scaled.
TEST_F(GuiFaderTest, AWindowWiderThanTheScreenIsShownWholeAndSmaller) {
    engine.FitScreen({1080, 1920});
    WindowOpions options(ScaleAnim{ScaleType::CenterXY, 0.2f}, ScaleAnim{ScaleType::CenterXY, 0.2f});
    window = gui->ShowPopUp(Window(options, {1200, 690}));
    StepSeconds(0.5f);
    const float margin = GuiFader_v2::kScreenMargin;
    // The upright screen is 720 units wide, so the 1200 wide panel shrinks by (720 - 2 * margin) /
    // 1200, and the same factor applies to the height.
    EXPECT_NEAR(PanelRect().width, 720 - 2 * margin, 0.5f);
    EXPECT_NEAR(PanelRect().height, 690 * (720 - 2 * margin) / 1200, 0.5f) << "it keeps its shape";
    EXPECT_NEAR(PanelRect().Center().x, 360, 0.5f);
    EXPECT_NEAR(PanelRect().Center().y, 640, 0.5f);

    engine.FitScreen({1920, 1080});
    // One frame is enough for the new screen size to take effect on a window that is already open.
    Step();
    EXPECT_NEAR(PanelRect().width, 1200, 0.5f);
    EXPECT_NEAR(PanelRect().Center().x, 640, 0.5f);
    window->CloseWindow();
    StepSeconds(0.5f);

    engine.FitScreen({1080, 1920});
    window = gui->ShowPopUp(Window(options));
    StepSeconds(0.5f);
    EXPECT_NEAR(PanelRect().width, kPanelSize.x, 0.5f);
}

TEST_F(GuiFaderTest, DestroyingAWindowMidAnimationDropsItsCompletion) {
    GuiFader_v2& fader = Show(WindowOpions(FadeAnim{0.4f}, FadeAnim{0.4f}));
    int completed = 0;
    fader.completeCallback_in.Add([&] { ++completed; });
    StepSeconds(0.1f);
    Destroy(window->gameObject());
    // Runs past the 0.4 s at which the fade would have completed; the callback must stay silent,
    // and the manager must have dropped the window although CloseWindow was never called.
    StepSeconds(0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(gui->HasNoPopUp());
}

} // namespace
} // namespace Vexo
