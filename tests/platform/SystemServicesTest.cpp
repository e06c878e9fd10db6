/*
 * Checks which addresses the system services agree to open and how the desktop implementation
 * hands an accepted one to an external opener program. The address tests run the same lists
 * through CheckOpenableAddress and through a recording implementation, so the verdict, the log and
 * the list of opened addresses can be compared. The opener tests write a small shell script into a
 * temporary folder, name it as the opener program, and read back the arguments it received. That
 * script runs as a separate process, so a test has to wait until it is reaped before looking at
 * its output. Warnings are collected by swapping the log sink for the length of a test.
 */
#include "platform/DesktopSystemServices.h"
#include "platform/Log.h"
#include "platform/RecordingSystemServices.h"
#include "platform/SystemServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Vexo {
namespace {

namespace fs = std::filesystem;

// Keeps every log line above Info while it lives; Info lines are dropped, not passed on. The
// installed sink captures this, so copying is disabled and the object must outlive any logging it
// is meant to catch.
class WarningCapture final {
public:
    WarningCapture() {
        // SetSink hands back the sink it replaces; the destructor reinstalls that one, so captures
        // have to end in the reverse order of their creation, as locals do.
        previous = Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) lines.push_back(line);
        });
    }
    ~WarningCapture() { Log::SetSink(std::move(previous)); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    std::vector<std::string> lines;

private:
    Log::Sink previous;
};

// Covers the forms that must pass: schemes and hosts in mixed case, a mail address with a query, a
// numeric host with a port, a bracketed IPv6 host, user information and a fragment.
const char* const acceptedAddresses[] = {
    "https://example.com/x?y=1",
    "mailto:support@vexo.example",
    "HTTPS://Example.COM/Path",
    "MailTo:support@vexo.example?subject=Vexo%20Slots",
    "http://127.0.0.1:8080/",
    "https://[::1]/",
    "https://play.google.com/store/apps/details?id=com.vexo.slots",
    "https://user@example.com/#top",
};

// Most entries break one rule each: a scheme other than web or mail, a missing host or recipient,
// a space, a control character, a byte outside ASCII, a leading dash, letters in a port, or an
// unclosed bracket.
const char* const refusedAddresses[] = {
    "javascript:",
    "javascript:alert(1)",
    "file:///etc/passwd",
    "https://a b",
    "http://",
    "https://",
    "https:example.com",
    "https://example.com/\nrm",
    "https://example.com/\t",
    "https://example.com/\x7f",
    "https://exa\xc3\xa9mple.com/",
    "$(rm -rf ~)",
    "`id`",
    "ftp://example.com/file",
    "data:text/html,hi",
    "-https://example.com",
    "mailto:",
    "",
    "https://example.com:80x/",
    "https://exam;ple.com/",
    "https://[::1/",
};

