#pragma once
#include <optional>
#include <string>
#include "content/MachineDef.h"

namespace Vexo {

class Engine;

// What the command line asks the game to open.
struct GameSetup {
    std::string machineFile; // open this machine file directly
    std::string scene;       // build index or scene name
    int autoplay = 0;        // spins to play through the spin button, then print the tally and quit
    bool headless = false;
    std::string machinesFolder = std::string(VEXO_DATA_DIR) + "/machines"; // the machines the lobby offers
};

// Registers every scene of the game in the engine's build list (the lobby at index 0, then each
// machine) and reports which one to open first.
class GameScenes final {
public:
    // Returns false with a message naming the file, field and reason when the setup can't be met.
    static bool Register(Engine& engine, const GameSetup& setup, int& firstScene, std::string& error);
    // The machine Register builds the scene of that name from, read from its file again.
    static std::optional<MachineDef> FindMachine(const GameSetup& setup, const std::string& sceneName);
};

} // namespace Vexo
