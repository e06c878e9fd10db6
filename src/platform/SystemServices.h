#pragma once
#include <string>
#include <string_view>

namespace Vexo {

enum class RuntimePlatform { Unknown, Linux, Windows, MacOS, IOS, Android, Web };
enum class DeviceType { Unknown, Handheld, Console, Desktop };

const char* ToString(RuntimePlatform platform);
const char* ToString(DeviceType type);
// The platform this build was made for.
RuntimePlatform CurrentPlatform();

// Whether an address may be handed to the system's handler: http and https with a host, or mailto
// with a recipient; printable ASCII only (no whitespace or control characters; percent-encode the
// rest), at most maxLength characters. The scheme is case-insensitive.
struct AddressCheck {
    static constexpr std::size_t maxLength = 2048;
    bool accepted = false;
    std::string reason; // why it was refused; empty when accepted

    explicit operator bool() const { return accepted; }
};
AddressCheck CheckOpenableAddress(std::string_view address);

// The system's own services: opening an address with its handler, and what the game may ask
// about where it runs. (The target frame rate is Time's.)
class SystemServices {
public:
    static constexpr const char* defaultApplicationIdentifier = "com.vexo.slots";

    virtual ~SystemServices() = default;

    // Opens a checked address (see CheckOpenableAddress) without waiting for the handler. A refused
    // address, or a handler that cannot be started, gives false and one log line.
    bool OpenURL(const std::string& address);

    virtual std::string applicationIdentifier() const = 0;
    virtual RuntimePlatform platform() const = 0;
    std::string platformName() const { return ToString(platform()); }
    virtual DeviceType deviceType() const = 0;

protected:
    // Called with accepted addresses only.
    virtual bool Open(const std::string& address) = 0;
};

} // namespace Vexo
