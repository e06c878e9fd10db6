/*
 * Taps a row of scene buttons through the camera and touch pad and checks which reels the feature
 * holds, which multiplier it reports and which values its event raises. A press toggles a button
 * at once, but the feature takes up the change on the release, when the button reports its click.
 * It then drops the oldest hold if there are too many, updates the labels and raises the
 * multiplier. GetHoldReels and GetMultiplier can differ from the last raised value, because they
 * also take account of a button that was released by code or is under a resting finger.
 */
#include "player/HoldFeature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/TouchPad.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "player/SceneButton.h"

namespace Vexo {
namespace {

// Five hold buttons in a row under the reels, pressed through the touch pad, and two labels.
class HoldFeatureTest : public ::testing::Test {
protected:
    static constexpr int reels = 5;
    Engine engine;
    Camera* camera = nullptr;
    HoldFeature* hold = nullptr;
    std::vector<SceneButton*> buttons;
    std::vector<TextRenderer*> labels;
    std::vector<int> raised;
    SpritePtr normal = Sprite::FromImage(Image(80, 80, Color::White()), "hold");
    SpritePtr held = Sprite::FromImage(Image(80, 80, Color::Black()), "held");

    // multipliers must hold at least four entries, since the first four are read without a check.
    // maxHold is the number of reels that may be held together; zero allows none.
    void Build(int maxHold = 2, std::vector<int> multipliers = {2, 4, 6, 8}) {
        camera = &GameObject::Create("camera").AddComponent<Camera>();
        GameObject::Create("touchpad").AddComponent<TouchPad>();
        Engine::BuildScope scope;
        for (int i = 0; i < reels; ++i) {
            GameObject& o = GameObject::Create("hold " + std::to_string(i));
            o.transform().SetPosition({X(i), -4, 0});
            o.AddComponent<SpriteRenderer>(normal);
            auto& b = o.AddComponent<SceneButton>();
            b.normalSprite = normal;
            b.pressedSprite = held;
            b.canFixed = true;
            buttons.push_back(&b);
        }
        for (int i = 0; i < 2; ++i) labels.push_back(&GameObject::Create("x" + std::to_string(i)).AddComponent<TextRenderer>());
        hold = &GameObject::Create("hold").AddComponent<HoldFeature>();
        // The order of this list sets the reel numbers: flag i of GetHoldReels belongs to button
        // i.
        for (SceneButton* b : buttons) hold->holdButtons.emplace_back(b);
        for (TextRenderer* l : labels) hold->multiplierText.emplace_back(l);
        hold->multiplierText.emplace_back(); // a missing label is skipped
        hold->settings.maxHold = maxHold;
        hold->settings.betMultiplier_1 = multipliers[0];
        hold->settings.betMultiplier_2 = multipliers[1];
        hold->settings.betMultiplier_3 = multipliers[2];
        hold->settings.betMultiplier_4 = multipliers[3];
        // Records each raised value, repeats included, so tests can check how often the event
        // fires as well as what it carries.
        hold->ChangeBetMultiplierEvent.Add([this](int m) { raised.push_back(m); });
    }

    // Places the reels at x = -4, -2, 0, 2 and 4, so a tap at X(i) lands on the middle of button
    // i.
    static float X(int reel) { return -4.0f + 2.0f * static_cast<float>(reel); }

    // Press and release each get a frame of their own, because the button toggles on the first and
    // reports its click on the second.
    void Tap(int reel) {
        const Vector2 screen = camera->WorldToScreenPoint({X(reel), -4, 0}).XY();
        engine.input().QueuePointer({0, PointerPhase::Down, screen});
        engine.Step(1 / 60.f);
        engine.input().QueuePointer({0, PointerPhase::Up, screen});
        engine.Step(1 / 60.f);
    }

