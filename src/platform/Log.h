#pragma once
#include <functional>
#include <string>

namespace Vexo {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to stderr unless a sink is set (tests capture them).
class Log final {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Replaces the output; an empty function restores stderr. Returns the previous sink.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static Sink SetSink(Sink sink);
    // Info lines are dropped unless verbose (the game logs a lot at Info level).
    static void SetVerbose(bool verbose);
    static bool Verbose();
};

} // namespace Vexo
