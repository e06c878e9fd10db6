/*
 * Checks how a set of five slot lines keeps its selected count, its renderers and its buttons in
 * step. Each fixture test first calls BuildFiveLines, which fills in the machine options and
 * installs a build hook that supplies a recording renderer template and, if wanted, one button per
 * line. The test then changes the selection through the controls, the line set or a simulated tap,
 * and compares the count, the recorded renderer calls and the button sprites. A last test needs no
 * machine, only an engine, and covers the sorting order counter.
 */
#include "wins/LinesController.h"

#include <gtest/gtest.h>

#include "input/TouchPadEventArgs.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "wins/LineButtonBehavior.h"
#include "wins/SlotLineRenderer.h"
#include "wins/WinMachine.h"

namespace Vexo::Testing {
namespace {

// Notes what the line asks of its renderer.
class RecordingRenderer final : public SlotLineRenderer {
public:
    std::vector<std::string> calls;
    void LineBurn(bool burn, float burnDelay, std::function<void()>) override {
        // The delay is kept in whole tenths, so switching on with 0.5 reads "burn 1 5" and
        // switching off with 0 reads "burn 0 0". The completion callback is dropped and never
        // runs.
        calls.push_back("burn " + std::to_string(burn) + " " + std::to_string(static_cast<int>(burnDelay * 10)));
    }
    void LineFlashing(bool flashing) override { calls.push_back("flash " + std::to_string(flashing)); }
    void SetLineVisible(bool visible) override { calls.push_back("visible " + std::to_string(visible)); }
};

class LinesControllerTest : public WinMachineTest {
protected:
    void BuildFiveLines(bool selectAll = true, bool buttons = true) {
        MachineOptions o;
        o.payTable = {PayLine({0, 0, 0}, 10, 0)};
        o.lines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}};
        o.selectAllLines = selectAll;
        // The line set reads its templates and buttons at start: set them before the first frame.
        onBuild = [this, buttons] {
            lines->settings.burnDelay = 0.5f;
            lines->slotLineRendererTemplate = Prefab{"renderer", [](GameObject& r) { r.AddComponent<RecordingRenderer>(); }};
            // Leaving here keeps the renderer template set above, so only the buttons are absent.
            if (!buttons) return;
            for (GameObject* line : lines->gameObject().children()) {
                GameObject& b = GameObject::Create("Button", line);
                b.AddComponent<SpriteRenderer>();
                LineButtonBehavior& button = b.AddComponent<LineButtonBehavior>();
                button.normalSprite = normal;
                button.pressedSprite = pressed;
            }
        };
        Build(o);
    }

    // The cast is unchecked: it holds because the template set in BuildFiveLines adds a
    // RecordingRenderer. The line must already have its renderer.
    RecordingRenderer& Renderer(int number) { return *static_cast<RecordingRenderer*>(Line(number).sLR()); }
    void Tap(int number) { Line(number).LineButton()->PointerDown(TouchPadEventArgs{}); }

    SpritePtr normal = Sprite::FromImage(Image(4, 4, Color::White()), "normal", 4);
    SpritePtr pressed = Sprite::FromImage(Image(4, 4, Color::Black()), "pressed", 4);
};

TEST_F(LinesControllerTest, StartSelectsEveryLineWithTheBurnAndShowsPressedButtons) {
    BuildFiveLines();
    EXPECT_EQ(controls->SelectedLinesCount(), 5);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_TRUE(Line(n).IsSelected());
        // Comparing the whole list also proves that start made no second burn call and no flash or
        // visibility call.
        EXPECT_EQ(Renderer(n).calls, std::vector<std::string>{"burn 1 5"});
        EXPECT_EQ(Line(n).LineButton()->spriteRenderer()->sprite, pressed);
        EXPECT_EQ(Renderer(n).lineBehavior.Get(), &Line(n));
        EXPECT_EQ(Renderer(n).rayCasters, Line(n).rayCasters);
    }
}

TEST_F(LinesControllerTest, SelectFirstLineOnlyWhenNotSelectingAll) {
    BuildFiveLines(false);
    EXPECT_EQ(controls->SelectedLinesCount(), 1);
    EXPECT_TRUE(Line(1).IsSelected());
    EXPECT_FALSE(Line(2).IsSelected());
    EXPECT_NE(Line(2).LineButton()->spriteRenderer()->sprite, pressed); // never refreshed: as the scene left it
}

TEST_F(LinesControllerTest, ChangingTheCountTouchesOnlyLinesThatChange) {
    BuildFiveLines();
    // Drops the "burn 1 5" left from start, so that whatever is recorded next comes from the count
    // change.
    for (int n = 1; n <= 5; ++n) Renderer(n).calls.clear();
    lines->ChangeSelectedLinesHandler(3, false);
    EXPECT_TRUE(Renderer(1).calls.empty());
    EXPECT_TRUE(Renderer(3).calls.empty());
    EXPECT_EQ(Renderer(4).calls, std::vector<std::string>{"burn 0 0"});
    EXPECT_FALSE(Line(4).IsSelected());
    EXPECT_EQ(Line(4).LineButton()->spriteRenderer()->sprite, normal);

    lines->ChangeSelectedLinesHandler(99, true); // more than there are: all
    // The list still holds the earlier "burn 0 0", hence only the last entry is compared.
    EXPECT_EQ(Renderer(4).calls.back(), "burn 1 5");
    EXPECT_TRUE(Line(5).IsSelected());
}

TEST_F(LinesControllerTest, TappingLineButtons) {
    BuildFiveLines();
    controls->SetSelectedLinesCount(3, false);
    Tap(3); // selected: drops it
    EXPECT_EQ(controls->SelectedLinesCount(), 2);
    Tap(5); // unselected: lines 1 ... 5
    EXPECT_EQ(controls->SelectedLinesCount(), 5);
    controls->SetSelectedLinesCount(1, false);
    Tap(1); // the only selected line stays
    EXPECT_EQ(controls->SelectedLinesCount(), 1);
    EXPECT_TRUE(Line(1).IsSelected());

    lines->SetControlActivity(false);
    Tap(4);
    EXPECT_EQ(controls->SelectedLinesCount(), 1);
    lines->SetControlActivity(true);
    Tap(4);
    EXPECT_EQ(controls->SelectedLinesCount(), 4);
}

TEST_F(LinesControllerTest, LinesWithoutButtonsOrRenderersAreFine) {
    BuildFiveLines(true, false);
    EXPECT_EQ(Line(1).LineButton(), nullptr);
    // Called directly because Tap would dereference the null button.
    lines->LineButton_Click(&Line(1)); // no button: nothing
    lines->LineButton_Click(nullptr);
    EXPECT_EQ(controls->SelectedLinesCount(), 5);
}

TEST(SlotLineRendererTest, SortingOrderCounterWrapsAboveNine) {
    Engine engine;
    EXPECT_EQ(SlotLineRenderer::AddSortingOrder(), 0); // every engine counts from the start
    std::vector<int> got;
    for (int i = 0; i < 13; ++i) got.push_back(SlotLineRenderer::GetNextAddSortingOrder());
    // The counter steps before it returns, so the first call gives 1. Ten is still handed out, and
    // the eleventh call starts again at 0.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2}));
}

} // namespace
} // namespace Vexo::Testing
