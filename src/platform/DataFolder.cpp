/*
 * Picks the per-user data folder from the environment and creates folders on request, reporting
 * failure through return values where the file system calls take an error code.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Vexo {

namespace fs = std::filesystem;

namespace {
// An unset or empty variable counts as absent.
const char* EnvOrNull(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}
} // namespace

std::string UserDataFolder(const std::string& appName) {
    if (const char* xdg = EnvOrNull("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / appName).string();
    if (const char* home = EnvOrNull("HOME"); home != nullptr)
        return (fs::path(home) / ".local" / "share" / appName).string();
    std::error_code error;
    fs::path current = fs::current_path(error);
    if (error) current = ".";
    return (current / appName).string();
}

bool EnsureFolder(const std::string& folder) {
    if (folder.empty()) return true; // the current folder
    std::error_code error;
    fs::create_directories(folder, error);
    // The result comes from this check because create_directories also returns false for a folder
    // that already existed. A plain file at the path gives false.
    return fs::is_directory(folder, error);
}

} // namespace Vexo
