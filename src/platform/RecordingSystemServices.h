#pragma once
#include <string>
#include <vector>
#include "platform/SystemServices.h"

namespace Vexo {

// Services for tests and headless runs: addresses are checked like everywhere else, and the
// accepted ones are recorded instead of opened. Platform and device type are whatever is set.
class RecordingSystemServices final : public SystemServices {
public:
    struct Options {
        std::string applicationIdentifier = defaultApplicationIdentifier;
        RuntimePlatform platform = CurrentPlatform();
        DeviceType deviceType = DeviceType::Desktop;
    };

    explicit RecordingSystemServices(Options options) : options_(std::move(options)) {}
    RecordingSystemServices() : RecordingSystemServices(Options{}) {}

    std::string applicationIdentifier() const override { return options_.applicationIdentifier; }
    RuntimePlatform platform() const override { return options_.platform; }
    DeviceType deviceType() const override { return options_.deviceType; }

    void SetPlatform(RuntimePlatform platform) { options_.platform = platform; }
    void SetDeviceType(DeviceType type) { options_.deviceType = type; }

    // The accepted addresses, in the order they were opened.
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    void ClearOpened() { opened_.clear(); }

protected:
    bool Open(const std::string& address) override;

private:
    Options options_;
    std::vector<std::string> opened_;
};

} // namespace Vexo
