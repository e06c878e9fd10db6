/*
 * Plays pointer presses, moves and releases against boxes in the world and checks which messages
 * the touch pad delivers, to whom and in what order. Pointer turns a world point into a screen
 * position, queues the event and steps the engine; the pad then finds the boxes under it and
 * notifies their targets. Recorder components append what they receive to the fixture's shared
 * `log`, so comparing that log checks recipients and order together. Tests clear it between
 * gestures where only the later messages matter.
 */
#include "input/TouchPad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/TouchManager.h"
#include "input/TouchPadMessageTarget.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RecordingSystemServices.h"
#include "platform/Rect.h"

namespace Vexo {
namespace {

// A target that writes every message it gets into a shared log as "name:Message".
class Recorder final : public TouchPadMessageTarget {
public:
    // Points to the fixture's log and does not own it; while null, messages are dropped.
    std::vector<std::string>* log = nullptr;

protected:
    void Awake() override {
        Hook(PointerDownEvent, "PointerDown");
        Hook(DragBeginEvent, "DragBegin");
        Hook(DragEnterEvent, "DragEnter");
        Hook(DragExitEvent, "DragExit");
        Hook(DragDropEvent, "DragDrop");
        Hook(PointerUpEvent, "PointerUp");
        Hook(DragEvent, "Drag");
    }

private:
    // The handler reads `log` when a message arrives, not when it is hooked, so Target can set the
    // pointer after adding the component.
    void Hook(TouchEvent& event, std::string what) {
        event.Add([this, what](const TouchPadEventArgs&) {
            if (log) log->push_back(gameObject().name() + ":" + what);
        });
    }
};

class TouchPadTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> log;
    Camera* camera = nullptr;
    TouchPad* pad = nullptr;

    void SetUp() override {
        camera = &GameObject::Create("camera").AddComponent<Camera>();
        pad = &GameObject::Create("touchpad").AddComponent<TouchPad>();
    }

    // A 1×1 box at a world point; with a recorder unless told otherwise.
    GameObject& Target(const std::string& name, Vector2 world, bool withRecorder = true) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition({world.x, world.y, 0});
        o.AddComponent<BoxCollider2D>();
        if (withRecorder) o.AddComponent<Recorder>().log = &log;
        return o;
    }

    Vector2 Screen(Vector2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).XY(); }

    void Pointer(PointerPhase phase, Vector2 world, int id = 0) {
        // One event is queued per step, so consecutive calls reach the pad in separate frames.
        engine.input().QueuePointer({id, phase, Screen(world)});
        engine.Step(1 / 60.f);
    }

    using Log = std::vector<std::string>;
};

