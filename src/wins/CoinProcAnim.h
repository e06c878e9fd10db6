#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

namespace Vexo {

class SceneCurve;

// A coin fountain: each Jump throws a handful of coins from around this object on ballistic arcs
// that fall away; each coin is destroyed when its flight time is over. Units are this object's
// local ones (world units in the scene, canvas pixels under an interface element). Move sends
// one coin along a scene curve instead.
class CoinProcAnim final : public Component {
public:
    // ---- Configuration (scene data)
    Ref<GameObject> coin;          // what Move sends along the curve
    float startSpeed = 0;          // Move's speeds along the curve, units per second
    float endSpeed = 5;
    float gravity = 9.8f;          // downward pull on thrown coins, units per second squared
    float lifeTime = 4;            // seconds a thrown coin flies
    Vector3 V01{1, 2, 0};          // per-axis bounds of a coin's start velocity
    Vector3 V02{1, 2, 0};
    std::vector<Prefab> coinTemplates; // coin looks, used in turn
    float maxDelay = 1;            // a coin waits up to this long before it flies
    int coinsCount = 5;            // coins per Jump
    float radius = 1;              // coins start inside a square of twice this side
    float coinScale = 1;           // scale applied to each coin
    bool autoJump = false;         // one Jump by itself, autoJumpdelay seconds after start
    float autoJumpdelay = 0;

    // One burst of coinsCount coins; nothing without coin templates.
    void Jump();
    // Sends `coin` along the curve on this object (speeds startSpeed → endSpeed) and puts it back
    // here when it arrives.
    void Move();
    // The same along any curve and for any object; `arrived` runs when it gets there.
    void Move(Ref<SceneCurve> curve, Ref<GameObject> moved, std::function<void()> arrived = nullptr);

    // Sends `count` coins made from the templates along `curve`, `gap` seconds apart after
    // `delay`, at startSpeed → endSpeed in the curve's own space; each goes when it arrives.
    void Stream(Ref<SceneCurve> curve, int count, float gap, float delay = 0);

    // Fires each fountain in turn, `gap` seconds apart, then rests `pause` seconds, over and over;
    // `onBurst` runs with every burst (its sound). A hidden fountain is passed over. Start it on
    // the component whose show it is: it stops with that, or when none of the fountains is left.
    static Routine Bursts(std::vector<Ref<CoinProcAnim>> fountains, float gap, float pause,
                          std::function<void()> onBurst = nullptr);

    // Coins of this fountain still in flight or waiting to fly, thrown or streamed.
    int CoinsInFlight() const { return inFlight_; }

    // A vector whose every component is drawn uniformly between the components of a and b.
    static Vector3 RandomRange(Vector3 a, Vector3 b);

protected:
    void Start() override;

private:
    Routine AutoJump();
    Routine Flight(Ref<GameObject> coinObject, float delay, float time);
    Routine StreamCoins(Ref<SceneCurve> curve, int count, float gap, float delay);
    Routine Carry(Ref<SceneCurve> curve, Ref<GameObject> coinObject);
    // Counts a coin in flight until it is destroyed.
    struct InFlight {
        explicit InFlight(CoinProcAnim& fountain);
        ~InFlight();
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;
        Ref<CoinProcAnim> fountain;
    };

    int inFlight_ = 0;
};

} // namespace Vexo
