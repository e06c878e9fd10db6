/*
 * Binds the scatter settings to their machine-file fields in a static table, built on the first
 * call and shared afterwards.
 */
#include "core/ScatterSettings.h"

namespace Vexo {

const FieldTable<ScatterSettings>& ScatterSettings::Table() {
    using S = ScatterSettings;
    static const FieldTable<S> table{
        Field<S>::SymbolId("symbol", &S::scatter_id, "the scatter symbol; must differ from the wild").Required(),
        Field<S>{"useScatter", &S::useScatter, "scatter rows pay"}.OnInFile(),
    };
    return table;
}

} // namespace Vexo
