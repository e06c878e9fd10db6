#pragma once
#include "platform/FieldTable.h"

namespace Vexo {

// The machine's scatter symbol (SlotController, win search): it pays wherever it shows.
struct ScatterSettings {
    bool useScatter = false;
    int scatter_id = 0;

    bool operator==(const ScatterSettings&) const = default;

    static const FieldTable<ScatterSettings>& Table();
};

} // namespace Vexo