    std::vector<bool> Held(std::vector<int> reelsHeld) const {
        std::vector<bool> flags(reels, false);
        for (int r : reelsHeld) flags[static_cast<std::size_t>(r)] = true;
        return flags;
    }
    // Keeps the order of pressed(), which is oldest hold first, whereas Held gives flags in reel
    // order.
    std::vector<int> PressedReels() const {
        std::vector<int> out;
        for (const Ref<SceneButton>& r : hold->pressed())
            for (int i = 0; i < reels; ++i)
                if (r.Get() == buttons[static_cast<std::size_t>(i)]) out.push_back(i);
        return out;
    }
};

TEST_F(HoldFeatureTest, StartsWithNothingHeldAndShowsOne) {
    Build();
    engine.Step(1 / 60.f);
    EXPECT_EQ(hold->Length(), reels);
    EXPECT_EQ(hold->GetMultiplier(), 1);
    EXPECT_EQ(hold->GetHoldReels(), Held({}));
    for (TextRenderer* l : labels) EXPECT_EQ(l->text, "1");
    EXPECT_TRUE(raised.empty());
}

TEST_F(HoldFeatureTest, MultiplierGrowsWithTheHeldReelsUpToTheFourthFactor) {
    Build(reels);
    engine.Step(1 / 60.f);
    // There are four factors for five reels, so the fifth hold stays at 8.
    const std::vector<int> expected{2, 4, 6, 8, 8};
    for (int i = 0; i < reels; ++i) {
        Tap(i);
        EXPECT_EQ(hold->multiplier(), expected[static_cast<std::size_t>(i)]) << i + 1 << " held";
        EXPECT_EQ(labels[0]->text, std::to_string(expected[static_cast<std::size_t>(i)]));
        EXPECT_EQ(labels[1]->text, labels[0]->text);
    }
    // The fifth tap still raises its event although the value does not change.
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(hold->GetHoldReels(), Held({0, 1, 2, 3, 4}));
}

TEST_F(HoldFeatureTest, HoldingOneReelMoreThanAllowedReleasesTheOldest) {
    Build(2);
    engine.Step(1 / 60.f);
    Tap(0);
    Tap(3);
    // The list is {0, 3} before this tap. Adding reel 1 makes three with two allowed, so reel 0
    // goes and {3, 1} remains.
    Tap(1);
    EXPECT_EQ(PressedReels(), (std::vector<int>{3, 1}));
    EXPECT_FALSE(buttons[0]->Pressed());
    EXPECT_EQ(buttons[0]->spriteRenderer()->sprite, normal);
    EXPECT_EQ(hold->GetMultiplier(), 4);
    // Swapping the oldest hold for the new one raises a single 4, with no 2 in between for the
    // release.
    EXPECT_EQ(raised, (std::vector<int>{2, 4, 4}));
    EXPECT_EQ(hold->GetHoldReels(), Held({1, 3}));
}

TEST_F(HoldFeatureTest, ReleasingAHeldReelLowersTheMultiplierAtOnce) {
    Build(2);
    engine.Step(1 / 60.f);
    Tap(2);
    Tap(4);
    // A second tap on a held reel lets it go, leaving reel 4 alone with the first factor.
    Tap(2);
    EXPECT_EQ(PressedReels(), (std::vector<int>{4}));
    EXPECT_EQ(hold->multiplier(), 2);
    EXPECT_EQ(labels[0]->text, "2");
    EXPECT_EQ(hold->GetHoldReels(), Held({4}));
    Tap(4);
    EXPECT_EQ(hold->multiplier(), 1);
    EXPECT_EQ(hold->GetHoldReels(), Held({}));
    EXPECT_EQ(raised, (std::vector<int>{2, 4, 2, 1}));
}

TEST_F(HoldFeatureTest, NoReelIsHeldWhenHoldingIsNotAllowed) {
    Build(0);
    engine.Step(1 / 60.f);
    // The new hold is itself the one too many and is released again. The event still fires, with
    // the multiplier 1.
    Tap(1);
    EXPECT_FALSE(buttons[1]->Pressed());
    EXPECT_TRUE(hold->pressed().empty());
    EXPECT_EQ(hold->GetHoldReels(), Held({}));
    EXPECT_EQ(raised, (std::vector<int>{1}));
}

TEST_F(HoldFeatureTest, FactorsBelowOneCountAsOne) {
    // One and two held reels would give 0 and -3, and both count as 1. The third factor is used as
    // it stands.
    Build(4, {0, -3, 6, 8});
    engine.Step(1 / 60.f);
    Tap(0);
    EXPECT_EQ(hold->multiplier(), 1);
    Tap(1);
    EXPECT_EQ(hold->multiplier(), 1);
    Tap(2);
    EXPECT_EQ(hold->multiplier(), 6);
}

TEST_F(HoldFeatureTest, AButtonReleasedByCodeIsNoLongerHeld) {
    Build(2);
    engine.Step(1 / 60.f);
    Tap(0);
    Tap(1);
    // Release fires no click, so the feature gets no event here and has to look at the button's
    // own state to see that reel 0 is free.
    buttons[0]->Release();
    EXPECT_EQ(hold->GetHoldReels(), Held({1}));
    Tap(2); // room for a second reel: nothing else is released
    EXPECT_TRUE(buttons[1]->Pressed());
    EXPECT_EQ(PressedReels(), (std::vector<int>{1, 2}));
    EXPECT_EQ(hold->multiplier(), 4);
}

// A finger resting on a hold button (down, not yet up) has not clicked: it holds nothing and
// raises nothing, and a held reel under a resting finger is neither held nor paid for.
TEST_F(HoldFeatureTest, APressNotYetReleasedHoldsNothing) {
    Build(2);
    engine.Step(1 / 60.f);
    Tap(0);
    Tap(1);
    // Two reels are already held, the most allowed, so this press makes three buttons look pressed
    // at the same time.
    const Vector2 third = camera->WorldToScreenPoint({X(2), -4, 0}).XY();
    engine.input().QueuePointer({0, PointerPhase::Down, third});
    engine.Step(1 / 60.f);
    ASSERT_TRUE(buttons[2]->Pressed()) << "the button toggles on the press";
    EXPECT_EQ(hold->GetHoldReels(), Held({0, 1})) << "past maxHold through a resting finger";
    EXPECT_EQ(hold->GetMultiplier(), 4);
    // The release completes the click: reel 0, the oldest, is dropped and reel 2 joins reel 1.
    engine.input().QueuePointer({0, PointerPhase::Up, third});
    engine.Step(1 / 60.f);
    EXPECT_EQ(hold->GetHoldReels(), Held({1, 2}));

    // Now the finger lands on reel 1, which is held. The press toggles it off, so reel 2 is the
    // one that still counts and the multiplier falls to the first factor.
    const Vector2 first = camera->WorldToScreenPoint({X(1), -4, 0}).XY();
    engine.input().QueuePointer({0, PointerPhase::Down, first});
    engine.Step(1 / 60.f);
    EXPECT_EQ(hold->GetHoldReels(), Held({2}));
    EXPECT_EQ(hold->GetMultiplier(), 2) << "the multiplier counts the same reels";
    // Three completed taps gave three values. The last press has no release yet and so adds none.
    EXPECT_EQ(raised, (std::vector<int>{2, 4, 4}));
}

// A feature with no buttons and no labels must start and answer its queries without failing.
TEST(HoldFeatureBareTest, WithoutButtonsTheLengthIsZeroAndTheMultiplierOne) {
    Engine engine;
    auto& hold = GameObject::Create("hold").AddComponent<HoldFeature>();
    engine.Step(1 / 60.f);
    EXPECT_EQ(hold.Length(), 0);
    EXPECT_EQ(hold.GetMultiplier(), 1);
    EXPECT_TRUE(hold.GetHoldReels().empty());
}

} // namespace
} // namespace Vexo
