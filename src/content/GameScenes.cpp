#include "content/GameScenes.h"

#include <algorithm>
#include <filesystem>
#include "content/LobbyScene.h"
#include "platform/Engine.h"

namespace Vexo {

bool GameScenes::Register(Engine& engine, const GameSetup& setup, int& firstScene, std::string& error) {
    std::vector<MachineDoor> doors;
    engine.scenes().AddScene("Lobby", [doors](Scene& scene) { LobbyScene::Build(scene, doors); });
    firstScene = 0;
    if (!setup.scene.empty()) {
        const int byName = engine.scenes().BuildIndexOf(setup.scene);
        int index = byName;
        if (index < 0 && std::all_of(setup.scene.begin(), setup.scene.end(), ::isdigit) && setup.scene.size() < 6)
            index = std::stoi(setup.scene);
        if (index < 0 || index >= engine.scenes().sceneCountInBuildSettings()) {
            error = "--scene: no scene '" + setup.scene + "' (there are " +
                    std::to_string(engine.scenes().sceneCountInBuildSettings()) + ")";
            return false;
        }
        firstScene = index;
    }
    if (!setup.machineFile.empty() || setup.autoplay > 0) {
        error = "--machine/--autoplay: machine scenes are not available in this build";
        return false;
    }
    return true;
}

} // namespace Vexo
