#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {

class Button;
class LevelGUIController;

// The lobby's manager: counts lobby visits (an interstitial advert is offered every third one
// when enabled), collects the lobby's buttons and opens machines by build index.
class LobbyController final : public Component {
public:
    // ---- Configuration (scene data)
    bool showInterstitial = false;
    Ref<LevelGUIController> levelDisplay; // shown at once at start (optional)

    // ---- State
    std::vector<Ref<Button>> buttons;
    // Lobby starts in this run of the program (kept by the engine, not stored).
    static int& loadsCounter();

    // Loads that scene at once; a build index outside the list is logged and ignored.
    void SceneLoad(int scene);
    // Interactable state of every collected button that still exists.
    void SetControlActivity(bool activity);

protected:
    // Counts the visit, offers the interstitial, collects the buttons below.
    void Start() override;
};

} // namespace Vexo
