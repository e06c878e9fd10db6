#pragma once
#include "platform/Component.h"

namespace Vexo {

class SlotSymbol;

// A probe in front of one window row of a reel: the win search reads through it which tile, and so
// which symbol, sits in the row.
class RayCaster final : public Component {
public:
    // A symbol id written by the payout calculator, which evaluates windows without turning reels.
    int ID = 0;

    // The tile under the probe's world position: the nearest collider there that carries a
    // SlotSymbol (a drum's front tile, not the one behind it); null when there is none.
    SlotSymbol* GetSymbol() const;
};

} // namespace Vexo
