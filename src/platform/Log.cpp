/*
 * Sends each log line to the installed sink or, without one, to stderr, with the sink and the
 * verbose flag shared by the whole process.
 */
#include "platform/Log.h"

#include <cstdio>

namespace Vexo {

namespace {
// The log is the one process-wide facility: it must work before and after any engine exists.
Log::Sink& CurrentSink() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static Log::Sink sink;
    return sink;
}
bool& VerboseFlag() {
    static bool verbose = false;
    return verbose;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}
} // namespace

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
    // A sink receives Info lines even when verbose is off; the filter below applies to stderr
    // alone.
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    if (level == LogLevel::Info && !VerboseFlag()) return;
    std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Assigned explicitly, because a moved-from std::function is left in an unspecified state.
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetVerbose(bool verbose) { VerboseFlag() = verbose; }
bool Log::Verbose() { return VerboseFlag(); }

} // namespace Vexo
