/*
 * Loads the machine files and turns them into the engine's list of scenes, then works out which
 * scene opens first. Build indexes carry the whole arrangement: the lobby is 0, machine i of the
 * list is i + 1, and the effects room comes after the last machine. The lobby doors, the
 * unfinished-spin check, the --scene lookup and the autoplay check all count on that, so scenes
 * must be added in this order. FindMachine reads a definition from the files again, without the
 * list.
 */
#include "content/GameScenes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include "content/AutoPlayer.h"
#include "content/EffectsScene.h"
#include "content/LobbyScene.h"
#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "core/SpinRecord.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Vexo {

namespace {

// The machine files of a folder, in file-name order, so build indexes stay stable.
std::vector<std::string> MachineFiles(const std::string& folder) {
    std::vector<std::string> files;
    // With an error code, a folder that is missing or can't be opened gives an empty list instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Directory iteration promises no order of its own.
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
std::string Stem(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }

// At most five digits, so std::stoi can't overflow on what passes here. Signs, spaces and the
// empty string are refused.
bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() < 6 && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

// Sets firstScene and returns true, or sets error and returns false. A bad machine file is found
// before any scene is added, but the --scene and --autoplay checks need the finished list, so when
// they fail the scenes are already registered.
bool GameScenes::Register(Engine& engine, const GameSetup& setup, int& firstScene, std::string& error) {
    SceneManager& scenes = engine.scenes();
    std::vector<MachineDef> machines;
    std::vector<std::string> fileNames; // of each machine, for --scene
    for (const std::string& file : MachineFiles(setup.machinesFolder)) {
        LoadResult loaded = MachineLoader::Load(file);
        if (!loaded.Ok()) {
            // A broken shipped machine is left out of the lobby, not allowed to stop the game.
            Log::Error(loaded.Error());
            continue;
        }
        machines.push_back(std::move(*loaded.machine));
        // Kept in step with machines, entry for entry; a file that failed to load is in neither.
        fileNames.push_back(FileName(file));
    }
    // Position in machines of the file given on the command line, or -1 when there is none.
    int requested = -1;
    if (!setup.machineFile.empty()) {
        LoadResult loaded = MachineLoader::Load(setup.machineFile);
        if (!loaded.Ok()) {
            error = loaded.Error();
            return false;
        }
        // A file with the scene name of a loaded machine takes its place, so that machine keeps
        // its index and the scene isn't registered twice. Any other file goes to the end and
        // leaves the earlier indexes alone.
        auto same = std::find_if(machines.begin(), machines.end(),
                                 [&](const MachineDef& m) { return m.sceneName == loaded.machine->sceneName; });
        if (same != machines.end()) {
            *same = std::move(*loaded.machine);
            requested = static_cast<int>(same - machines.begin());
            fileNames[static_cast<size_t>(requested)] = FileName(setup.machineFile);
        } else {
            machines.push_back(std::move(*loaded.machine));
            fileNames.push_back(FileName(setup.machineFile));
            requested = static_cast<int>(machines.size()) - 1;
        }
    }

    std::vector<MachineDoor> doors;
    for (size_t i = 0; i < machines.size(); ++i)
        doors.push_back({std::make_shared<const MachineDef>(machines[i]), static_cast<int>(i) + 1});
    scenes.AddScene("Lobby", [doors](Scene& scene) { LobbyScene::Build(scene, doors); });
    const int autoplay = setup.autoplay;
    // The lambda holds its own copy of the definition, because the scene is built later, when the
    // local list is gone.
    for (const MachineDef& m : machines)
        scenes.AddScene(m.sceneName, [m, autoplay](Scene& scene) {
            MachineScene::Build(scene, m);
            if (autoplay > 0) GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>().spins = autoplay;
        });
    // After the machines, so their build indexes stay the lobby's door numbers.
    scenes.AddScene(EffectsScene::kName, [](Scene& scene) { EffectsScene::Build(scene); });

    // A machine file given on the command line opens directly; otherwise the lobby does. The steps
    // below may still change this, and --scene outranks both.
    firstScene = requested >= 0 ? requested + 1 : 0;
    // A game ended mid-spin opens that machine again, where the spin is finished and paid.
    if (firstScene == 0 && setup.scene.empty())
        for (size_t i = 0; i < machines.size(); ++i)
            if (engine.settings().HasKey(SpinRecord::Key(machines[i].sceneName))) {
                Log::Info("A spin on " + machines[i].name + " was not finished; opening that machine.");
                firstScene = static_cast<int>(i) + 1;
                // The first machine in list order wins if several have a spin on record.
                break;
            }
    if (!setup.scene.empty()) {
        // Tried in order: scene name, machine file name with or without its extension, then build
        // index. A scene or file called "2" is therefore found before index 2.
        int index = scenes.BuildIndexOf(setup.scene);
        for (size_t i = 0; index < 0 && i < fileNames.size(); ++i)
            if (setup.scene == fileNames[i] || setup.scene == Stem(fileNames[i])) index = static_cast<int>(i) + 1;
        if (index < 0 && IsNumber(setup.scene)) index = std::stoi(setup.scene);
        // Also catches a number past the end: with three machines the valid indexes are 0 to 4, so
        // "7" ends here, and the message lists what could have been asked for.
        if (index < 0 || index >= scenes.sceneCountInBuildSettings()) {
            error = "--scene: no scene '" + setup.scene + "'; the scenes are";
            for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
                error += (i > 0 ? ", " : " ") + std::to_string(i) + " " + scenes.NameOf(i);
                // Machines follow the lobby.
                if (i > 0 && static_cast<size_t>(i) <= fileNames.size())
                    error += " (" + fileNames[static_cast<size_t>(i) - 1] + ")";
            }
            return false;
        }
        firstScene = index;
    }
    if (setup.autoplay > 0) {
        if (machines.empty()) {
            error = "--autoplay: there is no machine to play";
            return false;
        }
        if (firstScene == 0) firstScene = 1; // autoplay plays a machine, the first one by default
        // Machines fill indexes 1 to machines.size(), so anything higher is the effects room: with
        // three machines that is index 4.
        if (static_cast<size_t>(firstScene) > machines.size()) {
            error = "--autoplay: '" + scenes.NameOf(firstScene) + "' is not a machine";
            return false;
        }
    }
    return true;
}

// The first file that loads and has the scene name wins, and files that fail to load are passed
// over in silence. Returns nullopt when none matches.
std::optional<MachineDef> GameScenes::FindMachine(const GameSetup& setup, const std::string& sceneName) {
    // The file given on the command line stands in for a shipped one of the same scene.
    std::vector<std::string> files;
    if (!setup.machineFile.empty()) files.push_back(setup.machineFile);
    for (const std::string& file : MachineFiles(setup.machinesFolder)) files.push_back(file);
    for (const std::string& file : files) {
        LoadResult loaded = MachineLoader::Load(file);
        if (loaded.Ok() && loaded.machine->sceneName == sceneName) return std::move(*loaded.machine);
    }
    return std::nullopt;
}

} // namespace Vexo
