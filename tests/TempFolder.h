/*
 * Makes a uniquely named directory, hands out paths inside it and deletes it with its contents on
 * destruction.
 */
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <stdlib.h>

namespace Vexo::Testing {

// A fresh folder under /tmp for one test, removed with it.
class TempFolder final {
public:
    explicit TempFolder(const std::string& prefix = "vexo-test",
                        const std::filesystem::path& under = std::filesystem::temp_directory_path()) {
        // mkdtemp overwrites the six X in place, so they must end a writable string.
        std::string pattern = (under / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (folder_ / name).string(); }
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace Vexo::Testing
