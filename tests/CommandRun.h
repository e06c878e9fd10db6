#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace Vexo::Testing {

// What a shell command printed and how it ended; -1 when it could not be started or was killed.
struct CommandRun {
    int exitCode = -1;
    std::string out;
};

// Runs the command through the shell and reads all it prints on stdout (add 2>&1 for stderr too).
// The command is the test's own text: quote its paths.
inline CommandRun RunCommand(const std::string& command) {
    CommandRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace Vexo::Testing