TEST(AddressCheckTest, AcceptsOnlyWellFormedWebAndMailAddresses) {
    WarningCapture log;
    RecordingSystemServices services;
    for (const char* address : acceptedAddresses) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(CheckOpenableAddress(address));
        // The check converts to bool and also carries a reason, which is empty exactly when the
        // address passes.
        EXPECT_TRUE(CheckOpenableAddress(address).reason.empty());
        EXPECT_TRUE(services.OpenURL(address));
    }
    for (const char* address : refusedAddresses) {
        SCOPED_TRACE(address);
        const AddressCheck check = CheckOpenableAddress(address);
        EXPECT_FALSE(check);
        EXPECT_FALSE(check.reason.empty());
        // Each refused address is both checked and opened, yet the log must end with one line per
        // address, so only one of the two calls may log.
        EXPECT_FALSE(services.OpenURL(address));
    }
    // The comparison covers order and spelling too: mixed-case schemes and hosts must be recorded
    // exactly as they were given.
    EXPECT_EQ(services.openedAddresses(), std::vector<std::string>(std::begin(acceptedAddresses), std::end(acceptedAddresses)));
    // One line per refusal, and a hostile address cannot break the log into several lines.
    ASSERT_EQ(log.lines.size(), std::size(refusedAddresses));
    for (const auto& line : log.lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST(AddressCheckTest, LengthLimit) {
    const std::string base = "https://example.com/";
    // The base is 20 characters long, so this address is exactly maxLength long and the limit is
    // inclusive; the next line adds one character and must fail.
    EXPECT_TRUE(CheckOpenableAddress(base + std::string(AddressCheck::maxLength - base.size(), 'a')));
    EXPECT_FALSE(CheckOpenableAddress(base + std::string(AddressCheck::maxLength - base.size() + 1, 'a')));
}

TEST(SystemServicesTest, IdentifiesTheApplicationAndTheDevice) {
    DesktopSystemServices desktop;
    EXPECT_EQ(desktop.applicationIdentifier(), "com.vexo.slots");
    EXPECT_EQ(desktop.deviceType(), DeviceType::Desktop);
#if defined(__linux__)
    EXPECT_EQ(desktop.platform(), RuntimePlatform::Linux);
    EXPECT_EQ(desktop.platformName(), "Linux");
#endif

    // The identity is injected here, so platformName must follow from the given platform and not
    // from the machine running the test.
    RecordingSystemServices phone({.applicationIdentifier = "com.example.other",
                                   .platform = RuntimePlatform::IOS,
                                   .deviceType = DeviceType::Handheld});
    EXPECT_EQ(phone.applicationIdentifier(), "com.example.other");
    EXPECT_EQ(phone.platformName(), "iOS");
    EXPECT_EQ(phone.deviceType(), DeviceType::Handheld);
}

// A folder with a stand-in opener that writes its arguments, NUL-separated, next to itself.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vexo-opener-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why the pattern is a writable
        // string and is read back as the folder afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        opener = folder / "opener";
        // The script writes its argument count first and then each argument, all ended by NUL. It
        // writes to argv.tmp and renames it, so argv is complete whenever it exists. The stream is
        // a temporary, closed at the end of this statement; a script still open for writing could
        // not be executed on Linux.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > \"$(dirname \"$0\")/argv.tmp\"\n"
                                 "mv \"$(dirname \"$0\")/argv.tmp\" \"$(dirname \"$0\")/argv\"\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The opener is not waited for by the service; the test waits for it to finish and be reaped.
    void WaitForOpeners(DesktopSystemServices& services) {
        // ReapOpeners returns how many openers are still running. Up to 1000 polls 10 ms apart
        // allow roughly ten seconds.
        for (int i = 0; i < 1000 && services.ReapOpeners() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(services.ReapOpeners(), 0u) << "the opener did not finish or was not reaped";
    }

    // Splits the file at each NUL, so empty arguments survive as empty strings and bytes after the
    // last NUL are dropped. A file that does not exist reads as no arguments at all.
    std::vector<std::string> ReceivedArguments() const {
        std::ifstream in(folder / "argv", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> parts;
        std::string part;
        for (char c : bytes) {
            if (c == '\0') parts.push_back(std::exchange(part, {}));
            else part += c;
        }
        return parts;
    }

    fs::path folder;
    fs::path opener;
};

TEST_F(FakeOpener, AddressReachesTheOpenerVerbatimAsOneArgument) {
    WarningCapture log;
    DesktopSystemServices services({.openerProgram = opener.string()});
    // Packed with characters a shell would act on. If a shell evaluated it, the touch command
    // would create "pwned" in the folder; ${IFS} takes the place of the space, which an address
    // may not contain.
    const std::string address = "https://example.com/a;b&c=1|d$(touch${IFS}" + (folder / "pwned").string() +
                                ")`id`'\"*?x=2>out";
    ASSERT_TRUE(CheckOpenableAddress(address)) << CheckOpenableAddress(address).reason;
    ASSERT_TRUE(services.OpenURL(address));
    WaitForOpeners(services);
    // The leading "1" is the script's own argument count: one argument, unsplit and unexpanded.
    EXPECT_EQ(ReceivedArguments(), (std::vector<std::string>{"1", address}));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "out"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FakeOpener, RefusedAddressNeverStartsTheOpener) {
    WarningCapture log;
    DesktopSystemServices services({.openerProgram = opener.string()});
    EXPECT_FALSE(services.OpenURL("file:///etc/passwd"));
    // Needs no waiting: a refusal happens before any process is started, so nothing is left to
    // reap.
    EXPECT_EQ(services.ReapOpeners(), 0u);
    EXPECT_FALSE(fs::exists(folder / "argv"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("file:///etc/passwd"), std::string::npos);
}

TEST_F(FakeOpener, MissingOpenerIsReportedNotThrown) {
    WarningCapture log;
    DesktopSystemServices services({.openerProgram = (folder / "no-such-opener").string()});
    // A program that cannot be started makes OpenURL itself return false, so the caller learns of
    // it at once, and the single warning names the program.
    EXPECT_FALSE(services.OpenURL("https://example.com/"));
    EXPECT_EQ(services.ReapOpeners(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no-such-opener"), std::string::npos);
}

} // namespace
} // namespace Vexo