TEST_F(TouchPadTest, PressOnOverlappingTargetsReachesAllAndSelectsTheFirstCarryingATarget) {
    Target("bare", {0, 0}, false);
    Target("A", {0, 0});
    // The boxes are one unit wide: A covers x from -0.5 to 0.5 and B from -0.3 to 0.7, so a press
    // at 0.1 lies in both, as well as in "bare".
    Target("B", {0.2f, 0});
    int downs = 0;
    pad->ScreenPointerDownEvent.Add([&](const TouchPadEventArgs& e) {
        // Counted before the assertion, because a failing ASSERT leaves just this handler and not
        // the test.
        ++downs;
        ASSERT_NE(e.firstSelected.Get(), nullptr);
        EXPECT_EQ(e.firstSelected->gameObject().name(), "A");
        // The box without a recorder counts as a hit, although it gets no message and cannot be
        // the first selected.
        EXPECT_EQ(e.hits.size(), 3u);
    });

    Pointer(PointerPhase::Down, {0.1f, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown", "B:PointerDown"}));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(pad->IsTouched());
    EXPECT_EQ(pad->hitList().size(), 3u);
}

TEST_F(TouchPadTest, PressOnEmptySpaceHasNoFirstSelected) {
    Target("A", {3, 3});
    Pointer(PointerPhase::Down, {-3, -3});
    EXPECT_TRUE(log.empty());
    // A press that hits nothing still starts a touch.
    EXPECT_TRUE(pad->IsTouched());
    EXPECT_EQ(pad->tpea().firstSelected.Get(), nullptr);
    EXPECT_TRUE(pad->tpea().hits.empty());
    Pointer(PointerPhase::Up, {-3, -3});
    EXPECT_FALSE(pad->IsTouched());
}

TEST_F(TouchPadTest, ReleaseSendsUpToThePressedThenUpAndDropToWhatLiesUnderTheRelease) {
    Target("A", {0, 0});
    Target("B", {4, 0});
    Pointer(PointerPhase::Down, {0, 0});
    Pointer(PointerPhase::Up, {0, 0});
    // A is both pressed and under the release, yet receives a single PointerUp.
    EXPECT_EQ(log, (Log{"A:PointerDown", "A:PointerUp", "A:DragDrop"}));
    EXPECT_FALSE(pad->IsTouched());
    EXPECT_TRUE(pad->hitList().empty());

    // Released over B with no movement reported in between: B was not pressed.
    log.clear();
    int ups = 0;
    pad->ScreenPointerUpEvent.Add([&](const TouchPadEventArgs&) { ++ups; });
    Pointer(PointerPhase::Down, {0, 0});
    Pointer(PointerPhase::Up, {4, 0});
    // A gets its PointerUp because it was pressed, but no DragDrop because the release is
    // elsewhere. B gets both. No drag message appears, since no move was reported.
    EXPECT_EQ(log, (Log{"A:PointerDown", "A:PointerUp", "B:PointerUp", "B:DragDrop"}));
    EXPECT_EQ(ups, 1);
}

TEST_F(TouchPadTest, DraggingFromOneTargetOntoAnotherExitsAndEntersInOneNotification) {
    Target("A", {0, 0});
    Target("B", {3, 0});
    // Scaled to six units around 1.5, it covers x from -1.5 to 4.5 and so stays hit both at 0 and
    // at 3.
    Target("Wide", {1.5f, 0}, true).transform().SetLocalScale({6, 1, 1}); // under the whole path
    Pointer(PointerPhase::Down, {0, 0});
    log.clear();
    int drags = 0;
    pad->ScreenDragEvent.Add([&](const TouchPadEventArgs&) { ++drags; });

    Pointer(PointerPhase::Move, {3, 0});
    // One move yields the whole sequence: DragBegin to the boxes pressed, then DragExit to the one
    // left behind, Drag to the one still hit and DragEnter to the new one.
    EXPECT_EQ(log, (Log{"A:DragBegin", "Wide:DragBegin", "A:DragExit", "Wide:Drag", "B:DragEnter"}));
    EXPECT_EQ(drags, 2); // drag begin and drag
    EXPECT_EQ(pad->ScreenTouchPos(), Screen({3, 0}));

    log.clear();
    Pointer(PointerPhase::Move, {3.1f, 0});
    // B covers x from 2.5 to 3.5, so it is still hit at 3.1. Having been entered, it now gets
    // Drag, and DragBegin is not repeated.
    EXPECT_EQ(log, (Log{"B:Drag", "Wide:Drag"}));

    log.clear();
    Pointer(PointerPhase::Up, {3.1f, 0});
    // The release goes to the boxes hit last, so A, which was pressed but left, hears nothing
    // more.
    EXPECT_EQ(log, (Log{"B:PointerUp", "Wide:PointerUp", "B:DragDrop", "Wide:DragDrop"}));
}

TEST_F(TouchPadTest, RecordTracksMovementAndItsDominantAxis) {
    Target("A", {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    const Vector2 start = Screen({0, 0});
    EXPECT_EQ(pad->tpea().DragDirection(), Vector2{});

    Pointer(PointerPhase::Move, {0.5f, 0.1f});
    const TouchPadEventArgs& e = pad->tpea();
    EXPECT_EQ(e.DragDirection(), Screen({0.5f, 0.1f}) - start);
    // On the first move after a press, the last drag direction and the current one are the same.
    EXPECT_EQ(e.LastDragDirection(), e.DragDirection());
    EXPECT_EQ(e.PriorAxe(), (Vector2{1, 0}));
    EXPECT_NEAR(e.WorldPos().x, 0.5f, 1e-4f);
    EXPECT_NEAR(e.WorldPos().y, 0.1f, 1e-4f);
    EXPECT_NEAR(pad->WorldTouchPos().x, 0.5f, 1e-4f);

    Pointer(PointerPhase::Move, {0.4f, 1.0f});
    // This step goes 0.1 left and 0.9 up, so the vertical axis dominates.
    EXPECT_EQ(pad->tpea().PriorAxe(), (Vector2{0, 1}));
    const Vector2 lastMove = pad->tpea().LastDragDirection();
    // The release's movement is reported, but the last drag direction stays that of the last move.
    Pointer(PointerPhase::Up, {2, 2});
    EXPECT_EQ(pad->tpea().LastDragDirection(), lastMove);
    // The release moves 1.6 right and 1 up, unlike the move before it, which shows that the two
    // directions are kept apart.
    EXPECT_NE(pad->tpea().DragDirection(), lastMove);

    // Sizes are compared without sign, 5 against 4, and the resulting axis carries no sign either.
    EXPECT_EQ(TouchPadEventArgs::DominantAxis({-5, 4}), (Vector2{1, 0}));
    EXPECT_EQ(TouchPadEventArgs::DominantAxis({3, -3}), (Vector2{0, 1})); // a tie is vertical
}

TEST_F(TouchPadTest, OnlyTheFirstPointerIsFollowed) {
    Target("A", {0, 0});
    Target("B", {3, 0});
    Pointer(PointerPhase::Down, {0, 0}, 1);
    // This finger presses, moves and lifts over B, which would be logged if the pad followed it.
    Pointer(PointerPhase::Down, {3, 0}, 2);
    Pointer(PointerPhase::Move, {3.2f, 0}, 2);
    Pointer(PointerPhase::Up, {3.2f, 0}, 2);
    EXPECT_EQ(log, (Log{"A:PointerDown"}));
    EXPECT_TRUE(pad->IsTouched()); // the second finger lifting does not end the first touch
    EXPECT_EQ(pad->pointerID(), 1);

    Pointer(PointerPhase::Up, {0, 0}, 1);
    EXPECT_EQ(log, (Log{"A:PointerDown", "A:PointerUp", "A:DragDrop"}));
    EXPECT_FALSE(pad->IsTouched());

    // Now the next press is followed, whichever finger it is.
    log.clear();
    Pointer(PointerPhase::Down, {3, 0}, 2);
    EXPECT_EQ(log, (Log{"B:PointerDown"}));
    EXPECT_EQ(pad->pointerID(), 2);
}

TEST_F(TouchPadTest, InactivePadNotesTheTouchButSendsNothing) {
    Target("A", {0, 0});
    int screenEvents = 0;
    pad->ScreenPointerDownEvent.Add([&](const TouchPadEventArgs&) { ++screenEvents; });
    pad->ScreenPointerUpEvent.Add([&](const TouchPadEventArgs&) { ++screenEvents; });
    pad->SetTouchActivity(false);
    EXPECT_FALSE(pad->IsActive());

    Pointer(PointerPhase::Down, {0, 0});
    // Switching activity off silences targets and screen events, but the touched state still
    // follows the finger.
    EXPECT_TRUE(pad->IsTouched());
    Pointer(PointerPhase::Move, {0.2f, 0});
    Pointer(PointerPhase::Up, {0.2f, 0});
    EXPECT_FALSE(pad->IsTouched());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screenEvents, 0);

    pad->SetTouchActivity(true);
    // Once active again, the pad delivers the next press without further setup.
    Pointer(PointerPhase::Down, {0, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown"}));
}

TEST_F(TouchPadTest, OnlyWhatTheInterfaceLeavesReachesThePad) {
    Target("A", {-3, 0});
    Target("B", {5, 0});
    // An interface element (a popup's dimming background, say) over the right half of the screen.
    const Rect panel{640, 0, 640, 720};
    int interfaceEvents = 0;
    engine.input().AddPointerHandler(0, [&](const PointerEvent& e) {
        // The panel test applies to presses alone. The input sends the rest of a gesture to the
        // handler that took its press, so the move to -3 still comes here, while a release whose
        // press was declined goes to the pad.
        if (e.phase == PointerPhase::Down && !panel.Contains(e.position)) return false;
        ++interfaceEvents;
        return true;
    });

    Pointer(PointerPhase::Down, {5, 0});
    Pointer(PointerPhase::Move, {-3, 0}); // captured by the interface: slides across A unseen
    Pointer(PointerPhase::Up, {-3, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(pad->IsTouched());
    // Press, move and release were taken here, although the last two lie outside the panel.
    EXPECT_EQ(interfaceEvents, 3);

    Pointer(PointerPhase::Down, {-3, 0});
    Pointer(PointerPhase::Up, {-3, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown", "A:PointerUp", "A:DragDrop"}));
}

TEST_F(TouchPadTest, HoverWithoutAPressIsLeftAlone) {
    Target("A", {0, 0});
    bool lowerSaw = false;
    // Returning true claims an event. That this handler sees the move at all shows that the pad
    // let it pass.
    engine.input().AddPointerHandler(200, [&](const PointerEvent&) { return lowerSaw = true; });
    Pointer(PointerPhase::Move, {0, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(lowerSaw);
}

TEST_F(TouchPadTest, TargetsThatWentAwayOrAreSwitchedOffAreSkipped) {
    GameObject& a = Target("A", {0, 0});
    GameObject& b = Target("B", {0, 0});
    GameObject& c = Target("C", {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    log.clear();
    Destroy(a);
    b.GetComponent<Recorder>()->SetEnabled(false);
    // The destruction takes effect in this step, while the press is still held, so the release
    // meets a target that no longer exists.
    engine.Step(1 / 60.f);
    Pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(log, (Log{"C:PointerUp", "C:DragDrop"}));

    // A deactivated object is not hit at all.
    log.clear();
    c.SetActive(false);
    Pointer(PointerPhase::Down, {0, 0});
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(pad->tpea().hits.size(), 1u);
    // Disabling the recorder leaves B's collider in place: it is still hit but gets no message. A
    // is destroyed and C inactive, so neither is found.
    EXPECT_EQ(pad->tpea().hits[0]->gameObject().name(), "B");
}

TEST_F(TouchPadTest, TargetHandlersMayDestroyObjectsWhileTheMessageIsDelivered) {
    GameObject& a = Target("A", {0, 0});
    GameObject& b = Target("B", {0, 0});
    // Added after the recorder's own handler, so "B:PointerUp" is logged before A is destroyed. A
    // has had its PointerUp by then, but its DragDrop must be skipped.
    b.GetComponent<Recorder>()->PointerUpEvent.Add([&](const TouchPadEventArgs&) { DestroyImmediate(a); });
    Pointer(PointerPhase::Down, {0, 0});
    Pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown", "B:PointerDown", "A:PointerUp", "B:PointerUp", "B:DragDrop"}));
}

TEST_F(TouchPadTest, ASecondPadRemovesItselfAndTheFirstStaysTheInstance) {
    EXPECT_EQ(TouchPad::Instance(), pad);
    GameObject& second = GameObject::Create("touchpad2");
    second.AddComponent<TouchPad>();
    // The extra pad has removed itself, object included, by the end of this step.
    engine.Step(1 / 60.f);
    EXPECT_EQ(TouchPad::Instance(), pad);
    EXPECT_EQ(GameObject::Find("touchpad2"), nullptr);

    // Only one pad answers a press.
    Target("A", {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown"}));
}

TEST_F(TouchPadTest, DisablingThePadEndsTheTouchAndStopsListening) {
    Target("A", {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    pad->SetEnabled(false);
    // The touch ends at once and without a PointerUp to A, as the log below confirms.
    EXPECT_FALSE(pad->IsTouched());
    Pointer(PointerPhase::Up, {0, 0});
    Pointer(PointerPhase::Down, {0, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown"}));

    pad->SetEnabled(true);
    // Enabling makes the pad listen again, and the earlier touch does not block the new press.
    Pointer(PointerPhase::Down, {0, 0});
    EXPECT_EQ(log, (Log{"A:PointerDown", "A:PointerDown"}));
}

// A fingertip is wider than a mouse pointer: on a handheld a touch just beside a small target
// still takes it, one farther off does not; on a desktop only a touch on the target does.
TEST_F(TouchPadTest, OnAHandheldATouchJustBesideATargetTakesIt) {
    Target("A", {0, 0});
    // Screen pixels per world unit, taken from two points one unit apart, so the offsets below can
    // be given in pixels.
    const float pixelsPerUnit = Screen({1, 0}).x - Screen({0, 0}).x;
    // The box ends at x = 0.5, so these points lie 8 and 24 pixels beyond its right edge.
    const Vector2 beside{0.5f + 8 / pixelsPerUnit, 0}, farOff{0.5f + 24 / pixelsPerUnit, 0};
    struct Case {
        DeviceType device;
        Vector2 at;
        bool taken;
    } cases[] = {{DeviceType::Desktop, beside, false}, {DeviceType::Handheld, beside, true},
                 {DeviceType::Handheld, farOff, false}, {DeviceType::Handheld, {0.3f, 0}, true}};
    for (const Case& c : cases) {
        RecordingSystemServices::Options options;
        options.deviceType = c.device;
        // The device type changes after the pad was created, so the pad has to consult it when a
        // touch arrives rather than once at startup.
        engine.SetSystem(std::make_unique<RecordingSystemServices>(options));
        log.clear();
        Pointer(PointerPhase::Down, c.at);
        Pointer(PointerPhase::Up, c.at);
        // The log is tested for entries first, since front() on an empty vector is undefined.
        EXPECT_EQ(!log.empty() && log.front() == "A:PointerDown", c.taken)
            << ToString(c.device) << " at " << c.at.x;
    }
}

TEST(TouchManagerTest, OnlyHandheldsAreMobile) {
    EXPECT_FALSE(TouchManager::IsMobileDevice(DeviceType::Desktop));
    EXPECT_TRUE(TouchManager::IsMobileDevice(DeviceType::Handheld));
    EXPECT_FALSE(TouchManager::IsMobileDevice(DeviceType::Console));
    EXPECT_FALSE(TouchManager::IsMobileDevice(DeviceType::Unknown));
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_FALSE(TouchManager::IsMobileDevice());
#endif
}

} // namespace
} // namespace Vexo
