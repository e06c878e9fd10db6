#pragma once
#include "platform/FieldTable.h"

namespace Vexo {

// How the pay lines are drawn.
enum class LineRendererKind : int { Solid = 0, Dot = 1, Gradient = 2 };

// The line set's settings (LinesController).
struct LinesSettings {
    LineRendererKind lineRenderer = LineRendererKind::Solid; // the template the scene gives every line
    // Build a line for every way across the reels instead of the lines placed under the set.
    bool createAllPossibleLines = false;
    bool selectAllLines = true;   // at start select every line, not just line 1
    bool burnLinesAtStart = true; // the start selection draws the lines in
    bool showWinText = false;     // flashing winning lines show their win
    float burnDelay = 0;          // passed to every selection's draw-in

    bool operator==(const LinesSettings&) const = default;

    static const FieldTable<LinesSettings>& Table();
};

} // namespace Vexo
