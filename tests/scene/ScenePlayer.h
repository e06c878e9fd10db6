#pragma once
#include <gtest/gtest.h>

#include <string>
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/RectTransform.h"

namespace Vexo::Testing {

// Plays a scene the way a player does: taps at screen points, on interface elements by name or
// on world objects, and lets frames pass at a fixed step.
class ScenePlayer {
public:
    explicit ScenePlayer(Engine& engine, float dt = 1.0f / 60.0f) : engine_(engine), dt_(dt) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(dt_);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / dt_ + 0.5f)); }

    void TapAt(Vector2 screen) {
        engine_.input().QueuePointer({0, PointerPhase::Down, screen});
        Frames(1);
        engine_.input().QueuePointer({0, PointerPhase::Up, screen});
        Frames(1);
    }

    // Taps the centre of the interface element of that name; fails the test when there is none.
    bool TapUi(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        if (!object) {
            ADD_FAILURE() << "no active interface element named '" << name << "'";
            return false;
        }
        TapAt(RectTransform::Of(*object).screenRect().Center());
        return true;
    }

    // Taps a world object at its position, as seen by the main camera.
    bool TapWorld(GameObject& object) {
        Camera* camera = Camera::main();
        if (!camera) {
            ADD_FAILURE() << "no camera to aim with";
            return false;
        }
        TapAt(camera->WorldToScreenPoint(object.transform().position()).XY());
        return true;
    }

    // The first start of a day opens the daily reward over the lobby: collect it as a player would.
    void CollectDailyReward() {
        Seconds(2.0f);
        if (GameObject::Find("DailyRewardCollect") && TapUi("DailyRewardCollect")) Seconds(1.0f);
    }

private:
    Engine& engine_;
    float dt_;
};

} // namespace Vexo::Testing
