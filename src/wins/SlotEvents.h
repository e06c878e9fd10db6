#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "platform/Ref.h"
#include "wins/WinEventTarget.h"

namespace Vexo {

// The machine's line-event dispatcher: runs the operations pay and scatter rows name when they
// win, and counts the popups they open so the spin cycle knows to give them time.
class SlotEvents final : public WinEventTarget {
public:
    // Reset by the spin cycle at every spin.
    int total_popups = 0;
    int popups_count = 0;
    bool win_event_state = false; // a line or scatter event opened something that needs extra time

    static SlotEvents* Instance();

    // Binds an operation name (as the machine file writes it) to what it does.
    void Bind(const std::string& operation, std::function<void()> action);
    bool IsBound(const std::string& operation) const;

    bool HasNoPopUp() const override;
    // Runs each named operation in order; a name nothing is bound to is logged and skipped.
    void InvokeEvent(const std::vector<std::string>& operations) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::function<void()>> operations_;
};

} // namespace Vexo
