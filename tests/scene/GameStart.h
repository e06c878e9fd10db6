#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "content/GameScenes.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace Vexo::Testing {

// The game's scenes on a test engine with the headless sound device, opened at the named machine
// as `--scene` would. Wrap in ASSERT_NO_FATAL_FAILURE: it fails when the scenes do not register.
inline void OpenMachine(Engine& engine, const std::string& scene) {
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    GameSetup setup;
    setup.scene = scene;
    int first = -1;
    std::string error;
    ASSERT_TRUE(GameScenes::Register(engine, setup, first, error)) << error;
    SceneManager::LoadScene(first);
}

} // namespace Vexo::Testing
