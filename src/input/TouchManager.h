#pragma once
#include "platform/SystemServices.h"

namespace Vexo {

// What kind of device the touches come from.
class TouchManager final {
public:
    // False on a desktop; otherwise true exactly for a handheld.
    static bool IsMobileDevice(DeviceType device);
    static bool IsMobileDevice(const SystemServices& services) { return IsMobileDevice(services.deviceType()); }
    // For the device the engine runs on (its system services): phones and tablets are handhelds.
    static bool IsMobileDevice();
};

} // namespace Vexo
