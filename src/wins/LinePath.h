#pragma once
#include <vector>

#include "platform/Vector3.h"

namespace Vexo {

class SlotLineRenderer;

// The path a line renderer draws, in world space: the line's drawn path when its LineCreator is
// enabled and has at least two points (taken as local to the renderer), otherwise the run through
// the line's probes, reel by reel (probes that are gone are skipped), from the reels window's left
// edge to its right edge.
class LinePath final {
public:
    static std::vector<Vector3> Points(const SlotLineRenderer& renderer);
};

} // namespace Vexo
