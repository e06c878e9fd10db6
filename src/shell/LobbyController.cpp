/*
 * Runs the lobby's start: it counts the visit, may offer an advert, refreshes the level display
 * and collects the buttons beneath its object. SetControlActivity works on that collected list, so
 * it has no effect before Start has filled it. SceneLoad stands apart and checks the build index
 * before loading.
 */
#include "shell/LobbyController.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/LevelGUIController.h"
#include "player/SoundMaster.h"
#include "social/AdsControl.h"

namespace Vexo {

namespace {
struct LobbyStarts {
    int count = 0;
};
} // namespace

int& LobbyController::loadsCounter() { return Engine::Instance().State<LobbyStarts>().count; }

void LobbyController::Start() {
    // Incremented before the test, so offers fall on starts 3, 6, 9 and so on. Starts count even
    // while showInterstitial is off.
    const int starts = ++loadsCounter();
    if (showInterstitial && starts % 3 == 0) {
        // Read before the advert mutes the sound and captured by value, so the second callback
        // restores this level and not the 0 set by the first.
        const float volume = SoundMaster::Instance() ? SoundMaster::Instance()->Volume() : 1.0f;
        if (AdsControl* ads = AdsControl::Instance()) {
            // Quiet while the advert shows, the player's volume back after it.
            ads->ShowInterstitial(
                [] {
                    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolume(0);
                },
                [volume] {
                    if (SoundMaster* s = SoundMaster::Instance()) s->SetVolume(volume);
                });
        }
    }
    // The display waits out the scene's first moments before it follows the level; the lobby
    // shows it at once.
    if (LevelGUIController* level = levelDisplay.Get()) level->RefreshLevel();
    buttons.clear();
    for (Button* b : gameObject().GetComponentsInChildren<Button>(true)) buttons.emplace_back(*b);
}

void LobbyController::SceneLoad(int scene) {
    if (!Engine::Instance().scenes().BuilderOf(scene)) {
        Log::Error("LobbyController: scene build index " + std::to_string(scene) +
                   " is not in the build list; request ignored.");
        return;
    }
    SceneManager::LoadScene(scene);
}

void LobbyController::SetControlActivity(bool activity) {
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.Get()) button->SetInteractable(activity);
}

} // namespace Vexo
