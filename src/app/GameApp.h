#pragma once
#include "app/CommandLine.h"

namespace Vexo {

// Starts the engine the command line asks for (window or headless), registers the game's scenes
// and runs the frame loop. Returns the process exit code.
class GameApp final {
public:
    explicit GameApp(CommandLine options) : options_(std::move(options)) {}
    int Run();

private:
    int RunWindowed();
    int RunHeadless();
    bool Prepare();
    bool SaveScreenshot();

    CommandLine options_;
};

} // namespace Vexo
