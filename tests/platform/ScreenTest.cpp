/*
 * Checks how the design screen follows the window's shape, and how touches and graphics follow the
 * design screen. FitScreen picks a design size from a window size and reports a change through
 * changed, and the corner button moves with it. One test turns the window by hand without
 * graphics. Another attaches headless graphics, so that an engine step refits the screen to the
 * surface drawn on.
 */
#include <gtest/gtest.h>

#include <string>
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Screen, TheWindowsShapeChoosesTheDesignScreen) {
    struct Case {
        const char* what;
        Vector2 window, design;
    };
    // 1080x2400 divided by 1.5 is 720x1600. For 1536x2048 a width of 720 would leave a height of
    // just 960, so the height is held at 1280 and the width grows to 960. 600x2000 would need a
    // height of 2400 at width 720, and stops at 1600.
    const Case cases[] = {
        {"a 16:9 window", {1280, 720}, {1280, 720}},
        {"a full-HD window", {1920, 1080}, {1280, 720}},
        {"a phone held upright", {720, 1280}, {720, 1280}},
        {"a 20:9 phone upright: longer, no bars", {1080, 2400}, {720, 1600}},
        {"a 20:9 phone sideways: wider, no bars", {2400, 1080}, {1600, 720}},
        {"a tablet upright: wider, no bars", {1536, 2048}, {960, 1280}},
        {"a 4:3 window sideways: bars above and below", {640, 480}, {1280, 720}},
        {"taller than 20:9: bars above and below", {600, 2000}, {720, 1600}},
        {"a square window reads as sideways", {800, 800}, {1280, 720}},
        {"no window yet", {0, 0}, {1280, 720}},
    };
    for (const Case& c : cases) EXPECT_EQ(Screen::DesignFor(c.window), c.design) << c.what;
}

// A button pinned to the screen's bottom-right corner, the way the spin button sits on a phone.
// The window is turned by hand: no graphics refits it each frame.
class ScreenTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.FitScreen({1080, 1920});
        Canvas& canvas = UiFactory::CreateCanvas("UI");
        // Measured from the corner, the offset gives (720 - 60, 1280 - 60) = (660, 1220) upright
        // and (1220, 660) sideways, the points tapped below; pointer y counts downwards.
        UiFactory::CreateButton(canvas.gameObject(), UiRect::At({1, 0}, {-60, 60}, {100, 100}), "GO", [this] { ++clicks; });
        // Added after the first fit, so changes counts later turns alone.
        engine.screen().changed.Add([this] { ++changes; });
    }
    void Tap(Vector2 at) {
        for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
            engine.input().QueuePointer({1, phase, at});
            engine.Step(kDt);
        }
    }

    Engine engine;
    int clicks = 0, changes = 0;
};

TEST_F(ScreenTapTest, TouchesFindTheCornerButtonUprightAndAfterTurningSideways) {
    EXPECT_EQ(Screen::size(), Screen::kPortrait);
    EXPECT_TRUE(Screen::portrait());
    Tap({1260, 700}); // where the button would be sideways: off the upright screen
    EXPECT_EQ(clicks, 0);
    Tap({660, 1220});
    EXPECT_EQ(clicks, 1) << "upright, the corner is at the bottom of the tall screen";

    engine.FitScreen({1920, 1080});
    EXPECT_EQ(changes, 1);
    Tap({660, 1220});
    EXPECT_EQ(clicks, 1);
    Tap({1220, 660});
    EXPECT_EQ(clicks, 2) << "sideways, the corner moved with the screen";

    engine.FitScreen({1280, 720}); // the same shape again: nothing to lay out
    EXPECT_EQ(changes, 1);
}

TEST(Screen, EachFrameFitsTheScreenAndTheGraphicsToWhatIsDrawnOn) {
    Engine engine;
    int changes = 0;
    engine.screen().changed.Add([&] { ++changes; });
    engine.SetGraphics(SdlGraphics::CreateHeadless(720, 1280));
    ASSERT_NE(engine.graphics(), nullptr);
    EXPECT_EQ(Screen::size(), Screen::kPortrait);
    EXPECT_EQ(engine.graphics()->LogicalSize(), Screen::kPortrait);
    // Turned by hand, the next frame finds the upright picture again.
    engine.FitScreen({1280, 720});
    EXPECT_EQ(engine.graphics()->LogicalSize(), Screen::kLandscape);
    engine.Step(kDt);
    EXPECT_EQ(Screen::size(), Screen::kPortrait);
    // One change when the graphics is attached, one for the turn by hand, and one when the step
    // finds 720x1280 again.
    EXPECT_EQ(changes, 3);
    engine.graphics()->BeginFrame(Color::White());
    const Image frame = engine.graphics()->ReadPixels();
    EXPECT_EQ(frame.width, 720);
    EXPECT_EQ(frame.height, 1280);
}

TEST(Screen, TheGraphicsRefusesASizeItCannotDraw) {
    auto graphics = SdlGraphics::CreateHeadless(720, 1280);
    ASSERT_NE(graphics, nullptr);
    std::string logged;
    Log::Sink previous = Log::SetSink([&](LogLevel, const std::string& line) { logged += line; });
    graphics->SetLogicalSize({0, 1280});
    graphics->SetLogicalSize({5000, 1280});
    // The test's sink refers to the local string logged, so the former sink goes back before that
    // string is gone.
    Log::SetSink(previous);
    // Neither the zero width nor the width of 5000 is taken; the size from before stays, although
    // the surface itself is upright.
    EXPECT_EQ(graphics->LogicalSize(), Vector2(1280, 720));
    EXPECT_NE(logged.find("refused"), std::string::npos);
}

} // namespace
} // namespace Vexo
