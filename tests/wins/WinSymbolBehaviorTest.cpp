/*
 * Runs the win effects of a single symbol, namely pulse, blink, frame animation and jump, frame by
 * frame on a machine with one tile. A test registers effect templates on the controller, calls
 * Ready() for the first frame and the icon, then asks the tile for an effect by name and steps the
 * engine. The effect hangs on the tile as its win object until DestroyWinObject() takes it away.
 * Either way, finished or interrupted, the tile must end up as it was and no extra object may
 * remain.
 */
#include "wins/WinSymbolBehavior.h"

#include <gtest/gtest.h>

#include "core/SlotController.h"
#include "core/SlotSymbol.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "wins/WinEffectTemplates.h"
#include "wins/WinJumpBehavior.h"
#include "wins/WinSpriteBlinkBehavior.h"
#include "wins/WinSpriteScaleBehavior.h"
#include "wins/WinSpriteSeqAnimBehavior.h"

namespace Vexo {
namespace {

constexpr float kDt = 1 / 60.f;

// A machine with one tile showing one symbol; its win effects are the templates under test.
class WinSymbolBehaviorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No frame is run here. Each test can still set its effect templates and jump targets
        // before Ready() takes the first step.
        Engine::BuildScope scope;
        GameObject& root = GameObject::Create("Machine");
        slot = &root.AddComponent<SlotController>();
        GameObject& tileObject = GameObject::Create("Tile", &root);
        tileObject.transform().SetLocalPosition({2, 1, 0});
        tileRenderer = &tileObject.AddComponent<SpriteRenderer>();
        // A fixed base for the sorting checks: effects drawn over the symbol need a higher order
        // than 20.
        tileRenderer->sortingOrder = 20;
        tile = &tileObject.AddComponent<SlotSymbol>();
        icon.name = "cherry";
        icon.iconSprite = Sprite::FromImage(Image(100, 100, Color(1, 0, 0, 1)), "cherry", 100);
    }

    // Runs the first frame (set-up) and shows the tile's symbol.
    void Ready() {
        // The step comes before SetIcon(), so the tile has been through its first frame when it
        // receives the symbol.
        engine.Step(kDt);
        tile->SetIcon(icon, 0);
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
    }

    // Gives null both when the tile has no win object and when that object lacks a T, so one
    // ASSERT_NE covers both cases.
    template <class T> T* Effect() const {
        GameObject* object = tile->wsb();
        return object ? object->GetComponent<T>() : nullptr;
    }

    Engine engine;
    SlotController* slot = nullptr;
    SlotSymbol* tile = nullptr;
    SpriteRenderer* tileRenderer = nullptr;
    SlotIcon icon;
};

TEST_F(WinSymbolBehaviorTest, SortingCounterWrapsAboveNinetyNine) {
    // The counter is shared by the effects and reached through a static call, so a test that
    // depends on its value sets it first.
    WinSymbolBehavior::AddSortingOrder() = 98;
    EXPECT_EQ(WinSymbolBehavior::GetNextAddSortingOrder(), 99);
    // 100 is still handed out, because the wrap comes on the call after it: 98 gives 99, then 100,
    // then 0.
    EXPECT_EQ(WinSymbolBehavior::GetNextAddSortingOrder(), 100);
    EXPECT_EQ(WinSymbolBehavior::GetNextAddSortingOrder(), 0);
    EXPECT_EQ(WinSymbolBehavior::GetNextAddSortingOrder(), 1);
}

TEST_F(WinSymbolBehaviorTest, ScalePulsesTheSymbolAndRestoresItsScale) {
    slot->winSymbolBehaviors = {{"spritescale", WinEffectTemplates::Scale("spritescale", 3)}};
    Ready();
    // A scale other than 1 shows that the pulse is relative to the tile's own scale and returns to
    // that, not to 1.
    tile->transform().SetLocalScale({0.8f, 0.8f, 1});
    // The template is registered as "spritescale", and asking for "scale" still has to find it.
    tile->ShowWinTemplate("scale");
    engine.Step(kDt); // the effect starts
    auto* scale = Effect<WinSpriteScaleBehavior>();
    ASSERT_NE(scale, nullptr);
    EXPECT_FLOAT_EQ(scale->localScale.x, 0.8f);

    float largest = 0;
    // 30 frames are 0.5 s, longer than one pulse of 0.3 s, so the peak is seen: 0.8 * 1.1 = 0.88.
    // The three pulses need 0.9 s, so the sequence is still running afterwards.
    for (int i = 0; i < 30; ++i) {
        engine.Step(kDt);
        largest = std::max(largest, tile->transform().localScale().x);
    }
    EXPECT_NEAR(largest, 0.88f, 0.002f); // 110 %
    EXPECT_FALSE(scale->tweenSeq.IsComplete());

    Run(1.0f); // three pulses of 0.3 s
    EXPECT_TRUE(scale->tweenSeq.IsComplete());
    EXPECT_EQ(tile->transform().localScale(), Vector3(0.8f, 0.8f, 1));
}

