/*
 * Drives slot tiles frame by frame and checks which picture they draw, which win effect or
 * particles hang on them, and what sorting values they report. Loose tiles come from MakeTile,
 * drum tiles from a reel built by the base fixture. Tests move or relabel a tile, usually step the
 * shared `engine` so that its speed is measured, then compare the renderer's sprite with the
 * blurred or sharp picture of its icon. MakeTile refills the shared `icons`, so a test must read
 * or copy icons after calling it.
 */
#include "core/SlotSymbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ReelFixture.h"
#include "core/SlotController.h"

namespace Vexo {
namespace {

using Testing::MakeIcons;

class SlotSymbolTest : public Testing::ReelFixture {
protected:
    // A loose tile (not on a drum) showing icon 0.
    SlotSymbol& MakeTile(GameObject* parent = nullptr, bool withBlur = true) {
        GameObject& object = GameObject::Create("tile", parent);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        // Layer 3 and order 12 differ from the 0 and 10 that a tile without a renderer reports, so
        // the sorting test can tell the two sources apart.
        renderer.sortingLayer = 3;
        renderer.sortingOrder = 12;
        auto& symbol = object.AddComponent<SlotSymbol>();
        icons = MakeIcons(2);
        // Cleared before SetIcon, so the tile never receives a blurred picture for icon 0.
        if (!withBlur) icons[0].iconBlur = nullptr;
        symbol.SetIcon(icons[0], 0);
        return symbol;
    }

    static bool ShowsBlur(const SlotSymbol& s) { return s.sR->sprite == s.Icon()->iconBlur; }
    static bool ShowsSharp(const SlotSymbol& s) { return s.sR->sprite == s.Icon()->iconSprite; }

    // Moves the tile along y at `speed` units per second for a few frames.
    void Move(SlotSymbol& s, float speed) {
        // The position changes before the step, so that frame sees the displacement: at speed 12
        // the tile shifts 0.2 units in 1/60 s. Speed 0 gives three frames at rest.
        for (int i = 0; i < 3; ++i) {
            Vector3 p = s.transform().position();
            p.y += speed / 60.0f;
            s.transform().SetPosition(p);
            engine.Step(1 / 60.f);
        }
    }
};

struct SpeedCase {
    float speed;
    bool hasBlur;
    bool blurred;
};

class SlotSymbolSpeedTest : public SlotSymbolTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SlotSymbolSpeedTest, BlurredPictureExactlyWhenFasterThanTenUnitsPerSecond) {
    const SpeedCase c = GetParam();
    SlotSymbol& tile = MakeTile(nullptr, c.hasBlur);
    engine.Step(1 / 60.f);
    Move(tile, c.speed);
    // The measured speed has no sign: the case moving at -12 must read as 12.
    EXPECT_NEAR(tile.speed(), std::fabs(c.speed), 0.05f);
    EXPECT_EQ(tile.sR->sprite, c.blurred ? icons[0].iconBlur : icons[0].iconSprite);
    Move(tile, 0);
    EXPECT_TRUE(ShowsSharp(tile)) << "sharp again at rest";
}

// 12 and 8 lie on either side of the limit of 10, and -12 shows that direction does not matter. At
// 30 without a blurred picture the tile has to stay sharp rather than draw nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SlotSymbolSpeedTest,
                         ::testing::Values(SpeedCase{12, true, true}, SpeedCase{8, true, false},
                                           SpeedCase{-12, true, true}, SpeedCase{30, false, false}));

TEST_F(SlotSymbolTest, DrumTilesBlurWhileTheDrumTurnsFastNotWhenTheMachineMoves) {
    SlotGroupBehavior& reel = MakeReel(Testing::ScrambledStrip(20));
    engine.Step(1 / 60.f);
    SlotSymbol& tile = *reel.slotSymbols()[1];
    EXPECT_TRUE(ShowsSharp(tile));

    // The whole machine sliding at 60 units per second leaves the pictures sharp.
    for (int i = 0; i < 3; ++i) {
        reel.transform().Translate({1, 0, 0});
        engine.Step(1 / 60.f);
    }
    EXPECT_TRUE(ShowsSharp(tile));

    int done = 0;
    reel.NextRotateCylinderEase(EaseAnim::EaseLinear, EaseAnim::EaseLinear, EaseAnim::EaseLinear, 1.0f, 0, 0.1f, 0.1f, 7,
                                7, 10, [&] { ++done; });
    // Thirty frames are half a second, which lands in the middle of the turn.
    for (int i = 0; i < 30; ++i) engine.Step(1 / 60.f);
    for (const Ref<SlotSymbol>& s : reel.slotSymbols()) EXPECT_TRUE(ShowsBlur(*s)) << s->gameObject().name();
    EXPECT_GT(tile.speed(), SlotSymbol::blurSpeed);
    // At most two more seconds are allowed, so a callback that never comes fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 120 && !done; ++i) engine.Step(1 / 60.f);
    ASSERT_EQ(done, 1);
    // One more frame lets the tiles register that the drum has stopped before their pictures are
    // compared.
    engine.Step(1 / 60.f);
    for (const Ref<SlotSymbol>& s : reel.slotSymbols()) EXPECT_TRUE(ShowsSharp(*s)) << s->gameObject().name();
}

TEST_F(SlotSymbolTest, RelabelledWhileMovingShowsTheBlurAtOnce) {
    SlotSymbol& tile = MakeTile();
    engine.Step(1 / 60.f);
    Move(tile, 20);
    // No step follows, so SetIcon itself has to choose the picture from the speed already
    // measured. GetSprite still answers with the sharp picture while the renderer shows the
    // blurred one.
    tile.SetIcon(icons[1], 1);
    EXPECT_EQ(tile.IconID(), 1);
    EXPECT_EQ(tile.sR->sprite, icons[1].iconBlur);
    EXPECT_EQ(tile.GetSprite(), icons[1].iconSprite);
}

