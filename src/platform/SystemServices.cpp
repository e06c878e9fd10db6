/*
 * Decides whether an address may go to the system's handler, and turns platform and device kinds
 * into names. OpenURL runs the address through CheckOpenableAddress, which tests length and bytes
 * first, then the scheme, then, for http and https, the host and port in CheckAuthority. The first
 * failed test ends the check, and its reason ends up in the log line. Only an accepted address
 * reaches the virtual Open. Nothing here keeps state between calls.
 */
#include "platform/SystemServices.h"

#include <cctype>
#include <cstdio>
#include "platform/Log.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Vexo {

// The switch has no default, so a compiler can warn when a new enumerator is not handled. Unknown,
// or a value outside the enum, leaves the switch and reaches the last return.
const char* ToString(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Linux: return "Linux";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::MacOS: return "macOS";
    case RuntimePlatform::IOS: return "iOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::Web: return "Web";
    case RuntimePlatform::Unknown: break;
    }
    return "Unknown";
}

const char* ToString(DeviceType type) {
    switch (type) {
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    case DeviceType::Unknown: break;
    }
    return "Unknown";
}

// The order of the tests matters: Android toolchains define __linux__ too, so Android must come
// before Linux, and the iOS test must come before the plain __APPLE__ one, which is true there as
// well.
RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return RuntimePlatform::IOS;
#elif defined(__APPLE__)
    return RuntimePlatform::MacOS;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::Web;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__linux__)
    return RuntimePlatform::Linux;
#else
    return RuntimePlatform::Unknown;
#endif
}

namespace {

AddressCheck Refused(std::string reason) { return AddressCheck{false, std::move(reason)}; }

// Plain range tests instead of <cctype>, so the result does not depend on the locale and a
// negative char is no problem.
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True for empty text, so a caller that needs at least one character has to test for that itself.
bool AllOf(std::string_view text, bool (*pred)(char)) {
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}

// A DNS name or IPv4 address (international names in their punycode form).
bool IsHostName(char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
// The dot admits an IPv6 form that ends in a dotted IPv4 part.
bool IsIPv6Literal(char c) { return IsHexDigit(c) || c == ':' || c == '.'; }
bool IsPortDigit(char c) { return IsAsciiDigit(c); }

// Takes what follows the scheme's colon. For "//me@host:80/a?b" the authority is cut to
// "me@host:80", then to "host:80", which gives host "host" and port "80".
AddressCheck CheckAuthority(std::string_view rest) {
    if (rest.substr(0, 2) != "//") return Refused("an http(s) address needs \"//\" and a host");
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The path is already cut off, so an '@' in it plays no part here. Dropping the user part
    // first keeps a colon inside it from being read as the start of the port.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    std::string_view host;
    std::string_view port;
    // An IPv6 host has colons of its own, so the brackets, not the first colon, must mark where it
    // ends.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return Refused("its host has an unclosed '['");
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return Refused("its host is followed by something that is not a port");
        if (!after.empty()) port = after.substr(1);
        if (!AllOf(host, IsIPv6Literal)) return Refused("its host is not a valid IPv6 address");
    } else {
        // Without a colon, substr up to npos takes the whole authority. With two, as in "a:1:2",
        // the port becomes "1:2" and fails the digit test below.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        if (!AllOf(host, IsHostName)) return Refused("its host has characters a host name cannot have");
    }
    // Needed because AllOf accepts empty text: "//", "//:80" and "//[]" get this far with an empty
    // host.
    if (host.empty()) return Refused("it has no host");
    // An empty port passes, so "//host:" is accepted like "//host".
    if (!AllOf(port, IsPortDigit)) return Refused("its port is not a number");
    return AddressCheck{true, {}};
}

// For the log: the address as typed, with anything unprintable shown as \xNN, shortened.
std::string Printable(std::string_view address) {
    // Counts bytes of the address, not of the output: an escaped byte takes four characters, so
    // the text can grow to 640 plus the dots.
    constexpr std::size_t shown = 160;
    std::string text;
    for (std::size_t i = 0; i < address.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // The backslash is escaped too, so a typed "\x0a" cannot be mistaken in the log for a real
        // line break.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    if (address.size() > shown) text += "...";
    return text;
}

} // namespace

AddressCheck CheckOpenableAddress(std::string_view address) {
    if (address.empty()) return Refused("the address is empty");
    if (address.size() > AddressCheck::maxLength)
        return Refused("the address is longer than " + std::to_string(AddressCheck::maxLength) + " characters");
    // Past this loop the address holds only bytes 0x21 to 0x7e. The unsigned cast matters: where
    // char is signed, a non-ASCII byte would be negative and be reported as a control character.
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return Refused("it contains whitespace or a control character");
        if (c > 0x7f) return Refused("it contains a non-ASCII character (percent-encode it)");
    }

    // With no colon, scheme is the whole address, and the npos test below refuses it. "host:80"
    // does parse, with "host" as its scheme, and is refused at the end as one that is not opened.
    const auto colon = address.find(':');
    const std::string_view scheme = address.substr(0, colon);
    const bool schemeWellFormed = colon != std::string_view::npos && !scheme.empty() && IsAsciiAlpha(scheme.front()) &&
                                  AllOf(scheme, [](char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '+' || c == '-' || c == '.'; });
    if (!schemeWellFormed) return Refused("it has no scheme (only http, https and mailto addresses are opened)");

    // Lower-cased only for the comparison, so "HTTPS" matches; the address itself is handed on as
    // typed.
    std::string lower;
    for (char c : scheme) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = address.substr(colon + 1);
    if (lower == "http" || lower == "https") return CheckAuthority(rest);
    if (lower == "mailto") {
        if (rest.empty()) return Refused("a mailto address needs a recipient");
        return AddressCheck{true, {}};
    }
    return Refused("the scheme \"" + lower + "\" is not opened (only http, https and mailto)");
}

bool SystemServices::OpenURL(const std::string& address) {
    const AddressCheck check = CheckOpenableAddress(address);
    if (!check) {
        Log::Warning("OpenURL refused \"" + Printable(address) + "\": " + check.reason);
        return false;
    }
    return Open(address);
}

} // namespace Vexo
