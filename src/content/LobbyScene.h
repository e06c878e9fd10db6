#pragma once
#include <memory>
#include <string>
#include <vector>
#include "content/MachineDef.h"

namespace Vexo {

class Scene;

// A door from the lobby to a machine scene.
struct MachineDoor {
    std::shared_ptr<const MachineDef> machine;
    int buildIndex = -1;
};

// Builds the lobby scene: the player's balance and level with the feature row and the menu on
// top, and a card per machine in pages (locked ones show the level that opens them). A card loads
// its machine behind the loading bar.
class LobbyScene final {
public:
    static void Build(Scene& scene, const std::vector<MachineDoor>& machines);

    // The object name of a machine's card, which scripts tap.
    static std::string CardName(const MachineDef& machine) { return "Machine_" + machine.sceneName; }

    // Names of the lobby's fixed buttons.
    static constexpr const char* kMenuButton = "MenuButton";
    static constexpr const char* kPagePrev = "PagePrev";
    static constexpr const char* kPageNext = "PageNext";
};

} // namespace Vexo
