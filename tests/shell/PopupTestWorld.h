#pragma once
// A headless scene with the popup manager (default message box from the game's art) and a silent
// audio device, stepped at a fixed 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include "content/PopupArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/SlotGuiController.h"

namespace Vexo::Testing {

class PopupTestWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        GameObject& object = GameObject::Create("Popups");
        Engine::BuildScope scope;
        gui = &object.AddComponent<SlotGuiController>();
        gui->defaultMessageTemplate = PopupArt::MessageWindow();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    static Vector2 CentreOf(const Button& button) { return button.GetComponent<RectTransform>()->screenRect().Center(); }
    void Tap(Vector2 at) {
        engine.input().QueuePointer({0, PointerPhase::Down, at});
        engine.input().QueuePointer({0, PointerPhase::Up, at});
        Step();
    }
    void Tap(const Button& button) { Tap(CentreOf(button)); }

    Engine engine;
    SlotGuiController* gui = nullptr;
};

} // namespace Vexo::Testing
