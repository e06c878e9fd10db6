#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "platform/DataFolderLock.h"

namespace Vexo {

class HeadlessAudioDevice;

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
    // Writes --record-mix and prints its peaks and clipped samples, before and after the limiter.
    bool SaveMix(const HeadlessAudioDevice& sound);

    CommandLine options_;
    // Held from the store's opening to the end of the run (outlives the engine and its store).
    std::unique_ptr<DataFolderLock> folderLock_;
};

} // namespace Vexo
