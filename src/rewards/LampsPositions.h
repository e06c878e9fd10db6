#pragma once
#include "platform/Component.h"

namespace VexoFW {

using namespace Vexo;

// Layout tool: puts the objects below this one on a circle of radius `dist` (in this object's own
// space, so the layout holds at any scale of the wheel), between the sectors of a wheel: the first
// just right of the top, then clockwise, each turned to face outward.
class LampsPositions final : public Component {
public:
    float dist = 1;

    void SetPostion();
};

} // namespace VexoFW
