#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Prefab.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

class CoinProcAnim;
class GameObject;
class LampsController;
class SceneCurve;

// The decorative effects drawn by code and put together for a scene: rows of lamps, coin
// fountains and the curves coins travel along. Sizes and positions are world units.
class EffectsArt final {
public:
    EffectsArt() = delete;

    // A dark bulb in its socket, `size` units across, tinted towards `color`.
    static SpritePtr Lamp(float size, Color color);
    // The same bulb lit, with a halo twice its size.
    static SpritePtr LampLit(float size, Color color);
    // A gold coin for world fountains.
    static Prefab WorldCoin(float size);

    // `count` lamps evenly from `from` to `to` (local to `parent`) under one object called `name`;
    // set the returned controller's lampFlash to pick the mode.
    static LampsController& LampRow(GameObject& parent, const std::string& name, Vector3 from, Vector3 to, int count,
                                    float lampSize, Color color, int sortingOrder = 40);
    // A fountain at `localPosition` that throws coins up and out, falling well past the screen's
    // bottom before they go.
    static CoinProcAnim& CoinFountain(GameObject& parent, const std::string& name, Vector3 localPosition,
                                      float coinSize = 0.42f);
    // A curve through `handles` (local to its own object at `localPosition`), drawn as a faint
    // dotted trail when `drawn`.
    static SceneCurve& Curve(GameObject& parent, const std::string& name, Vector3 localPosition,
                             std::vector<Vector3> handles, bool drawn);
};

} // namespace Vexo
