/*
 * Sends pointer events at world positions through the camera and touch pad, a frame each, and
 * checks how a scene button reacts in its sprite, scale, pressed state and click events. A press
 * arms the button and a release on it clicks. Sliding off, switching the pad off or making the
 * button non-interactable cancels the press, and a fixable button then returns to its earlier
 * state. The first frame after a button is made has to run before any input, because that is when
 * the button starts and sets up its touch area.
 */
#include "player/SceneButton.h"

#include <gtest/gtest.h>

#include "input/TouchPad.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"

namespace Vexo {
namespace {

// A machine-like scene: a camera, the touch pad and sprite buttons of 1×1 world units.
class SceneButtonTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;
    SpritePtr normal = Sprite::FromImage(Image(100, 100, Color::White()), "normal");
    SpritePtr pressed = Sprite::FromImage(Image(100, 100, Color::Black()), "pressed");

    void SetUp() override {
        camera = &GameObject::Create("camera").AddComponent<Camera>();
        GameObject::Create("touchpad").AddComponent<TouchPad>();
    }

    // Holds the button with its renderer and counts the two click events. The counters stay at
    // zero until Count has been called on the struct.
    struct Button {
        SceneButton* button;
        SpriteRenderer* renderer;
        int clicks = 0;
        int actions = 0;
    };

    Button Make(Vector2 world, bool canFixed = false, Vector3 scale = {1, 1, 1}) {
        Engine::BuildScope scope;
        GameObject& o = GameObject::Create("button");
        o.transform().SetPosition({world.x, world.y, 0});
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<SpriteRenderer>(normal);
        auto& b = o.AddComponent<SceneButton>();
        b.normalSprite = normal;
        b.pressedSprite = pressed;
        b.canFixed = canFixed;
        return {&b, &r};
    }

