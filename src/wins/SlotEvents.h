#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "core/LineEvents.h"
#include "platform/Event.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Vexo {

class PopUpHost;

// The machine's line-event dispatcher: runs the operations pay and scatter rows name when they
// win — the free-spins, scatter and bonus announcements, the bonus chest game, level progress —
// and counts the popups they open so the spin cycle knows to give them time.
class SlotEvents final : public LineEvents {
public:
    // ---- Configuration (scene data)
    Prefab scatterTemplate;  // the scatter announcement
    Prefab freespinTemplate; // the free-spins announcement
    Prefab chestsTemplate;   // the bonus chest game for five symbols (and ShowChestMiniGame)
    Prefab chestsTemplate_1; // the bonus chest game for four symbols

    // The per-spin popup counters, win_event_state, InvokedEvent and LevelProgressEvent come from
    // LineEvents.

    static SlotEvents* Instance();
    PopUpHost* MGUI() const;

    // ---- The operations rows bind by name
    void mod_line_event_FreeSpin_x3() {}
    void mod_line_event_FreeSpin_x4() { RequestPopUp(freespinTemplate); }
    void mod_line_event_FreeSpin_x5() { RequestPopUp(freespinTemplate); }
    void mod_count_event_Scatter() { RequestPopUp(scatterTemplate); }
    void mod_line_event_Bonus_x3() {}
    void mod_line_event_Bonus_x4() { RequestChest("mod_line_event_Bonus_x4"); }
    void mod_line_event_Bonus_x5() { RequestChest("mod_line_event_Bonus_x5"); }
    void ShowChestMiniGame();
    void AddLevelProgress_100() { LevelProgressEvent.Raise(100.0f); }
    void AddLevelProgress_50() { LevelProgressEvent.Raise(50.0f); }

    // Binds an operation name (as the machine file writes it) to what it does.
    void Bind(const std::string& operation, std::function<void()> action);
    bool IsBound(const std::string& operation) const;

    bool HasNoPopUp() const override;
    // Runs each named operation in order, in one store transaction; a name nothing is bound to is
    // logged and skipped.
    void InvokeEvent(const std::vector<std::string>& operations) override;

    void Resume(int count, const std::vector<std::string>& chests) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestPopUp(const Prefab& popupTemplate);
    void RequestChest(const std::string& operation);
    // Opens the window once no popup is open.
    Routine Launch(Prefab popupTemplate);
    void Open(const Prefab& popupTemplate);
    const Prefab& ChestTemplate(const std::string& chest) const;

    std::map<std::string, std::function<void()>> operations_;
    int skip_ = 0;                    // event lists a resumed spin already ran
    std::vector<std::string> opened_; // chest games the running event list opened
};

} // namespace Vexo
