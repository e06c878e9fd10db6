/*
 * Hands addresses to an external opener program and keeps the process ids of those it started.
 * Open first collects finished openers, then spawns a new one without waiting, so its success
 * means the program started, not that the address was shown.
 */
#include "platform/DesktopSystemServices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include "platform/Log.h"

extern char** environ;

namespace Vexo {

DesktopSystemServices::DesktopSystemServices(Options options) : options_(std::move(options)) {}

// Collects the openers that have finished; those still running are neither waited for nor stopped.
DesktopSystemServices::~DesktopSystemServices() { ReapOpeners(); }

std::string DesktopSystemServices::DefaultOpener() {
#if defined(__APPLE__)
    return "open";
#else
    return "xdg-open";
#endif
}

std::size_t DesktopSystemServices::ReapOpeners() {
    // WNOHANG makes waitpid return 0 for a child still running, which keeps its id in the list.
    // Without this collection, finished openers would stay behind as zombies.
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        pid_t result;
        do {
            result = waitpid(pid, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // Gone too when it cannot be waited for (already reaped elsewhere, or SIGCHLD ignored).
        return result != 0;
    });
    return openers_.size();
}

bool DesktopSystemServices::Open(const std::string& address) {
    ReapOpeners();

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        Log::Warning("OpenURL could not prepare to start " + options_.openerProgram);
        return false;
    }
    // The opener must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    // argv needs writable char pointers, so both strings are copied into locals that outlive the
    // spawn call.
    std::string program = options_.openerProgram;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("OpenURL could not start " + program + ": " + std::strerror(error) +
                     " (install it, or open the address by hand)");
        return false;
    }
    openers_.push_back(pid);
    Log::Info("OpenURL: " + address + " handed to " + program);
    return true;
}

} // namespace Vexo