TEST_F(SlotSymbolTest, WinEffectComesFromTheSymbolFirstThenTheMachine) {
    GameObject& machine = GameObject::Create("machine");
    auto& slot = machine.AddComponent<SlotController>();
    slot.winSymbolBehaviors = {{"spritescale", Prefab{"machine scale", [](GameObject&) {}}},
                               {"spritescale_blink", Prefab{"machine blink", [](GameObject&) {}}}};
    SlotSymbol& tile = MakeTile(&machine);
    EXPECT_EQ(tile.Slot(), &slot);
    // Taken after MakeTile, which refills `icons`. The own effect goes on this separate icon, so
    // icons[0] stays without one for the fallback further down.
    SlotIcon own = icons[0];
    own.privateWinBehaviors = {{"spritescale_blink_own", Prefab{"own blink", [](GameObject&) {}}}};
    tile.SetIcon(own, 0);

    // "blink" occurs in both the symbol's own tag and a machine tag; the own one wins.
    tile.ShowWinTemplate("blink");
    ASSERT_NE(tile.wsb(), nullptr);
    EXPECT_EQ(tile.wsb()->name(), "own blink");
    EXPECT_EQ(tile.wsb()->parent(), &tile.gameObject());

    // The machine has a tag equal to this text, yet the symbol's longer tag is searched first and
    // contains it.
    tile.ShowWinTemplate("spritescale");
    ASSERT_NE(tile.wsb(), nullptr);
    EXPECT_EQ(tile.wsb()->name(), "own blink") << "substring match: the symbol's own tag contains it";

    tile.ShowWinTemplate("scale");
    EXPECT_EQ(tile.wsb()->name(), "own blink");
    // Kept so that the old effect can still be examined once the tile points to its replacement.
    GameObject* replaced = tile.wsb();
    tile.SetIcon(icons[0], 0); // no own effects
    // Both machine tags contain this text; the expected effect is the entry listed first, which
    // also matches exactly.
    tile.ShowWinTemplate("spritescale");
    EXPECT_EQ(tile.wsb()->name(), "machine scale");
    EXPECT_TRUE(replaced->IsDestroying()) << "the earlier effect goes";

    tile.HideSymbol();
    EXPECT_FALSE(tile.sR->enabled());
    // A tag without a match still clears the previous effect and turns the renderer back on.
    tile.ShowWinTemplate("nothing like it");
    EXPECT_EQ(tile.wsb(), nullptr);
    EXPECT_TRUE(tile.sR->enabled()) << "shown again although nothing was attached";

    tile.ShowWinTemplate("spritescale");
    GameObject* effect = tile.wsb();
    tile.HideSymbol();
    // Deactivating must undo both states set up above: the attached effect and the hidden
    // renderer.
    tile.gameObject().SetActive(false);
    EXPECT_TRUE(effect->IsDestroying()) << "disabling the tile removes its effect";
    EXPECT_EQ(tile.wsb(), nullptr);
    EXPECT_TRUE(tile.sR->enabled());
}

TEST_F(SlotSymbolTest, ParticlesAttachOnceOnTheDrumWhereTheTileIs) {
    SlotGroupBehavior& reel = MakeReel(Testing::ScrambledStrip(20));
    SlotSymbol& tile = *reel.slotSymbols()[2];
    int built = 0;
    // The prefab's build function counts its runs, which shows that the second ShowParticles(true)
    // creates nothing.
    const Prefab stars{"stars", [&built](GameObject&) { ++built; }};
    tile.ShowParticles(true, stars);
    tile.ShowParticles(true, stars);
    EXPECT_EQ(built, 1);
    ASSERT_NE(tile.particles(), nullptr);
    // The particles are parented to the drum's tile group, not to the tile, so position and tilt
    // have to be matched separately.
    EXPECT_EQ(tile.particles()->parent(), reel.TilesGroup());
    EXPECT_NEAR(Vector3::Distance(tile.particles()->transform().position(), tile.transform().position()), 0, 1e-4f);
    EXPECT_NEAR(tile.particles()->transform().eulerAngles().x, tile.transform().eulerAngles().x, 1e-3f);
    GameObject* p = tile.particles();
    tile.ShowParticles(false, stars);
    EXPECT_EQ(tile.particles(), nullptr);
    EXPECT_TRUE(p->IsDestroying());
    tile.ShowParticles(true, Prefab{});
    EXPECT_EQ(tile.particles(), nullptr) << "no template, nothing attached";
}

TEST_F(SlotSymbolTest, SortingComesFromTheRendererElseTheDefaults) {
    SlotSymbol& tile = MakeTile();
    EXPECT_EQ(tile.GetSortingOrder(), 12);
    EXPECT_EQ(tile.GetSortingLayerID(), 3);

    GameObject& bare = GameObject::Create("bare");
    SlotSymbol& plain = bare.AddComponent<SlotSymbol>();
    plain.SetIcon(icons[0], 0); // nothing to draw with: no crash
    plain.HideSymbol();
    EXPECT_EQ(plain.GetSortingOrder(), 10);
    EXPECT_EQ(plain.GetSortingLayerID(), 0);
    EXPECT_EQ(plain.GetSprite(), icons[0].iconSprite);
    // A second symbol on the same object, never given an icon, must answer null.
    EXPECT_EQ(bare.AddComponent<SlotSymbol>().GetSprite(), nullptr);
}

} // namespace
} // namespace Vexo
