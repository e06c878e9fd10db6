/*
 * Checks that a prize wheel turns the right way and distance, stops on the chosen sector and
 * reports its coins once, and that a ring of lamps keeps to its limits in random mode. The wheel
 * tests share a fixture that builds the wheel and collects spin results from its event. Steered
 * spins go through SpinTo, which follows the reel angle frame by frame, while the random spin
 * calls StartSpin directly. Time moves by stepping the engine by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "rewards/LampsControllerGUI.h"
#include "rewards/Sector.h"
#include "rewards/WheelController.h"

using namespace Vexo;
using namespace VexoFW;

namespace {

// A bare wheel of eight sectors (100, 200, ... coins) with the default timings.
class WheelFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine.SetSettings(std::make_unique<MemorySettingsStore>());
        Engine::BuildScope scope;
        GameObject& root = GameObject::Create("Wheel");
        wheel = &root.AddComponent<WheelController>();
        GameObject& reel = GameObject::Create("Reel", &root);
        wheel->Reel = Ref<GameObject>(reel);
        for (int i = 0; i < 8; ++i) {
            Sector& s = GameObject::Create("Sector_" + std::to_string(i), &reel).AddComponent<Sector>();
            s.SetCoins(100 * (i + 1));
            s.bigWin = i == 7;
        }
        wheel->SpinResultEvent.Add([this](int coins, bool big) { results.push_back({coins, big}); });
        engine.Step(kDt);
    }

    // The angle has to run on past 360: the cases compare turns of 540 and -900 degrees by plain
    // subtraction, which a wrapped value would break.
    float Angle() const { return wheel->Reel->transform().localEulerAngles().z; }

    // Spins onto `sector`; returns the lowest, highest and last reel angle seen during the spin.
    struct Path {
        float low, high, end;
    };
    Path SpinTo(int sector) {
        wheel->simulate = true;
        wheel->simPos = sector;
        wheel->StartSpin();
        Path p{Angle(), Angle(), Angle()};
        // The cap is 300 frames, five seconds at this step, so a wheel that never stops fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 300 && wheel->IsSpinning(); ++i) {
            engine.Step(kDt);
            p.low = std::min(p.low, Angle());
            p.high = std::max(p.high, Angle());
        }
        EXPECT_FALSE(wheel->IsSpinning());
        p.end = Angle();
        return p;
    }

    Engine engine;
    WheelController* wheel = nullptr;
    struct Result {
        int coins;
        bool big;
    };
    std::vector<Result> results;
};

} // namespace

TEST_F(WheelFixture, TurnsWindBackFirstWholeTurnsThenSettlesOnTheSector) {
    struct Case {
        RotDir dir;
        int from, to;
        // Eight sectors are 45 degrees each, so four sectors make 180. Counter-clockwise that
        // gives 180 + 360 = 540, clockwise -180, or -180 - 720 = -900.
        float net; // degrees, counter-clockwise positive
    } cases[] = {
        {RotDir::Counter, 6, 2, 540},   // four sectors on and one whole turn
        {RotDir::Counter, 2, 2, 720},   // the sector already there: a full turn more
        {RotDir::Counter, 2, 6, 540},
        {RotDir::ClockWise, 2, 6, -180},
        {RotDir::ClockWise, 6, 2, -900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        wheel->rotDir = RotDir::Counter;
        SpinTo(c.from);
        ASSERT_EQ(wheel->currSector(), c.from);
        wheel->rotDir = c.dir;
        const float start = Angle();
        // Drops the approach spin's result, which the size check below would otherwise count too.
        results.clear();
        const Path p = SpinTo(c.to);
        EXPECT_NEAR(p.end - start, c.net, 0.05f);
        // Back 5° first and 5° too far at the end, against the turn. The wind-back's last step and
        // the main turn's first share a frame, so its deepest point is seen one step short.
        const float sign = c.net > 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(sign > 0 ? p.low - start : p.high - start, -sign * 5, 0.5f);
        // For a net of 540 the angle must peak near start + 545. For -180 it must bottom out near
        // start - 185, after a wind-back to about start + 5.
        EXPECT_NEAR(sign > 0 ? p.high - start : p.low - start, c.net + sign * 5, 0.05f);
        EXPECT_EQ(wheel->currSector(), c.to);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].coins, 100 * (c.to + 1));
    }
}

TEST_F(WheelFixture, ASecondSpinWhileTurningIsIgnoredAndTheRandomSectorIsPaid) {
    wheel->StartSpin();
    // The target is known as soon as the spin starts, so a second StartSpin that drew again could
    // show up as a changed sector.
    const int sector = wheel->nextSector();
    for (int i = 0; i < 10; ++i) engine.Step(kDt);
    wheel->StartSpin();
    EXPECT_EQ(wheel->nextSector(), sector);
    for (int i = 0; i < 300 && wheel->IsSpinning(); ++i) engine.Step(kDt);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].coins, 100 * (sector + 1));
    EXPECT_EQ(results[0].big, sector == 7);
}

TEST(LampsControllerGUITest, RandomLightsAtMostFiveAndNeverTheLastLamp) {
    Engine engine;
    engine.SetSettings(std::make_unique<MemorySettingsStore>());
    LampsControllerGUI* lamps = nullptr;
    {
        Engine::BuildScope scope;
        GameObject& ring = GameObject::Create("Lamps");
        for (int i = 0; i < 10; ++i) GameObject::Create("Lamp_" + std::to_string(i), &ring).AddComponent<SpriteRenderer>();
        lamps = &ring.AddComponent<LampsControllerGUI>();
        lamps->lampOn = Sprite::FromImage(Image(4, 4, Color::White()), "on");
    }
    int most = 0;
    bool lastLit = false;
    // Samples 1200 frames, 20 seconds of play. Expecting exactly 5 shows that the limit is reached
    // as well as kept.
    for (int i = 0; i < 60 * 20; ++i) {
        engine.Step(1.0f / 60.0f);
        most = std::max(most, lamps->LitCount());
        lastLit = lastLit || lamps->lampsOn().back()->gameObject().activeSelf();
    }
    EXPECT_EQ(most, 5);
    EXPECT_FALSE(lastLit);
    // All ten lit, the last included, shows that the last lamp stayed dark above because of the
    // mode and not because it can't light.
    lamps->lampFlash = LampsFlash::NoneEnabled;
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(lamps->LitCount(), 10);
}
