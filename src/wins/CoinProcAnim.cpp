/*
 * Throws or streams coins from this component's object, with a routine of its own driving each
 * coin. Jump makes a burst at once and hands its coins to Flight, which waits, moves the coin on a
 * ballistic arc and destroys it. Stream goes through StreamCoins, which hands its coins to Carry
 * for a trip along a curve. Flight and Carry hold an InFlight while they run, and inFlight_ is the
 * sum of those. Objects are kept as Ref across waits, because they can be destroyed while a
 * routine is suspended.
 */
#include "wins/CoinProcAnim.h"

#include "anim/SceneCurve.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomGenerator.h"
#include "platform/Time.h"

namespace Vexo {

namespace {
constexpr float kMaxTilt = 30.0f; // degrees either way a coin starts turned
} // namespace

Vector3 CoinProcAnim::RandomRange(Vector3 a, Vector3 b) {
    return {Random::Range(a.x, b.x), Random::Range(a.y, b.y), Random::Range(a.z, b.z)};
}

void CoinProcAnim::Start() {
    if (autoJump) StartRoutine(AutoJump());
}

Routine CoinProcAnim::AutoJump() {
    co_await WaitSeconds(autoJumpdelay);
    Jump();
}

void CoinProcAnim::Jump() {
    Log::Info("CoinProcAnim: burst of " + std::to_string(coinsCount) + " coins from '" + gameObject().name() + "'");
    if (coinTemplates.empty()) return;
    std::vector<GameObject*> coins;
    // A negative coinsCount cast to size_t would ask for a huge block, so it is raised to 0 first;
    // the loop then makes no coins.
    coins.reserve(static_cast<size_t>(std::max(coinsCount, 0)));
    for (int k = 0; k < coinsCount; ++k)
        coins.push_back(&Instantiate(coinTemplates[static_cast<size_t>(k) % coinTemplates.size()], &gameObject()));
    for (GameObject* c : coins) {
        Transform& t = c->transform();
        t.SetLocalPosition(RandomRange({-radius, -radius, 0}, {radius, radius, 0}));
        t.SetLocalEulerAngles({0, 0, Random::Range(-kMaxTilt, kMaxTilt)});
        // Multiplies the scale the template gave, so a coinScale of 1 keeps the template's size.
        t.SetLocalScale(t.localScale() * coinScale);
        StartRoutine(Flight(Ref<GameObject>(*c), Random::Range(0.0f, maxDelay), lifeTime));
    }
}

CoinProcAnim::InFlight::InFlight(CoinProcAnim& f) : fountain(f) { ++f.inFlight_; }

CoinProcAnim::InFlight::~InFlight() {
    // The fountain can be gone before the routine that holds this count, so the Ref is checked
    // before the member is touched.
    if (CoinProcAnim* f = fountain.Get()) --f->inFlight_;
}

Routine CoinProcAnim::Flight(Ref<GameObject> coinObject, float delay, float time) {
    // Counted down however the flight ends (also when the fountain goes mid-flight).
    const InFlight counted(*this);
    co_await WaitSeconds(delay);
    const Vector3 a{0, -gravity, 0};
    const Vector3 v = RandomRange(V01, V02);
    const GameObject* start = coinObject.Get();
    // The coin may have been destroyed during the delay; returning here still lowers the count
    // through `counted`.
    if (!start) co_return;
    const Vector3 p = start->transform().localPosition();
    float t = 0;
    while (t < time) {
        co_await NextFrame();
        t += Time::deltaTime();
        // Worked out from the total time, not added up frame by frame, so the arc does not depend
        // on the frame rate. With v.y = 2 and gravity 9.8, at t = 0.5 the coin is at 1 - 1.225 =
        // -0.225 from its start height.
        if (GameObject* c = coinObject.Get()) c->transform().SetLocalPosition(p + v * t + a * (t * t / 2));
    }
    if (GameObject* c = coinObject.Get()) Destroy(*c);
}

void CoinProcAnim::Stream(Ref<SceneCurve> curve, int count, float gap, float delay) {
    if (!curve || coinTemplates.empty() || count <= 0) return;
    StartRoutine(StreamCoins(std::move(curve), count, gap, delay));
}

Routine CoinProcAnim::StreamCoins(Ref<SceneCurve> curve, int count, float gap, float delay) {
    if (delay > 0) co_await WaitSeconds(delay);
    for (int k = 0; k < count; ++k) {
        // The gap comes before each coin but the first: with count 3 and gap 0.2, coins leave
        // about 0, 0.2 and 0.4 seconds after the delay.
        if (k > 0) co_await WaitSeconds(gap);
        const SceneCurve* path = curve.Get();
        if (!path) co_return;
        GameObject& c = Instantiate(coinTemplates[static_cast<size_t>(k) % coinTemplates.size()], &gameObject());
        c.transform().SetLocalScale(c.transform().localScale() * coinScale);
        // Placed at once, so it never shows where the template put it.
        c.transform().SetPosition(path->WorldPosition(0, &path->gameObject()));
        // Started, not awaited, so the next coin does not wait for this one to arrive.
        StartRoutine(Carry(curve, Ref<GameObject>(c)));
    }
}

Routine CoinProcAnim::Carry(Ref<SceneCurve> curve, Ref<GameObject> coinObject) {
    const InFlight counted(*this);
    const SceneCurve* path = curve.Get();
    if (path)
        co_await SceneCurve::Travel(curve, coinObject, Ref<GameObject>(path->gameObject()), startSpeed, endSpeed, 0);
    if (GameObject* c = coinObject.Get()) Destroy(*c);
}

Routine CoinProcAnim::Bursts(std::vector<Ref<CoinProcAnim>> fountains, float gap, float pause,
                             std::function<void()> onBurst) {
    for (;;) {
        bool any = false;
        for (const Ref<CoinProcAnim>& ref : fountains) {
            CoinProcAnim* fountain = ref.Get();
            if (!fountain) continue;
            // Set before the hidden check, so hidden fountains keep the loop alive; it ends only
            // when no Ref resolves.
            any = true;
            // Hidden with its window (a celebration closing): it throws nothing until shown again.
            if (!fountain->gameObject().activeInHierarchy()) continue;
            fountain->Jump();
            if (onBurst) onBurst();
            co_await WaitSeconds(gap);
        }
        if (!any) co_return;
        co_await WaitSeconds(pause);
    }
}

void CoinProcAnim::Move() {
    Move(Ref<SceneCurve>(GetComponent<SceneCurve>()), coin, nullptr);
}

void CoinProcAnim::Move(Ref<SceneCurve> curve, Ref<GameObject> moved, std::function<void()> arrived) {
    SceneCurve* path = curve.Get();
    if (!path || !moved) return;
    const Ref<GameObject> home(gameObject());
    path->MoveAlongPath(moved, home, startSpeed, endSpeed, 0.0f, [moved, home, arrived = std::move(arrived)] {
        GameObject* m = moved.Get();
        const GameObject* h = home.Get();
        // The snap to home needs both objects, but `arrived` runs even if one of them has gone.
        if (m && h) m->transform().SetPosition(h->transform().position());
        if (arrived) arrived();
    });
}

} // namespace Vexo
