/*
 * Feeds made-up SDL mouse and finger events to the event pump and checks where they land on the
 * logical screen. Mouse and Finger push events into SDL's queue; PollAll has a pump move them into
 * input, whose Dispatch hands them to the handler that fills seen. Mouse positions are window
 * pixels and finger positions are fractions of the window, so one spot can be given both ways and
 * must come out as the same logical point.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlGraphics.h"

namespace Vexo {
namespace {

// A 640×480 window: the 1280×720 screen is drawn at half size with 60-pixel bars above and
// below, as on a phone held another way or a browser page of any shape.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. The variable has
        // to be set before the window is created, and the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // SetSink returns the sink it replaces, so quiet holds the former sink, which goes back in
        // once the window is open.
        Log::Sink quiet = Log::SetSink([](LogLevel, const std::string&) {}); // software fallback warns
        graphics = SdlGraphics::CreateWindowed("test", 640, 480, false);
        Log::SetSink(quiet);
        ASSERT_NE(graphics, nullptr);
        SDL_PumpEvents();
        // Drops events raised by opening the window, so that PollAll meets just what a test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.AddPointerHandler(0, [this](const PointerEvent& e) {
            seen.push_back(e);
            return true;
        });
    }

    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(graphics->Window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    std::vector<PointerEvent> PollAll() {
        // The pump lives for one call, so nothing it holds reaches the next. seen does carry over,
        // and a test that polls more than once has to clear it.
        SdlEventPump pump(*graphics);
        pump.Poll(input);
        input.Dispatch();
        return seen;
    }

    std::unique_ptr<SdlGraphics> graphics;
    Input input;
    std::vector<PointerEvent> seen;
};

TEST_F(SdlEventPumpTest, MouseAndFingersLandOnTheLogicalScreenWhateverTheWindowSize) {
    struct Case {
        const char* what;
        Vector2 window; // window pixel
        Vector2 logical;
    };
    // With a scale of 0.5 and a bar of 60, window (160, 150) becomes (160 / 0.5, (150 - 60) / 0.5)
    // = (320, 180).
    const Case cases[] = {
        {"centre", {320, 240}, {640, 360}},
        {"top left of the picture, below the bar", {0, 60}, {0, 0}},
        {"a quarter across, a quarter down", {160, 150}, {320, 180}},
    };
    for (const Case& c : cases) {
        seen.clear();
        Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        Mouse(SDL_MOUSEBUTTONUP, static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        Finger(SDL_FINGERDOWN, 7, c.window.x / 640, c.window.y / 480);
        Finger(SDL_FINGERUP, 7, c.window.x / 640, c.window.y / 480);
        const std::vector<PointerEvent> got = PollAll();
        ASSERT_EQ(got.size(), 4u) << c.what;
        for (const PointerEvent& e : got) {
            EXPECT_NEAR(e.position.x, c.logical.x, 1.0f) << c.what << ", pointer " << e.pointerId;
            EXPECT_NEAR(e.position.y, c.logical.y, 1.0f) << c.what << ", pointer " << e.pointerId;
        }
        EXPECT_EQ(got[0].pointerId, 0) << "the mouse";
        EXPECT_NE(got[2].pointerId, 0) << "a finger";
    }
}

TEST_F(SdlEventPumpTest, AFingerOnTheBarsCountsAsAtTheScreenEdge) {
    // The picture fills rows 60 to 420. Rows 10 and 470 would come out as y = -100 and y = 820 if
    // they were not held to the edges 0 and 720.
    Finger(SDL_FINGERDOWN, 1, 0.5f, 10.0f / 480);
    Finger(SDL_FINGERUP, 1, 0.5f, 470.0f / 480);
    const std::vector<PointerEvent> got = PollAll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].position.y, 0.0f, 0.5f);
    EXPECT_NEAR(got[1].position.y, 720.0f, 0.5f);
}

TEST_F(SdlEventPumpTest, SeveralFingersKeepTheirOwnPointers) {
    Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 1, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 2, 0.75f, 0.5f);
    const std::vector<PointerEvent> got = PollAll();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NE(got[0].pointerId, got[1].pointerId);
    EXPECT_EQ(got[0].pointerId, got[2].pointerId);
    EXPECT_EQ(got[1].pointerId, got[3].pointerId);
    EXPECT_NEAR(got[1].position.x, 960.0f, 1.0f);
}

// A phone held upright, then turned: the screen turns with it and touches follow.
TEST_F(SdlEventPumpTest, TouchesFollowTheScreenWhenThePhoneTurns) {
    graphics.reset();
    Log::Sink quiet = Log::SetSink([](LogLevel, const std::string&) {});
    graphics = SdlGraphics::CreateWindowed("test", 360, 640, false);
    Log::SetSink(quiet);
    ASSERT_NE(graphics, nullptr);
    graphics->SetLogicalSize(Screen::DesignFor(graphics->OutputSize()));
    ASSERT_EQ(graphics->LogicalSize(), Screen::kPortrait);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The upright window is also drawn at half size, now without bars: (180, 600) becomes (360,
    // 1200), and the finger at 0.9 * 360 = 324 becomes x = 648.
    Mouse(SDL_MOUSEBUTTONDOWN, 180, 600);
    Finger(SDL_FINGERDOWN, 3, 0.9f, 0.95f);
    std::vector<PointerEvent> got = PollAll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].position.x, 360.0f, 1.0f);
    EXPECT_NEAR(got[0].position.y, 1200.0f, 1.0f);
    EXPECT_NEAR(got[1].position.x, 648.0f, 1.0f);
    EXPECT_NEAR(got[1].position.y, 1216.0f, 1.0f);

    SDL_SetWindowSize(graphics->Window(), 640, 360);
    // Lets SDL work through the resize before OutputSize is asked for. Events left over from it
    // are flushed below, so that two pointer events are all that arrive.
    SDL_PumpEvents();
    graphics->SetLogicalSize(Screen::DesignFor(graphics->OutputSize()));
    ASSERT_EQ(graphics->LogicalSize(), Screen::kLandscape);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    seen.clear();
    Mouse(SDL_MOUSEBUTTONUP, 600, 180);
    Finger(SDL_FINGERUP, 3, 0.9f, 0.95f);
    got = PollAll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].position.x, 1200.0f, 1.0f);
    EXPECT_NEAR(got[0].position.y, 360.0f, 1.0f);
    EXPECT_NEAR(got[1].position.x, 1152.0f, 1.0f);
    EXPECT_NEAR(got[1].position.y, 684.0f, 1.0f);
}

} // namespace
} // namespace Vexo
