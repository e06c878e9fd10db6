#pragma once
#include <sys/types.h>

#include <string>
#include <vector>
#include "platform/SystemServices.h"

namespace Vexo {

// The desktop's services. Addresses go to the system's opener (xdg-open, or open on macOS),
// started directly with the address as its one argument (no shell), and not waited for; openers
// that have exited are reaped on later calls and when this goes.
class DesktopSystemServices final : public SystemServices {
public:
    struct Options {
        std::string applicationIdentifier = defaultApplicationIdentifier;
        // Looked up on PATH unless it holds a '/'.
        std::string openerProgram = DefaultOpener();
        DeviceType deviceType = DeviceType::Desktop;
    };

    explicit DesktopSystemServices(Options options);
    DesktopSystemServices() : DesktopSystemServices(Options{}) {}
    ~DesktopSystemServices() override;
    DesktopSystemServices(const DesktopSystemServices&) = delete;
    DesktopSystemServices& operator=(const DesktopSystemServices&) = delete;

    static std::string DefaultOpener();

    std::string applicationIdentifier() const override { return options_.applicationIdentifier; }
    RuntimePlatform platform() const override { return CurrentPlatform(); }
    DeviceType deviceType() const override { return options_.deviceType; }

    // Collects openers that have exited; returns how many are still running.
    std::size_t ReapOpeners();

protected:
    bool Open(const std::string& address) override;

private:
    Options options_;
    std::vector<pid_t> openers_;
};

} // namespace Vexo
