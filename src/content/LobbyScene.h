#pragma once
#include <string>
#include <vector>

namespace Vexo {

class Scene;

// A door from the lobby to a machine scene.
struct MachineDoor {
    std::string title;
    int buildIndex = -1;
};

// Builds the lobby scene: title, the click-and-tween demo with its press counter, and a button
// for every machine.
class LobbyScene final {
public:
    static void Build(Scene& scene, const std::vector<MachineDoor>& machines);
};

} // namespace Vexo
