/*
 * Steps a coin fountain through simulated time at 50 frames a second and checks how many coins are
 * out, where they are and when they go. A test builds a fountain and sets its public fields, then
 * either steps once and triggers a throw, a move, a stream or a round of bursts, or lets the
 * fountain's own delay start it. Results are read from the live child objects of the fountain and
 * from its CoinsInFlight count. Time passes in whole frames, so checks are placed a frame or more
 * away from the moment they are about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim/SceneCurve.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "wins/CoinProcAnim.h"

namespace Vexo {
namespace {

constexpr float kDt = 1.0f / 50.0f;

Prefab NamedCoin(const std::string& name) {
    return Prefab{name, [](GameObject& root) { root.transform().SetLocalScale({2, 2, 1}); }};
}

class CoinProcAnimTest : public ::testing::Test {
protected:
    // The default place is off the origin, so a coin placed in world space instead of the
    // fountain's space would miss its expected local position.
    CoinProcAnim& MakeFountain(std::vector<Prefab> templates, Vector3 at = {3, 1, 0}) {
        GameObject& object = GameObject::Create("Fountain");
        object.transform().SetLocalPosition(at);
        CoinProcAnim& fountain = object.AddComponent<CoinProcAnim>();
        fountain.coinTemplates = std::move(templates);
        return fountain;
    }
    // Leaves out children already being destroyed, so a coin on its way out no longer counts even
    // if it is still listed under the fountain.
    static std::vector<GameObject*> Coins(const CoinProcAnim& fountain) {
        std::vector<GameObject*> coins;
        for (GameObject* child : fountain.gameObject().children())
            if (!child->IsDestroying()) coins.push_back(child);
        return coins;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    Engine engine;
};

// The test leaves the coin count at its default, which must be five: with three templates the turn
// comes round to A and B again. Names are read in child order, so coins must also be added in the
// order they are thrown.
TEST_F(CoinProcAnimTest, ABurstUsesTheTemplatesInTurnAndStartsCoinsInsideItsSquare) {
    CoinProcAnim& fountain = MakeFountain({NamedCoin("A"), NamedCoin("B"), NamedCoin("C")});
    fountain.radius = 0.5f;
    fountain.coinScale = 0.5f;
    fountain.maxDelay = 10; // they wait where they appeared
    Step();
    fountain.Jump();
    const std::vector<GameObject*> coins = Coins(fountain);
    std::vector<std::string> names;
    for (GameObject* coin : coins) {
        names.push_back(coin->name());
        const Transform& t = coin->transform();
        // x and y are held to the radius separately, which makes the area a square: a coin at
        // (0.5, 0.5) passes although it lies 0.71 from the middle.
        EXPECT_LE(std::abs(t.localPosition().x), 0.5f);
        EXPECT_LE(std::abs(t.localPosition().y), 0.5f);
        EXPECT_EQ(t.localPosition().z, 0);
        EXPECT_LE(std::abs(t.localEulerAngles().z), 30.0f);
        EXPECT_FLOAT_EQ(t.localScale().x, 1.0f) << "the template's scale times coinScale";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
    EXPECT_EQ(fountain.CoinsInFlight(), 5);
}

TEST_F(CoinProcAnimTest, AFountainWithoutTemplatesThrowsNothing) {
    CoinProcAnim& fountain = MakeFountain({});
    Step();
    fountain.Jump();
    Step(5);
    EXPECT_TRUE(Coins(fountain).empty());
    EXPECT_EQ(fountain.CoinsInFlight(), 0);
}

// V01 and V02 are equal, so the coins share one start velocity, and the zero radius starts them at
// the fountain's own origin. That makes x = 1.5 t during the flight, which lets the loop recover t
// from x.
TEST_F(CoinProcAnimTest, CoinsFlyOnBallisticArcsAndGoWhenTheirTimeIsUp) {
    CoinProcAnim& fountain = MakeFountain({NamedCoin("Coin")});
    fountain.coinsCount = 3;
    fountain.radius = 0;
    fountain.maxDelay = 0;
    fountain.V01 = fountain.V02 = {1.5f, 6, 0};
    fountain.gravity = 10;
    fountain.lifeTime = 1.0f;
    Step();
    fountain.Jump();
    std::vector<GameObject*> coins = Coins(fountain);
    ASSERT_EQ(coins.size(), 3u);
    const Ref<GameObject> coin(*coins[0]);
    Step(2); // the flight starts after its (zero) wait
    for (int f = 0; f < 20; ++f) {
        Step();
        const Vector3 p = coin->transform().localPosition();
        // P + V t + A t² / 2 for the t the flight has had: find it from x, check y against it.
        const float t = p.x / 1.5f;
        // Half the gravity of 10 gives the 5. At x = 0.6 the flight is 0.4 s old, so y must be 2.4
        // - 0.8 = 1.6.
        EXPECT_NEAR(p.y, 6 * t - 5 * t * t, 1e-4f);
        EXPECT_GT(t, 0);
    }
    EXPECT_LT(coin->transform().localPosition().y, 2.0f) << "well past the top of the arc (1.8 at t = 0.6)";
    Step(40);
    EXPECT_FALSE(coin.IsAlive());
    EXPECT_TRUE(Coins(fountain).empty());
    EXPECT_EQ(fountain.CoinsInFlight(), 0);
}

// Frame 20 is 0.4 s, before the delay of 0.5 s, and frame 30 is 0.6 s, after it. The life of 10 s
// keeps the first burst up for the last 100 frames, so a second burst would show as ten coins.
TEST_F(CoinProcAnimTest, AutoJumpFiresOnceAfterItsDelay) {
    CoinProcAnim& fountain = MakeFountain({NamedCoin("Coin")});
    fountain.autoJump = true;
    fountain.autoJumpdelay = 0.5f;
    fountain.lifeTime = 10;
    Step(20);
    EXPECT_TRUE(Coins(fountain).empty());
    Step(10);
    EXPECT_EQ(Coins(fountain).size(), 5u);
    Step(100);
    EXPECT_EQ(Coins(fountain).size(), 5u);
}

// At the end speed of 6 a frame covers 0.12 units, so the last position seen before the coin goes
// home can fall that much short of x = 2 + 4 = 6. The lower bound of 5.8 allows for it. Home is
// the fountain's own place, (2, 2).
TEST_F(CoinProcAnimTest, MoveSendsTheCoinAlongTheCurveAndBackHome) {
    CoinProcAnim& fountain = MakeFountain({}, {2, 2, 0});
    SceneCurve& curve = fountain.gameObject().AddComponent<SceneCurve>();
    curve.SetHandles({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}});
    GameObject& coin = GameObject::Create("Coin");
    fountain.coin = Ref<GameObject>(coin);
    fountain.startSpeed = 2;
    fountain.endSpeed = 6;
    Step();
    fountain.Move();
    float furthest = 0;
    for (int f = 0; f < 100; ++f) {
        Step();
        furthest = std::max(furthest, coin.transform().position().x);
    }
    // The path ends at its last handle, (4, 0) in the fountain's space, and the coin is put back
    // home in the frame it arrives.
    EXPECT_GT(furthest, 5.8f);
    EXPECT_LE(furthest, 6.0f);
    EXPECT_NEAR(coin.transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(coin.transform().position().y, 2, 1e-4f);
}

TEST_F(CoinProcAnimTest, AStreamSendsCoinsOneAfterAnotherAlongACurveTheyLeaveOnArrival) {
    CoinProcAnim& fountain = MakeFountain({NamedCoin("A"), NamedCoin("B")}, {0, 0, 0});
    fountain.startSpeed = fountain.endSpeed = 10;
    GameObject& pathObject = GameObject::Create("Path");
    pathObject.transform().SetLocalPosition({0, 5, 0});
    SceneCurve& path = pathObject.AddComponent<SceneCurve>();
    path.SetHandles({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    Step();
    fountain.Stream(Ref<SceneCurve>(path), 4, 0.2f, 0.1f);
    int most = 0;
    // Refs rather than bare pointers: a later coin may be given the address of one already gone
    // and would then pass for a coin seen before.
    std::vector<Ref<GameObject>> seen;
    for (int f = 0; f < 100; ++f) {
        Step();
        const std::vector<GameObject*> coins = Coins(fountain);
        most = std::max(most, static_cast<int>(coins.size()));
        for (GameObject* c : coins) {
            EXPECT_NEAR(c->transform().position().y, 5, 1e-4f) << "on the curve, in its own space";
            if (std::none_of(seen.begin(), seen.end(), [c](const Ref<GameObject>& r) { return r.Refers(c); }))
                seen.emplace_back(*c);
        }
    }
    // 10 units at 10 a second, a coin every 0.2 s: four out at once at most, all gone by the end.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_LE(most, 4);
    EXPECT_GE(most, 3);
    EXPECT_TRUE(Coins(fountain).empty());
    EXPECT_EQ(fountain.CoinsInFlight(), 0);
}

// The first burst comes inside StartRoutine, before a frame has passed. The gap puts the second at
// 0.5 s, and another gap plus the rest puts the third at 3 s: frame 146 (2.92 s) is still before
// it, frame 151 (3.02 s) after it.
TEST_F(CoinProcAnimTest, BurstsFireEachFountainInTurnUntilNoneIsLeft) {
    CoinProcAnim& a = MakeFountain({NamedCoin("A")});
    CoinProcAnim& b = MakeFountain({NamedCoin("B")});
    a.lifeTime = b.lifeTime = 0.1f;
    a.maxDelay = b.maxDelay = 0;
    GameObject& show = GameObject::Create("Show");
    CoinProcAnim& owner = show.AddComponent<CoinProcAnim>(); // any component runs the routine
    Step();
    int bursts = 0;
    owner.StartRoutine(CoinProcAnim::Bursts({Ref<CoinProcAnim>(a), Ref<CoinProcAnim>(b)}, 0.5f, 2.0f, [&] { ++bursts; }));
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(a.CoinsInFlight(), 5);
    EXPECT_EQ(b.CoinsInFlight(), 0);
    Step(26);
    EXPECT_EQ(bursts, 2) << "the second fountain half a second later";
    EXPECT_GT(b.CoinsInFlight(), 0);
    Step(24 + 96); // the gap after the last fountain, then most of the rest
    EXPECT_EQ(bursts, 2) << "then a rest of two seconds";
    Step(5);
    EXPECT_EQ(bursts, 3);
    Destroy(a.gameObject());
    Destroy(b.gameObject());
    Step(200);
    EXPECT_EQ(bursts, 3);
}

// A fountain its window has hidden (a celebration at the end of its close) throws nothing: no
// coin is made under it that could never fly, and no routine is asked of its hidden object.
TEST_F(CoinProcAnimTest, BurstsPassOverAHiddenFountainUntilItShowsAgain) {
    CoinProcAnim& shown = MakeFountain({NamedCoin("A")});
    CoinProcAnim& hidden = MakeFountain({NamedCoin("B")});
    shown.lifeTime = 0.1f;
    hidden.lifeTime = 10; // its coins are still up when looked at
    shown.maxDelay = hidden.maxDelay = 0;
    GameObject& show = GameObject::Create("Show");
    CoinProcAnim& owner = show.AddComponent<CoinProcAnim>();
    Step();
    hidden.gameObject().SetActive(false);
    std::vector<std::string> warnings;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) warnings.push_back(line);
    });
    int bursts = 0;
    owner.StartRoutine(CoinProcAnim::Bursts({Ref<CoinProcAnim>(shown), Ref<CoinProcAnim>(hidden)}, 0.5f, 2.0f,
                                            [&] { ++bursts; }));
    Step(26);
    EXPECT_EQ(bursts, 1) << "the hidden one is passed over";
    EXPECT_TRUE(hidden.gameObject().children().empty());
    EXPECT_EQ(hidden.CoinsInFlight(), 0);
    hidden.gameObject().SetActive(true);
    // Three bursts by 3.04 s are possible only if the passed-over fountain costs no gap of its
    // own: one gap of 0.5 s, the rest of 2 s, the first fountain at 2.5 s and the other at 3 s.
    Step(2 * 50 + 26); // the rest, then the next round
    EXPECT_EQ(bursts, 3) << "shown again, it throws in its turn";
    EXPECT_GT(hidden.CoinsInFlight(), 0);
    // The sink writes to a local vector, so it has to be replaced before this function returns;
    // the fixture's engine lives longer than that vector.
    Log::SetSink(previous);
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(CoinProcAnimTest, DestroyingAFountainMidBurstTakesItsCoinsWithIt) {
    CoinProcAnim& fountain = MakeFountain({NamedCoin("Coin")});
    fountain.coinsCount = 8;
    Step();
    fountain.Jump();
    Step(10);
    std::vector<Ref<GameObject>> coins;
    for (GameObject* c : Coins(fountain)) coins.emplace_back(*c);
    Destroy(fountain.gameObject());
    Step(5);
    for (const Ref<GameObject>& c : coins) EXPECT_FALSE(c.IsAlive());
}

} // namespace
} // namespace Vexo
