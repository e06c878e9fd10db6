#pragma once
#include <string>
#include <vector>

#include "core/MenuBar.h"
#include "platform/Ref.h"

namespace Vexo {

class Selectable;
class SlotController;

// The machine scene's menu bar (lobby, pay table). The spin controller switches it with the
// panel: off while the reels turn and while free spins remain, so a charged spin is never left
// for the lobby before it is paid.
class SlotMenuController final : public MenuBar {
public:
    Ref<SlotController> slot;

    // Interactable state of every button below the bar.
    void SetControlActivity(bool activity) override;
    // Loads that scene at once; an index outside the build list is logged and ignored.
    void SceneLoad(int scene);
    // Back to the lobby (build index 0).
    void Lobby_Click();
    static std::string GetMoneyName(int count) { return count > 1 ? "coins" : "coin"; }

    bool activity() const { return activity_; }

protected:
    // Collects the buttons below the bar.
    void Start() override;

private:
    void Collect();

    std::vector<Ref<Selectable>> buttons_;
    bool collected_ = false;
    bool activity_ = true;
};

} // namespace Vexo
