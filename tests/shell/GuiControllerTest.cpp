/*
 * Drives the popup manager through whole window lifetimes in simulated time and checks which
 * windows it lists, which callbacks run and when the objects disappear. A window passes through
 * opening, visible, closing and removed; it joins the list when its open animation ends and leaves
 * it when its close animation ends, and `HasNoPopUp` is the gate that follows that list. The tests
 * step time in amounts chosen to land between those moments. Windows that are expected to vanish
 * are held through a `Ref`, which can still be asked whether its object is alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "shell/GuiFader_v2.h"
#include "shell/MessageAnswer.h"
#include "shell/PopUpsController.h"
#include "shell/ShowGuiPopUp.h"
#include "shell/WarningMessController.h"
#include "shell/PopupTestWorld.h"

namespace Vexo {
namespace {

using Testing::PopupTestWorld;

// A plain window: dim background and a 400×200 panel, fading in and out over the given times.
Prefab FadingWindow(float in, float out, const std::string& name = "Window") {
    // The builder runs later, when the window is shown, so the two times are captured by value.
    // The fader is handed both the background and the panel, the two parts it animates; a window
    // lacking them opens at once, as a later test shows. The name lets a test tell two windows
    // apart.
    return Prefab{name, [in, out](GameObject& root) {
                      UiRect::Fill().ApplyTo(RectTransform::Of(root));
                      UiImage& bg = UiFactory::CreateBlocker(root);
                      UiImage& panel = UiFactory::CreatePanel(root, "Panel", UiRect::Centered({400, 200}), Color::White());
                      UiFactory::CreateButton(panel.gameObject(), UiRect::Centered({120, 50}), "OK", nullptr);
                      root.AddComponent<PopUpsController>();
                      GuiFader_v2& fader = root.AddComponent<GuiFader_v2>();
                      fader.winOptions = WindowOpions(FadeAnim{in}, FadeAnim{out});
                      fader.backGround = Ref<RectTransform>(bg.rectTransform());
                      fader.guiPanel = Ref<RectTransform>(panel.rectTransform());
                  }};
}

TEST_F(PopupTestWorld, ManagerIsTheSceneInstanceAndAsksFor35Fps) {
    EXPECT_EQ(SlotGuiController::Instance(), gui);
    EXPECT_EQ(Time::targetFrameRate(), 35);

    // A second manager must give way: after one step its whole object is gone and the first is
    // still the instance.
    GameObject& second = GameObject::Create("Popups2");
    second.AddComponent<SlotGuiController>();
    Step();
    EXPECT_EQ(SlotGuiController::Instance(), gui);
    EXPECT_EQ(engine.FindObject("Popups2"), nullptr);
}

// The steps add up to 0.35 s, 1.35 s, 1.55 s and 1.85 s. The 1.5 s show time therefore runs from
// the call, not from the end of the open animation, as the callback has run by 1.55 s.
TEST_F(PopupTestWorld, TimedMessageOpensCountsAfterItsAnimationAndClosesAfterItsShowTime) {
    int completed = 0;
    WarningMessController* shown = gui->ShowMessage("", "You have no money.", 1.5f, [&] { ++completed; });
    ASSERT_NE(shown, nullptr);
    // The window destroys itself in this test, so a plain pointer would dangle by the last checks.
    Ref<WarningMessController> message(*shown);
    EXPECT_EQ(message->Message(), "You have no money.");
    EXPECT_EQ(message->Caption(), "");
    // No button was given a callback, so all three stay hidden and only the timer can close the
    // box.
    for (const Ref<Button>* b : {&message->yesButton, &message->noButton, &message->cancelButton})
        EXPECT_FALSE((*b)->gameObject().activeSelf());

    // Still opening: the gate stays open.
    StepSeconds(0.15f);
    EXPECT_TRUE(message->open());
    EXPECT_FALSE(message->IsVisible());
    EXPECT_TRUE(gui->HasNoPopUp());

    StepSeconds(0.2f);
    EXPECT_TRUE(message->IsVisible());
    EXPECT_FALSE(gui->HasNoPopUp());
    EXPECT_EQ(gui->GetAllPopUps().size(), 1u);

    StepSeconds(1.0f);
    EXPECT_EQ(completed, 0);
    StepSeconds(0.2f); // past 1.5 s: the callback runs and the window starts closing
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(message.IsAlive());
    EXPECT_TRUE(message->close());
    EXPECT_FALSE(gui->HasNoPopUp()); // counts as open until its close animation ends

    StepSeconds(0.3f);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_FALSE(message.IsAlive());
    EXPECT_EQ(completed, 1);
}

TEST_F(PopupTestWorld, OnlyTheButtonsWithCallbacksShowAndAnswersRunAfterTheCloseAnimation) {
    // One box: which callbacks it is given, which button is pressed and the answer that must
    // result.
    struct Case {
        const char* name;
        bool yes, cancel, no;
        const char* press; // "yes", "cancel" or "no"
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"lone yes", true, false, false, "yes", MessageAnswer::Yes},
        {"yes/no, no pressed", true, false, true, "no", MessageAnswer::No},
        {"all three, cancel pressed", true, true, true, "cancel", MessageAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        // A null callback is what hides a button. `what` is copied into the returned callback,
        // while `ran` is shared by reference and so must outlive the window.
        auto cb = [&ran](bool given, const char* what) -> GuiController::Callback {
            if (!given) return nullptr;
            return [&ran, what] { ran.push_back(what); };
        };
        // The callbacks go in as yes, cancel, no. Swapping the last two would still compile.
        WarningMessController* shown = gui->ShowMessageWithYesNoCloseButton(
            "Buy coins", "Spend 100 coins?", cb(c.yes, "yes"), cb(c.cancel, "cancel"), cb(c.no, "no"));
        ASSERT_NE(shown, nullptr);
        Ref<WarningMessController> message(*shown);
        EXPECT_EQ(message->yesButton->gameObject().activeSelf(), c.yes);
        EXPECT_EQ(message->cancelButton->gameObject().activeSelf(), c.cancel);
        EXPECT_EQ(message->noButton->gameObject().activeSelf(), c.no);

        const std::string press = c.press;
        Button& target = press == "yes" ? *message->yesButton : press == "no" ? *message->noButton : *message->cancelButton;
        // A tap while the window is still coming in does nothing: its controls are off.
        Step(2);
        Tap(target);
        EXPECT_EQ(message->Answer(), MessageAnswer::None);

        StepSeconds(0.4f);
        ASSERT_TRUE(message->IsVisible());
        Tap(target);
        // The answer is fixed at the tap, but its callback waits until the close animation has
        // ended.
        EXPECT_EQ(message->Answer(), c.answer);
        EXPECT_TRUE(ran.empty()); // not before the window has closed
        StepSeconds(0.3f);
        // Comparing the whole list also proves that the other callbacks stayed silent and that
        // this one ran once.
        EXPECT_EQ(ran, std::vector<std::string>{press});
        EXPECT_FALSE(message.IsAlive());
        EXPECT_TRUE(gui->HasNoPopUp());
    }
}

TEST_F(PopupTestWorld, TheDimmingBackgroundKeepsTouchesFromTheGame) {
    int reachedGame = 0;
    // Stands in for the game: it counts each pointer event that gets past the window.
    engine.input().AddPointerHandler(10, [&](const PointerEvent&) {
        ++reachedGame;
        return true;
    });
    // Empty lambdas rather than null, so that both buttons are shown.
    Ref<WarningMessController> message(*gui->ShowMessageWithYesNoButton("Quit", "Leave the machine?", [] {}, [] {}));
    StepSeconds(0.4f);
    ASSERT_TRUE(message->IsVisible());

    Tap({40, 40});   // on the dim area, far from the panel
    Tap({640, 360}); // on the panel between the labels
    EXPECT_EQ(reachedGame, 0);
    EXPECT_TRUE(message->IsVisible()); // a tap beside the box is not an answer

    Tap(*message->noButton);
    StepSeconds(0.3f);
    ASSERT_FALSE(message.IsAlive());
    // The same spot as before, now with the window gone. This shows that the handler does work and
    // that the earlier zero was the background's doing.
    Tap({40, 40});
    EXPECT_EQ(reachedGame, 2); // down and up
}

TEST_F(PopupTestWorld, TwoPopupsListInTheOrderTheirOpenAnimationsEnded) {
    PopUpsController* slow = gui->ShowPopUp(FadingWindow(0.5f, 0.1f, "slow"));
    PopUpsController* quick = gui->ShowPopUp(FadingWindow(0.1f, 0.4f, "quick"));
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(quick, nullptr);
    StepSeconds(0.2f);
    // At 0.2 s only the 0.1 s window has finished opening. At 0.6 s the 0.5 s one has too, and it
    // comes second although it was shown first.
    EXPECT_EQ(gui->PopupsList(), std::vector<PopUpsController*>{quick});
    StepSeconds(0.4f);
    EXPECT_EQ(gui->PopupsList(), (std::vector<PopUpsController*>{quick, slow}));

    // Closing takes this window 0.4 s: after 0.2 s it is still listed, after 0.5 s it is gone and
    // its object destroyed.
    Ref<PopUpsController> quickRef(*quick);
    quick->CloseWindow();
    StepSeconds(0.2f);
    EXPECT_EQ(gui->PopupsList().size(), 2u); // still closing
    StepSeconds(0.3f);
    EXPECT_EQ(gui->PopupsList(), std::vector<PopUpsController*>{slow});
    EXPECT_FALSE(quickRef.IsAlive());
}

TEST_F(PopupTestWorld, OpenAndCloseCallbacksRunAfterTheBookkeeping) {
    std::vector<std::string> log;
    // Each callback records what the manager reports at that very moment. On opening, the window
    // must already be listed; on closing, it must be hidden and off the list, yet still usable
    // through the pointer passed in.
    PopUpsController* window = gui->ShowPopUp(
        FadingWindow(0.1f, 0.1f),
        [&](PopUpsController*) { log.push_back(gui->HasNoPopUp() ? "open, unlisted" : "open, listed"); },
        [&](PopUpsController* w) { log.push_back(w->IsVisible() || !gui->HasNoPopUp() ? "close, listed" : "close"); });
    StepSeconds(0.2f);
    window->CloseWindow();
    window->CloseWindow(); // a second close is ignored
    StepSeconds(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"open, listed", "close"}));
}

TEST_F(PopupTestWorld, AWindowWithoutBackgroundAndPanelOpensAndClosesAtOnce) {
    const Prefab bare{"Bare", [](GameObject& root) {
                          root.AddComponent<PopUpsController>();
                          root.AddComponent<GuiFader_v2>();
                      }};
    int opened = 0, closed = 0;
    PopUpsController* window = gui->ShowPopUp(bare, [&](PopUpsController*) { ++opened; },
                                              [&](PopUpsController*) { ++closed; });
    ASSERT_NE(window, nullptr);
    // No time has passed: with nothing to animate, the open callback runs inside `ShowPopUp`,
    // before the caller has the returned pointer. Closing is just as immediate, so its callback
    // has run when `CloseWindow` returns.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(gui->HasNoPopUp());
    window->CloseWindow();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(gui->HasNoPopUp());
}

TEST_F(PopupTestWorld, MissingTemplatesShowNothing) {
    std::vector<std::string> warnings;
    // Collects warnings for the duration of the calls. The sink refers to the local list, so the
    // previous one must be put back before the test ends.
    Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    EXPECT_EQ(gui->ShowPopUp(Prefab{}), nullptr);
    // Builds an object but gives it no popup controller, so there is nothing for the manager to
    // show.
    const Prefab noWindow{"NoWindow", [](GameObject& root) { RectTransform::Of(root); }};
    EXPECT_EQ(gui->ShowPopUp(noWindow), nullptr);
    // A plain window is not a message box.
    EXPECT_EQ(gui->ShowMessage(FadingWindow(0.1f, 0.1f, "NotAMessage"), "", "hi", 1, nullptr), nullptr);
    gui->defaultMessageTemplate = Prefab{};
    EXPECT_EQ(gui->ShowMessageWithCloseButton("", "hi", [] {}), nullptr);
    // Restored ahead of the first ASSERT, which could leave the test early with the sink still
    // pointing at a dead list.
    Log::SetSink(previous);
    // Four calls failed but only three warned: the empty prefab is turned down silently, so the
    // first warning belongs to 'NoWindow'.
    ASSERT_EQ(warnings.size(), 3u); // each names what is missing
    EXPECT_NE(warnings[0].find("'NoWindow'"), std::string::npos);
    EXPECT_NE(warnings[1].find("'NotAMessage'"), std::string::npos);
    EXPECT_NE(warnings[2].find("defaultMessageTemplate"), std::string::npos);
    // The rejected windows had already been built; after a step no trace of them may remain,
    // neither in the scene nor under the manager.
    Step();
    EXPECT_EQ(engine.FindObject("NoWindow"), nullptr);
    EXPECT_EQ(engine.FindObject("NotAMessage"), nullptr);
    EXPECT_TRUE(gui->gameObject().children().empty());
}

// Closing during the open animation must neither hold the gate shut forever nor leave the window behind.
TEST_F(PopupTestWorld, AWindowClosedWhileOpeningNeverCountsAsOpenAndIsRemoved) {
    int opened = 0;
    PopUpsController* window = gui->ShowPopUp(FadingWindow(0.5f, 0.1f), [&](PopUpsController*) { ++opened; }, nullptr);
    Ref<PopUpsController> ref(*window);
    StepSeconds(0.1f);
    // Closed 0.1 s into a 0.5 s opening. The 0.8 s that follow would cover the remaining 0.4 s and
    // the 0.1 s close even if they ran one after the other.
    window->CloseWindow();
    StepSeconds(0.8f);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(gui->HasNoPopUp());
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(PopupTestWorld, EscapeClosesTheTopWindowTheWayItsButtonsWould) {
    std::vector<std::string> ran;
    // This box has no cancel button, unlike the one put on top of it, so the two Escape presses
    // take different routes.
    Ref<WarningMessController> below(*gui->ShowMessageWithYesNoButton("", "Below", [&] { ran.push_back("below yes"); },
                                                                      [&] { ran.push_back("below no"); }));
    StepSeconds(0.4f);
    Ref<WarningMessController> top(*gui->ShowMessageWithYesNoCloseButton(
        "", "Top", [&] { ran.push_back("top yes"); }, [&] { ran.push_back("top cancel"); }, [&] { ran.push_back("top no"); }));
    StepSeconds(0.4f);

    // The key is only queued here and takes effect during the steps that follow. One press answers
    // one window: the top box picks cancel over no, and the box below stays open.
    engine.input().QueueKey({Key::Escape, true});
    StepSeconds(0.3f);
    EXPECT_EQ(ran, std::vector<std::string>{"top cancel"});
    EXPECT_FALSE(top.IsAlive());

    engine.input().QueueKey({Key::Escape, true}); // no cancel button: back means no
    StepSeconds(0.3f);
    EXPECT_EQ(ran, (std::vector<std::string>{"top cancel", "below no"}));
    EXPECT_TRUE(gui->HasNoPopUp());
    // With nothing left to close, the call reports false.
    EXPECT_FALSE(gui->CloseTopPopUp());
}

TEST_F(PopupTestWorld, EscapeLeavesWindowsThatOptOut) {
    const Prefab loading{"Loading", [](GameObject& root) {
                             // Reuses the plain window's builder on this root and then changes the
                             // flag, which works only after the builder has added the controller.
                             FadingWindow(0.1f, 0.1f).build(root);
                             root.GetComponent<PopUpsController>()->closeOnEscape = false;
                         }};
    PopUpsController* window = gui->ShowPopUp(loading);
    StepSeconds(0.2f);
    engine.input().QueueKey({Key::Escape, true});
    StepSeconds(0.3f);
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(PopupTestWorld, SetControlActivitySwitchesEveryControlBelowTheManager) {
    PopUpsController* window = gui->ShowPopUp(FadingWindow(0.1f, 0.1f));
    // Controls are off while a window comes in, so the button is examined only once the opening is
    // over.
    StepSeconds(0.2f);
    Button* ok = window->GetComponentInChildren<Button>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->interactable());
    gui->SetControlActivity(false);
    EXPECT_FALSE(gui->IsActive());
    EXPECT_FALSE(ok->interactable());
    gui->SetControlActivity(true);
    EXPECT_TRUE(ok->interactable());
}

TEST_F(PopupTestWorld, ShowGuiPopUpOpensThroughTheSceneManager) {
    GameObject& menu = GameObject::Create("MenuButton");
    ShowGuiPopUp& opener = menu.AddComponent<ShowGuiPopUp>();
    PopUpsController* window = opener.ShowPopUp(FadingWindow(0.1f, 0.1f));
    ASSERT_NE(window, nullptr);
    // The opener sits on an object of its own, yet the window must end up below the scene's
    // manager, or the manager's gate and control switch would not cover it.
    EXPECT_TRUE(window->transform().IsChildOf(gui->transform()));
    StepSeconds(0.2f);
    EXPECT_FALSE(gui->HasNoPopUp());
}

} // namespace
} // namespace Vexo
