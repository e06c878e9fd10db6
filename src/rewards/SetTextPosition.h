#pragma once
#include "platform/Component.h"

namespace VexoFW {

using namespace Vexo;

// Layout tool: puts the wheel's sectors below this object on a circle of radius `dist`, sector 0
// at the top and the others clockwise, each label turned to run outward along its radius.
class SetTextPosition final : public Component {
public:
    float dist = 1;

    void SetPostion();
};

} // namespace VexoFW
