#pragma once
#include "platform/FieldTable.h"

namespace Vexo {

// The amounts the three jackpots start from and return to when won (SlotControls). A machine
// file writes them beside the jackpot counts: "mini": { "count": 7, "start": 10 }.
struct JackpotStarts {
    int miniStart = 10;
    int maxiStart = 20;
    int megaStart = 1000;

    bool operator==(const JackpotStarts&) const = default;

    static const FieldTable<JackpotStarts>& Table();
};

} // namespace Vexo
