#pragma once

namespace Vexo {

class Scene;

// The effects room: every lamp mode side by side, a lamp row walking through the modes, coin
// fountains, a coin travelling a curve, and the bonus chest game and the big-win window behind
// buttons. A place for designers to see the effects without playing for them; the chest pays
// into a wallet that is not saved.
class EffectsScene final {
public:
    static void Build(Scene& scene);

    static constexpr const char* kName = "Effects";
    static constexpr const char* kOpenChest = "OpenChest";
    static constexpr const char* kOpenBigWin = "OpenBigWin";
};

} // namespace Vexo
