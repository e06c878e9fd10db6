/*
 * Sends pointer, key and text events through the engine's input queue and checks which interface
 * element reacts. The fixture also registers a pointer handler that stands for the game world;
 * what the interface does not take ends up in its list, so an empty list means everything was
 * kept. Send steps the engine once per event, while tests that need several events in one frame
 * queue them and step once themselves. Positions are screen pixels with y down on a 1280 × 720
 * canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"

namespace Vexo {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// The two pointers behave differently: a mouse can hover without a press, while a finger leaves
// the element when it is lifted.
constexpr int kFinger = 1;
constexpr int kMouse = 0;

// Records what reaches it; stands for a custom element such as a swipe area.
class Recorder final : public Component, public PointerTarget {
public:
    // Returned by HandlesDrag; off by default, so a recorder takes part in drags only when a test
    // asks for it.
    bool drags = false;
    // The callbacks in the order they arrive, so tests can compare the whole sequence and not just
    // the counts.
    std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(const PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log.push_back("exit"); }
    bool HandlesDrag() const override { return drags; }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin-drag"); }
    void OnDrag(const PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end-drag"); }
    void OnDrop(const PointerEventData&) override { log.push_back("drop"); }
};

class UiEventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &UiFactory::CreateCanvas("UI");
        // What the world's touch pad would see: everything the interface lets through.
        engine.input().AddPointerHandler(10, [this](const PointerEvent& e) {
            world.push_back(e.phase);
            return true;
        });
    }

    void Send(PointerPhase phase, Vector2 at, int pointer = kFinger) {
        engine.input().QueuePointer({pointer, phase, at});
        // The step is what delivers the queued event, so its effects can be checked as soon as
        // Send returns.
        engine.Step(kDt);
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(Vector2 at, int pointer = kFinger) {
        Send(PointerPhase::Down, at, pointer);
        Send(PointerPhase::Up, at, pointer);
    }
    // The counter is captured by reference and must outlive the button. A centre of (400, 300)
    // becomes the offset (-240, 60), and the button covers x 300..500, y 250..350.
    Button& MakeButton(GameObject& parent, Vector2 centre, int& clicks, const std::string& name = "B") {
        // Centre in screen pixels (y down) → offset from the canvas centre (y up).
        return UiFactory::CreateButton(parent, UiRect::Centered({200, 100}, {centre.x - 640, 360 - centre.y}), name,
                                       [&clicks] { ++clicks; });
    }

    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<PointerPhase> world;
};

TEST_F(UiEventSystemTest, ClickGoesToTheTopMostButtonOnly) {
    int below = 0, above = 0;
    MakeButton(canvas->gameObject(), {400, 300}, below, "below");
    MakeButton(canvas->gameObject(), {500, 300}, above, "above"); // later sibling: drawn on top
    // The buttons cover x 300..500 and 400..600, so 450 lies in both, while 320 below lies only in
    // the first.
    Tap({450, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({320, 300}); // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    EXPECT_TRUE(world.empty());

    // Canvases: the higher sorting order is on top whatever the creation order.
    Canvas& low = UiFactory::CreateCanvas("Low", -5);
    int lowClicks = 0;
    MakeButton(low.gameObject(), {450, 300}, lowClicks);
    Tap({450, 300});
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(above, 2);
    // Changed on a live canvas; the very next tap has to respect the new order.
    low.sortingOrder = 5;
    Tap({450, 300});
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(above, 2);
}

TEST_F(UiEventSystemTest, NonInteractableButtonsIgnoreClicks) {
    int clicks = 0;
    Button& button = MakeButton(canvas->gameObject(), {640, 360}, clicks);
    button.SetInteractable(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    EXPECT_TRUE(world.empty()) << "a disabled button still covers the world";

    button.SetInteractable(true);
    CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
    // The button's own flag stays on, so this shows that a group above it can veto clicks by
    // itself.
    group.interactable = false; // a popup switching its controls off
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);

    // Switched off between press and release: no click.
    Send(PointerPhase::Down, {640, 360});
    // The press was accepted while the button was on, so the state has to be looked at again on
    // release.
    button.SetInteractable(false);
    Send(PointerPhase::Up, {640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    MakeButton(canvas->gameObject(), {300, 300}, a);
    MakeButton(canvas->gameObject(), {700, 300}, b);

    Send(PointerPhase::Down, {300, 300});
    Send(PointerPhase::Move, {500, 500}); // off the button
    Send(PointerPhase::Up, {500, 500});
    EXPECT_EQ(a, 0);

    Send(PointerPhase::Down, {300, 300});
    // Neither button may click: the first is not under the release, and the second never had the
    // press.
    Send(PointerPhase::Move, {700, 300});
    Send(PointerPhase::Up, {700, 300}); // released on the other button
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    Send(PointerPhase::Down, {300, 300});
    Send(PointerPhase::Move, {500, 500});
    // Nothing here handles drags, so the long detour does not cancel the click as it does under a
    // drag handler.
    Send(PointerPhase::Move, {310, 300}); // back on it before the release
    Send(PointerPhase::Up, {310, 300});
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(world.empty()) << "the interface kept every press it took, off the button too";
}

TEST_F(UiEventSystemTest, PointerOverNothingInteractiveFallsThrough) {
    int clicks = 0;
    MakeButton(canvas->gameObject(), {300, 300}, clicks);
    // Centred 200 px above the middle, so (640, 160) is the middle of the label. Plain text must
    // not catch pointers.
    UiFactory::CreateText(canvas->gameObject(), "Title", UiRect::Centered({600, 100}, {0, 200}), "Balance");
    Tap({900, 500});        // empty
    Tap({640, 160});        // over a text label
    Tap({300, 300});        // the button
    EXPECT_EQ(clicks, 1);
    // Two taps of two phases each; the tap on the button adds nothing.
    EXPECT_EQ(world, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up, PointerPhase::Down, PointerPhase::Up}));
    EXPECT_FALSE(UiEventSystem::IsPointerOverUi({900, 500}));
    EXPECT_TRUE(UiEventSystem::IsPointerOverUi({300, 300}));

    // With every canvas gone the world gets everything.
    canvas->gameObject().SetActive(false);
    EXPECT_EQ(UiEventSystem::Current(), nullptr);
    Tap({300, 300});
    // The four phases from before plus the two of this tap, although it hits where the button was.
    EXPECT_EQ(world.size(), 6u);
}

TEST_F(UiEventSystemTest, ModalBlockerStopsTheFallThrough) {
    int underneath = 0, onPopup = 0;
    MakeButton(canvas->gameObject(), {300, 300}, underneath);
    GameObject& popup = UiFactory::CreateRect(canvas->gameObject(), "Popup", UiRect::Fill()).gameObject();
    // Made before the popup's own button, which therefore lies above the blocker and stays
    // reachable.
    UiFactory::CreateBlocker(popup);
    MakeButton(popup, {640, 360}, onPopup);

    Tap({900, 600});
    Tap({300, 300});
    Tap({640, 360});
    EXPECT_TRUE(world.empty());
    EXPECT_EQ(underneath, 0);
    EXPECT_EQ(onPopup, 1);

    // A fading popup that no longer blocks lets the touches through again.
    popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({300, 300});
    EXPECT_EQ(underneath, 1);
    Tap({900, 600});
    EXPECT_EQ(world.size(), 2u);
}

TEST_F(UiEventSystemTest, HandlersMayTearTheInterfaceDown) {
    int clicks = 0;
    Button& button = MakeButton(canvas->gameObject(), {640, 360}, clicks);
    // Hides the canvas from inside its own click, while the event system is still delivering that
    // event.
    button.onClick.Add([this] { canvas->gameObject().SetActive(false); });
    // All four events are delivered in one step. The first pair clicks and closes the canvas; the
    // second pair must find nothing there and go to the world.
    engine.input().QueuePointer({kFinger, PointerPhase::Down, {640, 360}});
    engine.input().QueuePointer({kFinger, PointerPhase::Up, {640, 360}});
    engine.input().QueuePointer({kFinger, PointerPhase::Down, {640, 360}}); // same frame, after the close
    engine.input().QueuePointer({kFinger, PointerPhase::Up, {640, 360}});
    engine.Step(kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.size(), 2u);

    canvas->gameObject().SetActive(true);
    // Also removes the counting listener, so from here on only the world's list is telling.
    button.onClick.Clear();
    button.onClick.Add([&] { Destroy(canvas->gameObject()); });
    Tap({640, 360});
    // Lets one more frame pass after the destruction before the next tap, which must then fall
    // through and raise the count from 2 to 4.
    engine.Step(kDt);
    Tap({640, 360});
    EXPECT_EQ(world.size(), 4u);
}

TEST_F(UiEventSystemTest, HoverAndPressShowTheButtonState) {
    int clicks = 0;
    Button& button = MakeButton(canvas->gameObject(), {640, 360}, clicks);
    auto& rt = *button.GetComponent<RectTransform>();
    Send(PointerPhase::Move, {640, 360}, kMouse);
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
    Send(PointerPhase::Down, {640, 360}, kMouse);
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    EXPECT_FLOAT_EQ(rt.visualScale.x, 0.95f);
    // The button reaches 100 px to the right of its centre, but only 95 px as drawn at 0.95. The
    // probe at 95 px sits on the shrunken edge and must still hit.
    EXPECT_TRUE(rt.ContainsScreenPoint({735, 405})) << "the press scale does not shrink the hit area";
    // Leaving while the button is held ends the pressed look at once, before any release.
    Send(PointerPhase::Move, {100, 100}, kMouse);
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
    EXPECT_FLOAT_EQ(rt.visualScale.x, 1.0f);
    Send(PointerPhase::Up, {100, 100}, kMouse);
    // The press belonged to the button, so even the move and the release far outside it stay with
    // the interface.
    EXPECT_EQ(world.size(), 0u);

    // The tint fades to the pressed colour over the fade time.
    Send(PointerPhase::Down, {640, 360});
    // Ten frames are about 0.17 s, long enough for the colour fade to finish; the state and the
    // scale above changed within one step.
    for (int i = 0; i < 10; ++i) engine.Step(kDt);
    const auto* image = button.targetGraphic.Get();
    EXPECT_NEAR(image->tint().r, button.colors.pressedColor.r, 1e-4f);
    Send(PointerPhase::Up, {640, 360});
    EXPECT_EQ(button.currentState(), Selectable::State::Normal) << "a finger leaves with its release";
    // Counts the finger's tap only; the mouse was released away from the button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, DragsGoToTheirHandlerAndCancelTheClick) {
    int clicks = 0;
    // A fully transparent image over the whole canvas: it shows nothing but still receives
    // pointers.
    GameObject& strip = UiFactory::CreateImage(canvas->gameObject(), "Strip", UiRect::Fill(), Color::Clear()).gameObject();
    Recorder& swipe = strip.AddComponent<Recorder>();
    swipe.drags = true;
    // A child of the strip, so a press lands on the button while a drag can go up to the ancestor
    // that handles it.
    MakeButton(strip, {640, 360}, clicks);

    Send(PointerPhase::Down, {640, 360});
    Send(PointerPhase::Move, {645, 360}); // under the threshold: still a press
    // 60 px from the press passes the threshold, and this one move raises both begin-drag and
    // drag.
    Send(PointerPhase::Move, {700, 360});
    Send(PointerPhase::Move, {730, 360});
    Send(PointerPhase::Up, {730, 360}); // still over the button
    EXPECT_EQ(clicks, 0);
    // No enter, down or drop: the button received the press and lay under the release, and the
    // strip got only the drag.
    EXPECT_EQ(swipe.log, (std::vector<std::string>{"begin-drag", "drag", "drag", "end-drag"}));

    // On the strip itself: enter, down, drags, up, drop, end, exit — and no click after a drag.
    swipe.log.clear();
    Send(PointerPhase::Down, {100, 100});
    // One move of 100 px, hence a single drag entry after begin-drag.
    Send(PointerPhase::Move, {100, 200});
    Send(PointerPhase::Up, {100, 200});
    EXPECT_EQ(swipe.log, (std::vector<std::string>{"enter", "down", "begin-drag", "drag", "up", "drop", "end-drag",
                                                   "exit"}));
}

TEST_F(UiEventSystemTest, ToggleFlipsAndRaisesOncePerChange) {
    std::vector<bool> raised;
    Toggle& toggle = UiFactory::CreateToggle(canvas->gameObject(), UiRect::Centered({300, 40}), "Sound", false,
                                             [&](bool on) { raised.push_back(on); });
    Tap({640, 360});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic->enabled());
    // The toggle covers x 490..790, so its label is part of the area that can be tapped.
    Tap({760, 360}); // on its label
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic->enabled());
    // Turns it on silently; the SetIsOn that follows then finds no change and must not raise
    // either, which leaves just the two taps in the list.
    toggle.SetIsOnWithoutNotify(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(UiEventSystemTest, ToggleGroupKeepsOneOn) {
    std::vector<std::string> raised;
    ToggleGroup& group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle& a = UiFactory::CreateToggle(canvas->gameObject(), UiRect::Centered({300, 40}, {0, 100}), "A", true,
                                        [&](bool on) { raised.push_back(on ? "A on" : "A off"); });
    Toggle& b = UiFactory::CreateToggle(canvas->gameObject(), UiRect::Centered({300, 40}, {0, -100}), "B", false,
                                        [&](bool on) { raised.push_back(on ? "B on" : "B off"); });
    // A is already on when it joins. Joining must raise nothing, as the list checked below starts
    // with the first tap on B.
    a.SetGroup(&group);
    b.SetGroup(&group);
    // An offset of -100 with y up puts B at y 460.
    Tap({640, 460}); // B
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    Tap({640, 460}); // B again: the last one on stays on
    EXPECT_TRUE(b.isOn());
    // The old choice is reported off before the new one on, and the second tap on B adds no entry.
    EXPECT_EQ(raised, (std::vector<std::string>{"A off", "B on"}));
    group.allowSwitchOff = true;
    Tap({640, 460});
    EXPECT_FALSE(b.isOn());
}

TEST_F(UiEventSystemTest, InputFieldEditsThroughTypedText) {
    std::vector<std::string> ended;
    InputField& field = UiFactory::CreateInputField(canvas->gameObject(), UiRect::Centered({400, 60}), "Name",
                                                    [&](const std::string& s) { ended.push_back(s); });
    // Limits the text to five characters; typed text that does not fit is cut, not refused as a
    // whole.
    field.characterLimit = 5;
    Input& input = engine.input();
    Tap({640, 360});
    ASSERT_TRUE(field.isFocused());
    EXPECT_TRUE(input.textInputActive());
    // Text and keys are queued together and must be handled in order within one step: "ab", ç
    // added, ç removed, then "cde" of "cdefg" fits, and Return ends the edit.
    input.QueueText("ab");
    input.QueueText("\xC3\xA7"); // ç, two bytes
    // Must remove both bytes of ç at once; taking one would leave half a character in the text.
    input.QueueKey({Key::Backspace, true});
    input.QueueText("cdefg");
    input.QueueKey({Key::Return, true});
    engine.Step(kDt);
    EXPECT_EQ(field.text(), "abcde");
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(input.textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"abcde"}));

    // Escape restores the text the edit began with; a press elsewhere ends an edit too.
    Tap({640, 360});
    input.QueueKey({Key::Backspace, true});
    // The Backspace has already made it "abcd". Escape undoes that, and it also reports the end of
    // the edit, which is the second entry in the list.
    input.QueueKey({Key::Escape, true});
    engine.Step(kDt);
    EXPECT_EQ(field.text(), "abcde");
    Tap({640, 360});
    input.QueueText("!");
    engine.Step(kDt);
    // A press outside the field ends the edit and reports it a third time, with the text
    // unchanged.
    Tap({100, 100});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abcde", "abcde", "abcde"})) << "the limit keeps out the !";
    // Nothing has the focus any more, so typed text must not reach the field.
    input.QueueText("x");
    engine.Step(kDt);
    EXPECT_EQ(field.text(), "abcde");
}

} // namespace
} // namespace Vexo
