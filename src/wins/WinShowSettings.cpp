/*
 * Describes the settings' fields in one table, built on first use and shared by all callers;
 * WinShow clamps its settings through it.
 */
#include "wins/WinShowSettings.h"

namespace Vexo {

const FieldTable<WinShowSettings>& WinShowSettings::Table() {
    using S = WinShowSettings;
    static const FieldTable<S> table{
        {"winTag", &S::winTag, "winning symbols play the win animation whose tag contains this one"},
        {"lineWinShowTime", &S::lineWinShowTime, FieldRange().ClampBelow(kMinLineWinShowTime).RefuseAbove(10, " seconds"),
         "seconds each win is shown"},
    };
    return table;
}

} // namespace Vexo