TEST_F(WinSymbolBehaviorTest, RemovingTheScaleEffectMidPulseRestoresTheScale) {
    slot->winSymbolBehaviors = {{"spritescale", WinEffectTemplates::Scale("spritescale", 3)}};
    Ready();
    tile->ShowWinTemplate("spritescale");
    Run(0.2f);
    // Makes sure the pulse, 0.2 s into its 0.3 s, has really enlarged the tile; otherwise the
    // restored scale below would prove nothing.
    ASSERT_GT(tile->transform().localScale().x, 1.0f);
    tile->DestroyWinObject();
    engine.Step(kDt);
    EXPECT_EQ(tile->transform().localScale(), Vector3::One());
    EXPECT_EQ(tile->wsb(), nullptr);
    Run(1.0f); // nothing left running touches the tile
    EXPECT_EQ(tile->transform().localScale(), Vector3::One());
}

TEST_F(WinSymbolBehaviorTest, EffectRemovedBeforeItsFirstFrameLeavesTheSymbolAlone) {
    slot->winSymbolBehaviors = {{"spritescale", WinEffectTemplates::Scale("spritescale", 3)}};
    Ready();
    tile->transform().SetLocalScale({0.7f, 0.7f, 1});
    tile->ShowWinTemplate("spritescale");
    // The effect starts with the next step, so at this point it has changed nothing, and its
    // removal must leave the 0.7 alone.
    tile->DestroyWinObject(); // same frame: the effect never played
    Run(0.5f);
    EXPECT_EQ(tile->transform().localScale(), Vector3(0.7f, 0.7f, 1));
}

TEST_F(WinSymbolBehaviorTest, BlinkFadesItsOwnSpriteCountTimes) {
    struct Case {
        int count;
        int fades; // fade-outs seen
        float running, done;
    };
    // A count of 0 still fades once. At the time running the sequence must not have ended yet, and
    // by done it must have.
    for (const Case c : {Case{0, 1, 0.3f, 0.7f}, Case{5, 5, 2.3f, 2.9f}}) {
        SCOPED_TRACE(c.count);
        slot->winSymbolBehaviors = {{"blink", WinEffectTemplates::Blink("blink", c.count)}};
        Ready();
        tile->ShowWinTemplate("blink");
        engine.Step(kDt);
        auto* blink = Effect<WinSpriteBlinkBehavior>();
        ASSERT_NE(blink, nullptr);
        auto* glow = blink->GetComponent<SpriteRenderer>();
        ASSERT_NE(glow, nullptr);
        EXPECT_NE(glow->sprite, nullptr);
        EXPECT_GT(glow->sortingOrder, tileRenderer->sortingOrder); // above the symbol

        int fades = 0;
        bool wasLow = false;
        float t = 0;
        for (; t < c.running; t += kDt) {
            engine.Step(kDt);
            const bool low = glow->color.a < 0.05f;
            // Counts the moments when alpha drops below 0.05, not the frames spent there, so a
            // fade that stays low for several frames counts once.
            if (low && !wasLow) ++fades;
            wasLow = low;
        }
        EXPECT_FALSE(blink->tweenSeq.IsComplete());
        // Goes on from the same t, fades and wasLow, so a fade that began before the check is
        // neither lost nor counted twice.
        for (; t < c.done; t += kDt) {
            engine.Step(kDt);
            const bool low = glow->color.a < 0.05f;
            if (low && !wasLow) ++fades;
            wasLow = low;
        }
        EXPECT_TRUE(blink->tweenSeq.IsComplete());
        EXPECT_EQ(fades, c.fades);
        EXPECT_FLOAT_EQ(glow->color.a, 1.0f);
        // Takes the effect off the tile before the next case registers its own template.
        tile->DestroyWinObject();
        engine.Step(kDt);
    }
}

TEST_F(WinSymbolBehaviorTest, SeqAnimReplacesTheSymbolUntilRemoved) {
    slot->winSymbolBehaviors = {{"seq", WinEffectTemplates::SeqAnim("seq")}};
    Ready();
    // Makes the order checked below predictable: the next counter value is 1, and added to the
    // tile's 20 it gives 21.
    WinSymbolBehavior::AddSortingOrder() = 0;
    tile->ShowWinTemplate("seq");
    engine.Step(kDt);
    auto* seq = Effect<WinSpriteSeqAnimBehavior>();
    ASSERT_NE(seq, nullptr);
    EXPECT_FALSE(tileRenderer->enabled());
    const auto* frames = seq->GetComponent<SpriteRenderer>();
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->sortingOrder, 21);
    const SpritePtr first = frames->sprite;
    Run(0.2f);
    EXPECT_NE(frames->sprite, first); // the animation runs

    tile->DestroyWinObject();
    // Checked without a step in between: the symbol has to be visible again as soon as the removal
    // call returns.
    EXPECT_TRUE(tileRenderer->enabled());
}

