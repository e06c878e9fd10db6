#pragma once

namespace Vexo {

class GameObject;

// Puts the reward and shop services in the game and their buttons in a scene.
class RewardsSetup final {
public:
    RewardsSetup() = delete;

    // The countdowns, the wheel, the deal and the purchase flow live on one object that survives
    // scene changes, made the first time a scene asks for it.
    static void EnsureServices();
    // The buttons that open the daily reward, the wheel, the shop and the deal, with their
    // controllers, in a row under `parent` (an interface element); windows open through the
    // scene's popup manager.
    static void AddButtons(GameObject& parent);
};

} // namespace Vexo
