#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

namespace Vexo {

// The machine's targets for the events pay rows carry (the line-event dispatcher): the win
// controller waits for the popup gate and then fires a winning row's event through it.
class WinEventTarget : public Component {
public:
    // True when no popup window is open.
    virtual bool HasNoPopUp() const = 0;
    // Runs the operations a row's event names, in order.
    virtual void InvokeEvent(const std::vector<std::string>& operations) = 0;
};

} // namespace Vexo
