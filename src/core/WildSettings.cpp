/*
 * Maps the wild settings to named, described fields in one table, which is built on the first call
 * and shared by later callers.
 */
#include "core/WildSettings.h"

namespace Vexo {

const FieldTable<WildSettings>& WildSettings::Table() {
    using S = WildSettings;
    static const FieldTable<S> table{
        Field<S>::SymbolId("symbol", &S::wild_id, "the wild symbol").Required(),
        Field<S>{"useWild", &S::useWild, "the wild stands in for other symbols"}.OnInFile(),
        {"useWildInFirstPosition", &S::useWildInFirstPosition, "a wild may replace a row's first symbol"},
    };
    return table;
}

} // namespace Vexo
