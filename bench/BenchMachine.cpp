/*
 * Loads a machine definition, sets up the engine's devices and scene from it, and steps that scene
 * in fixed 1/60 s frames; a failed load ends construction before any scene exists, so callers must
 * check error() first.
 */
#include "BenchMachine.h"

#include "content/MachineLoader.h"
#include "content/MachineScene.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/SdlGraphics.h"

namespace Vexo {

BenchMachine::BenchMachine(const std::string& fileName, bool draw, const std::function<void(MachineDef&)>& adjust) {
    LoadResult loaded = MachineLoader::Load(std::string(VEXO_DATA_DIR) + "/machines/" + fileName);
    if (!loaded.Ok()) {
        error_ = loaded.Error();
        return;
    }
    MachineDef def = *loaded.machine;
    if (adjust) adjust(def);
    engine_.SetAudio(std::make_unique<HeadlessAudioDevice>());
    if (draw) engine_.SetGraphics(SdlGraphics::CreateHeadless());
    // The builder captures its own copy of def, so it does not depend on this constructor's local
    // variable.
    engine_.scenes().AddScene(def.sceneName, [def](Scene& scene) { MachineScene::Build(scene, def); });
    SceneManager::LoadScene(0);
    Step(30);
}

void BenchMachine::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(1 / 60.f);
}

} // namespace Vexo
