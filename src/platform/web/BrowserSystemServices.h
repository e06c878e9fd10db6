#pragma once
#include <string>
#include "platform/SystemServices.h"

namespace Vexo {

// The browser's services. Addresses open in a new tab, cut off from the game's page; the device
// counts as handheld when its main pointer is a finger. Browser builds only.
class BrowserSystemServices final : public SystemServices {
public:
    std::string applicationIdentifier() const override { return defaultApplicationIdentifier; }
    RuntimePlatform platform() const override { return RuntimePlatform::Web; }
    DeviceType deviceType() const override;

protected:
    bool Open(const std::string& address) override;
};

} // namespace Vexo
