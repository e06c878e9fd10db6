#pragma once
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/ui/PointerTarget.h"

namespace Vexo {

// On the level bar: a tap opens the exact progress toward the next level. Only over no other
// window and, in a machine, only between spins, so the window never holds up a spin's payout.
class LevelProgressButton final : public Component, public PointerTarget {
public:
    Prefab progressTemplate; // carries a LevelXP_PU

    void OnPointerClick(const PointerEventData& data) override;
    // False while another window is open or the machine's reels are turning.
    bool CanOpen() const;
};

} // namespace Vexo
