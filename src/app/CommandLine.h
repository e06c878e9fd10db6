#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Vexo {

// The game's command line, parsed and checked before anything starts.
struct CommandLine {
    bool headless = false;
    int frames = 0;                 // headless: frames to run (0 = until the work is done, or 1)
    float dt = 1.0f / 60.0f;        // fixed frame time headless
    std::optional<unsigned> seed;   // engine random seed
    std::string dataDir;            // where the settings store lives
    std::string scene;              // build index or name
    std::string machine;            // machine file to open directly
    int autoplay = 0;               // spins to play through the spin button
    std::string screenshot;         // PNG of the last frame
    int windowWidth = 1280, windowHeight = 720;
    bool fullscreen = false;
    std::string store = "approve";  // sandbox purchase store behaviour
    std::string clock;              // fixed local time "MM/dd/yyyy HH:mm:ss"
    std::string script;             // headless: commands to play, one a line
    std::string recordMix;          // headless: WAV of the game's sound mix, as a sound card gets it
    bool verbose = false;
    bool help = false;

    // Parses argv[1..]; on a bad argument returns nullopt and sets `error` to a message naming it.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

} // namespace Vexo
