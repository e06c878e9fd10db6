#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TextLabel.h"

namespace Vexo {

class CoinProcAnim;
class LampsController;
class SpriteRenderer;

// One jackpot's board: its title and amount labels, the lamp rows and coin fountains around it,
// and the highlight sprites lit while it is won. It does nothing by itself: the win effect is
// created under it and works with what it holds.
class JackPotController final : public Component {
public:
    // ---- Configuration (scene data); any of them may be missing
    TextLabel jackPotTitle;
    TextLabel jackPotAmount;
    std::vector<Ref<LampsController>> lamps;
    std::vector<Ref<CoinProcAnim>> coinsFountains;
    std::vector<Ref<SpriteRenderer>> winRenderers; // shown only while a win effect exists

    const TextLabel& JackPotTitle() const { return jackPotTitle; }
    const TextLabel& JackPotAmount() const { return jackPotAmount; }
    const std::vector<Ref<LampsController>>& Lamps() const { return lamps; }
    const std::vector<Ref<CoinProcAnim>>& CoinsFoutains() const { return coinsFountains; }
    const std::vector<Ref<SpriteRenderer>>& WinRenderers() const { return winRenderers; }
};

} // namespace Vexo