    // The handlers keep a reference to this struct, so it must stay in place and outlive the last
    // input sent to the button. At the second handler clicks is already one ahead of actions,
    // which proves the order: on the first click 0 == 1 - 1.
    void Count(Button& b) {
        b.button->clickEvent.Add([&b] { ++b.clicks; });
        b.button->clickEventAction.Add([&b](SceneButton& which) {
            EXPECT_EQ(&which, b.button);
            EXPECT_EQ(b.actions, b.clicks - 1); // clickEvent first
            ++b.actions;
        });
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
    }
    // Takes world coordinates and runs one frame, so the event has been handled when the call
    // returns.
    void Pointer(PointerPhase phase, Vector2 world, int id = 0) {
        engine.input().QueuePointer({id, phase, camera->WorldToScreenPoint({world.x, world.y, 0}).XY()});
        Frames(1);
    }
    void Tap(Vector2 world) {
        Pointer(PointerPhase::Down, world);
        Pointer(PointerPhase::Up, world);
    }
};

TEST_F(SceneButtonTest, PlainButtonClicksOnReleaseAndIsNeverLeftPressed) {
    // A scale of 2 shows that the press effect works from the button's own size: it shrinks to 2 *
    // pressScale and returns to 2, not to 1.
    Button b = Make({0, 0}, false, {2, 2, 1});
    Count(b);
    Frames(1); // Start

    Pointer(PointerPhase::Down, {0.1f, 0.1f});
    EXPECT_TRUE(b.button->pDown());
    EXPECT_EQ(b.renderer->sprite, pressed);
    EXPECT_EQ(b.clicks, 0);
    // Gives the press animation time to finish before the scale is compared.
    Frames(10);
    EXPECT_NEAR(b.button->transform().localScale().x, 2 * b.button->pressScale, 1e-4f); // pressed in

    Pointer(PointerPhase::Up, {0.1f, 0.1f});
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(b.actions, 1);
    EXPECT_FALSE(b.button->Pressed());
    EXPECT_FALSE(b.button->pDown());
    EXPECT_EQ(b.renderer->sprite, normal);
    Frames(10);
    EXPECT_EQ(b.button->transform().localScale(), (Vector3{2, 2, 1})); // back to its own size
}

TEST_F(SceneButtonTest, TouchAreaCoversTheSpriteWithPaddingWhenTheButtonHasNoCollider) {
    Button b = Make({0, 0});
    Count(b);
    Frames(1);
    auto* box = b.button->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // The picture reaches 0.5 from its centre and the touch area goes on by touchPadding. A tap at
    // 0.8 of the padding is inside and clicks; one at 1.5 is outside, so the count stays at 1.
    Tap({0.5f + b.button->touchPadding * 0.8f, 0}); // just outside the picture
    EXPECT_EQ(b.clicks, 1);
    Tap({0.5f + b.button->touchPadding * 1.5f, 0});
    EXPECT_EQ(b.clicks, 1);

    // A collider of the scene's own is kept as it is.
    GameObject* own = nullptr;
    {
        Engine::BuildScope scope;
        own = &GameObject::Create("own");
        // The 3×3 box is larger than the 1×1 picture, so replacing or resizing it would show in
        // the checks below.
        own->AddComponent<BoxCollider2D>().size = {3, 3};
        own->AddComponent<SpriteRenderer>(normal);
        own->AddComponent<SceneButton>().normalSprite = normal;
    }
    Frames(1);
    ASSERT_EQ(own->GetComponents<BoxCollider2D>().size(), 1u);
    EXPECT_EQ(own->GetComponent<BoxCollider2D>()->size, (Vector2{3, 3}));
}

TEST_F(SceneButtonTest, PressThatSlidesOffDoesNotClick) {
    Button a = Make({0, 0});
    Button other = Make({4, 0});
    Count(a);
    Count(other);
    Frames(1);

    Pointer(PointerPhase::Down, {0, 0});
    // x = 2 is empty space between the buttons, which stand at 0 and 4 and reach half a unit to
    // each side.
    Pointer(PointerPhase::Move, {2, 0});
    EXPECT_FALSE(a.button->pDown());
    EXPECT_EQ(a.renderer->sprite, normal);
    Pointer(PointerPhase::Move, {0, 0}); // coming back does not re-arm the press
    Pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(a.clicks, 0);

    // A release on a button that was not pressed reports nothing either, before or after a
    // cancelled press on it.
    Pointer(PointerPhase::Down, {2, 2});
    // This press began on empty space, so ending it on the first button must not click.
    Pointer(PointerPhase::Move, {0, 0});
    Pointer(PointerPhase::Up, {0, 0});
    // Here the press begins on the other button and ends on the first. Neither may click: one lost
    // its press, the other never had one.
    Pointer(PointerPhase::Down, {4, 0});
    Pointer(PointerPhase::Move, {0, 0});
    Pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(other.clicks, 0);
    Frames(10);
    EXPECT_EQ(a.button->transform().localScale(), (Vector3{1, 1, 1}));

    // The cancelled presses must leave nothing behind that blocks an ordinary tap.
    Tap({0, 0});
    EXPECT_EQ(a.clicks, 1);
}

// The pad switched off mid-press (a spin starts) and on again: a later touch that only ends on the
// button must not finish the old press, neither for a plain nor for a fixable button.
TEST_F(SceneButtonTest, PadSwitchedOffMidPressDropsThePress) {
    for (bool canFixed : {false, true}) {
        SCOPED_TRACE(canFixed ? "fixable" : "plain");
        Button b = Make({0, 0}, canFixed);
        Count(b);
        Frames(1);
        Pointer(PointerPhase::Down, {0, 0});
        // The checks follow without a frame between, so the press must be dropped inside this
        // call, not at the next update.
        TouchPad::Instance()->SetTouchActivity(false);
        EXPECT_FALSE(b.button->pDown());
        EXPECT_FALSE(b.button->Pressed()) << "a fixable button goes back to how it was";
        EXPECT_EQ(b.renderer->sprite, normal);
        // The finger lifts while the pad is off, so the button cannot rely on this release to end
        // its press.
        Pointer(PointerPhase::Up, {0, 0});
        TouchPad::Instance()->SetTouchActivity(true);

        Pointer(PointerPhase::Down, {3, 0}); // starts on empty space ...
        Pointer(PointerPhase::Move, {0, 0});
        Pointer(PointerPhase::Up, {0, 0}); // ... and only ends on the button
        EXPECT_EQ(b.clicks, 0);
        EXPECT_FALSE(b.button->Pressed());
        Tap({0, 0});
        EXPECT_EQ(b.clicks, 1) << "a fresh press still works";
        // The next round puts its button in the same place, so this one must be gone first. The
        // frame lets the destruction take effect.
        Destroy(b.button->gameObject());
        Frames(1);
    }
}

TEST_F(SceneButtonTest, FixableButtonTogglesOnPressAndReportsOnRelease) {
    Button b = Make({0, 0}, true);
    Count(b);
    Frames(1);

    Pointer(PointerPhase::Down, {0, 0});
    // The state changes on the press while the click count stays at zero; the count follows on the
    // release.
    EXPECT_TRUE(b.button->Pressed());
    EXPECT_EQ(b.clicks, 0);
    Pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(b.clicks, 1);
    EXPECT_TRUE(b.button->Pressed());
    EXPECT_EQ(b.renderer->sprite, pressed);

    Tap({0, 0});
    EXPECT_EQ(b.clicks, 2);
    EXPECT_FALSE(b.button->Pressed());
    EXPECT_EQ(b.renderer->sprite, normal);

    // Sliding off undoes the toggle of that press.
    Pointer(PointerPhase::Down, {0, 0});
    // The press had toggled the button on. Leaving it puts back the state from before the press
    // and the count stays at 2.
    Pointer(PointerPhase::Move, {3, 3});
    Pointer(PointerPhase::Up, {3, 3});
    EXPECT_FALSE(b.button->Pressed());
    EXPECT_EQ(b.renderer->sprite, normal);
    EXPECT_EQ(b.clicks, 2);

    // This tap is the third click and leaves the button on. Release then turns it off without a
    // fourth.
    Tap({0, 0});
    b.button->Release();
    EXPECT_FALSE(b.button->Pressed());
    EXPECT_EQ(b.renderer->sprite, normal);
    EXPECT_EQ(b.clicks, 3); // Release reports nothing
}

TEST_F(SceneButtonTest, NonInteractableButtonIgnoresPressesAndReleases) {
    Button plain = Make({0, 0});
    Button toggle = Make({3, 0}, true);
    Count(plain);
    Count(toggle);
    Frames(1);
    plain.button->interactable = false;
    toggle.button->interactable = false;

    Tap({0, 0});
    Tap({3, 0});
    EXPECT_EQ(plain.clicks + toggle.clicks, 0);
    EXPECT_FALSE(toggle.button->Pressed());
    EXPECT_EQ(plain.renderer->sprite, normal);
    EXPECT_EQ(toggle.renderer->sprite, normal);

    // Switched off while held (a spin starting): the release does not click and the toggle is undone.
    toggle.button->interactable = true;
    Pointer(PointerPhase::Down, {3, 0});
    EXPECT_TRUE(toggle.button->Pressed());
    // The press was accepted while the button was still interactable, so the release must both end
    // it and take back the toggle.
    toggle.button->interactable = false;
    Pointer(PointerPhase::Up, {3, 0});
    EXPECT_EQ(toggle.clicks, 0);
    EXPECT_FALSE(toggle.button->Pressed());
    EXPECT_FALSE(toggle.button->pDown());
    toggle.button->interactable = true;
    // A single click here shows that the cancelled press was not reported late.
    Tap({3, 0});
    EXPECT_EQ(toggle.clicks, 1);
}

TEST_F(SceneButtonTest, APopupsDimmingBackgroundKeepsTouchesFromTheButtons) {
    Button b = Make({0, 0});
    Count(b);
    Canvas& canvas = UiFactory::CreateCanvas("popups");
    // The blocker lies over the whole scene, so the tap hits the interface first and the button
    // never sees the press.
    UiImage& blocker = UiFactory::CreateBlocker(canvas.gameObject());
    Frames(1);
    Tap({0, 0});
    EXPECT_EQ(b.clicks, 0);
    EXPECT_FALSE(b.button->pDown());

    blocker.gameObject().SetActive(false); // the popup closed
    Frames(1);
    Tap({0, 0});
    EXPECT_EQ(b.clicks, 1);
}

TEST_F(SceneButtonTest, MissingSpritesAndRendererAreSkipped) {
    GameObject& o = GameObject::Create("bare");
    // With no sprite to take a size from, the collider is added by hand so that the tap at the
    // origin has something to hit.
    o.AddComponent<BoxCollider2D>();
    auto& b = o.AddComponent<SceneButton>();
    b.canFixed = true;
    int clicks = 0;
    b.clickEvent.Add([&] { ++clicks; });
    Frames(1);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The toggle and the click work without any picture to change.
    EXPECT_TRUE(b.Pressed());
    b.Release();
    EXPECT_FALSE(b.Pressed());
}

TEST_F(SceneButtonTest, DestroyedWhilePressedLeavesNoRunningFeedback) {
    Button b = Make({0, 0});
    Frames(1);
    Pointer(PointerPhase::Down, {0, 0});
    // The press animation is still running at this point, one frame after the press.
    Destroy(b.button->gameObject());
    Frames(20); // the press tween must not touch the dead button
    // The finger lifts after its button is gone, so the release must find no target and do no
    // harm.
    Pointer(PointerPhase::Up, {0, 0});
    EXPECT_EQ(GameObject::Find("button"), nullptr);
}

} // namespace
} // namespace Vexo
