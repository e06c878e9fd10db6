#pragma once
#include "content/MachineDef.h"

namespace Vexo {

class Camera;
class GameObject;
class Scene;
struct MachineLayout;

// Builds a machine scene from its definition: camera and backdrop, the managers (player, popups,
// sound, touch pad, line events) and the machine's working parts (spin controller, wins and their
// show, lines, controls), then each part of the screen in turn: the reels window, the panel and
// the top bar.
class MachineScene final {
public:
    static void Build(Scene& scene, const MachineDef& machine);
    // The camera's view and the backdrop behind it for a layout.
    static void LayCamera(const ThemeSettings& theme, const MachineLayout& layout, Camera& camera, GameObject* backdrop);

    // Names of the panel's objects, for tests and tools that press them.
    static constexpr const char* kSpinButton = "SpinButton";
    static constexpr const char* kAutoButton = "AutoButton";
    static constexpr const char* kLinesPlus = "LinesPlus";
    static constexpr const char* kLinesMinus = "LinesMinus";
    static constexpr const char* kBetPlus = "BetPlus";
    static constexpr const char* kBetMinus = "BetMinus";
    static constexpr const char* kMaxBet = "MaxBet";
};

} // namespace Vexo
