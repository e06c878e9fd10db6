/*
 * Describes the line set's settings as a table that ties each key to its member, its permitted
 * values and a help text.
 */
#include "wins/LinesSettings.h"

namespace Vexo {

const FieldTable<LinesSettings>& LinesSettings::Table() {
    using S = LinesSettings;
    // Listed in the order of LineRendererKind's values 0, 1, 2; a new kind needs its name at the
    // matching place.
    static const Choices renderers{"line renderer", {"Solid", "Dot", "Gradient"}};
    // Static, so it is built on the first call and the returned reference stays valid.
    static const FieldTable<S> table{
        {"lineRenderer", &S::lineRenderer, renderers,
         "how lines are drawn: \"Solid\", \"Dot\" a row of glowing dots, \"Gradient\" a glowing tube"},
        {"createAllPossibleLines", &S::createAllPossibleLines,
         "every way across the reels becomes a pay line (leave out \"lines\" then)"},
        {"selectAllLines", &S::selectAllLines, "every line is selected at start, not just line 1"},
        {"burnLinesAtStart", &S::burnLinesAtStart, "the start selection draws the lines in"},
        {"showWinText", &S::showWinText, "a flashing winning line shows its win"},
        {"burnDelay", &S::burnDelay, FieldRange::Within(0, 5, " seconds"), "seconds before a selection draws its lines in"},
    };
    return table;
}

} // namespace Vexo
