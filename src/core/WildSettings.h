#pragma once
#include "platform/FieldTable.h"

namespace Vexo {

// The machine's wild symbol (SlotController): it stands in for the symbols of pay rows.
struct WildSettings {
    bool useWild = false;
    int wild_id = 0;
    bool useWildInFirstPosition = false; // a wild may replace a row's first symbol

    bool operator==(const WildSettings&) const = default;

    static const FieldTable<WildSettings>& Table();
};

} // namespace Vexo