TEST_F(WinSymbolBehaviorTest, JumpFliesACopyToTheTopTargetAndDropsItToTheBottom) {
    GameObject& top = GameObject::Create("top");
    // The targets lie above and below the tile, at y = 6 and y = -6, so the highest and lowest
    // points of the flight show whether both were reached.
    top.transform().SetPosition({2, 6, 0});
    GameObject& bottom = GameObject::Create("bottom");
    bottom.transform().SetPosition({2, -6, 0});
    slot->topJumpTarget = Ref<GameObject>(top);
    slot->bottomJumpTarget = Ref<GameObject>(bottom);
    slot->winSymbolBehaviors = {{"jump", WinEffectTemplates::Jump("jump")}};
    Ready();
    tile->ShowWinTemplate("jump");
    engine.Step(kDt);
    auto* jump = Effect<WinJumpBehavior>();
    ASSERT_NE(jump, nullptr);
    GameObject* clone = jump->tweenClone.Get();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->activeSelf()); // shown by the grow
    auto* copy = clone->GetComponent<SpriteRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sprite, icon.iconSprite);
    EXPECT_GT(copy->sortingOrder, tileRenderer->sortingOrder);

    // By now the copy has been switched on and has grown to 1.25 times its size, but its flight is
    // still ahead.
    Run(0.25f);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_NEAR(clone->transform().localScale().x, 1.25f, 1e-4f);
    // Up to the top target, then down to the bottom one, shrinking to half on the way.
    float highest = -100, lowest = 100, last = 0;
    // At most 90 frames, or 1.5 s. The loop ends sooner once the reference to the copy turns
    // empty, so a flight that never ended could not hang the test.
    for (int i = 0; i < 90 && jump->tweenClone; ++i) {
        engine.Step(kDt);
        // Asked again after the step, because the copy may have been destroyed during it; last
        // then keeps the scale from the frame before.
        if (GameObject* c = jump->tweenClone.Get()) {
            highest = std::max(highest, c->transform().position().y);
            lowest = std::min(lowest, c->transform().position().y);
            last = c->transform().localScale().x;
        }
    }
    EXPECT_NEAR(highest, 6.0f, 1e-3f);
    EXPECT_NEAR(lowest, -6.0f, 1e-3f);
    EXPECT_LT(last, 0.6f); // the frame before the copy is gone
    EXPECT_FALSE(jump->tweenClone);
    EXPECT_TRUE(jump->tweenSeq.IsComplete());
}

TEST_F(WinSymbolBehaviorTest, JumpCancelledInFlightRemovesItsCopy) {
    GameObject& top = GameObject::Create("top");
    GameObject& bottom = GameObject::Create("bottom");
    slot->topJumpTarget = Ref<GameObject>(top);
    slot->bottomJumpTarget = Ref<GameObject>(bottom);
    slot->winSymbolBehaviors = {{"jump", WinEffectTemplates::Jump("jump")}};
    Ready();
    // Counted after the two targets were created, so the difference later comes from the effect
    // alone.
    const size_t before = engine.activeScene().objectCount();
    tile->ShowWinTemplate("jump");
    // 0.4 s is past the 0.25 s of growing, so the copy is already in flight when the effect is
    // removed.
    Run(0.4f);
    ASSERT_EQ(engine.activeScene().objectCount(), before + 2); // the effect and its copy
    tile->DestroyWinObject();
    engine.Step(kDt);
    EXPECT_EQ(engine.activeScene().objectCount(), before);
    // Long enough for the rest of the jump to have played, had any of it survived the removal.
    Run(1.5f); // no tween is left that could touch the copy
    EXPECT_EQ(engine.activeScene().objectCount(), before);
}

TEST_F(WinSymbolBehaviorTest, JumpWithoutTargetsShowsNothing) {
    slot->winSymbolBehaviors = {{"jump", WinEffectTemplates::Jump("jump")}};
    Ready();
    const size_t before = engine.activeScene().objectCount();
    tile->ShowWinTemplate("jump");
    Run(0.5f);
    auto* jump = Effect<WinJumpBehavior>();
    ASSERT_NE(jump, nullptr);
    // The effect counts as played although it had nowhere to fly, and the one additional object is
    // the effect itself, with no copy beside it.
    EXPECT_TRUE(jump->played());
    EXPECT_FALSE(jump->tweenClone);
    EXPECT_EQ(engine.activeScene().objectCount(), before + 1);
    tile->DestroyWinObject();
    engine.Step(kDt);
    EXPECT_EQ(engine.activeScene().objectCount(), before);
}

TEST_F(WinSymbolBehaviorTest, WithoutASymbolTheEffectUsesItsDefaults) {
    Ready();
    // Stands outside the tile's hierarchy, so the effect finds no symbol to take its sorting order
    // from.
    GameObject& loose = GameObject::Create("loose");
    auto& seq = loose.AddComponent<WinSpriteSeqAnimBehavior>();
    auto& renderer = loose.AddComponent<SpriteRenderer>();
    seq.defaultSortingOrder = 40;
    // The next counter value is 5, so the renderer ends up at 40 + 5 = 45, while
    // SymbolSortingOrder() still reports the plain default.
    WinSymbolBehavior::AddSortingOrder() = 4;
    engine.Step(kDt);
    EXPECT_EQ(seq.Symbol(), nullptr);
    EXPECT_EQ(seq.SymbolSortingOrder(), 40);
    EXPECT_EQ(renderer.sortingOrder, 45);
}

} // namespace
} // namespace Vexo
