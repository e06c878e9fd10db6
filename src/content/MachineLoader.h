#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/MachineDef.h"

namespace Vexo {

// The largest machine a file may describe: enough for any machine a phone screen can show, small
// enough that a scene builds in a moment and every sum stays far inside an int. The ranges of
// the components' settings are in their field tables.
struct MachineLimits {
    static constexpr int kMaxSymbols = 64;
    static constexpr int kMaxRows = 10;          // window rows per reel
    static constexpr int kMaxStrip = 1000;       // strip entries per reel
    static constexpr int kMaxLines = 1024;       // pay lines, listed or made by createAllPossibleLines
    static constexpr int kMaxPayRows = 1000;
    static constexpr int kMaxScatterRows = 50;
    static constexpr int kMaxWinBehaviors = 32;  // per list
    static constexpr int kMaxText = 100;         // bytes of a name, title, glyph or tag
    static constexpr int kMaxPay = 1000000000;
    static constexpr int kMaxFreeSpins = 1000;
    static constexpr int kMaxMultiplier = 100;   // pay and free-spin multipliers of a row
    static constexpr int kMaxJackpotCount = 1000; // scatters a row counts
    static constexpr int kMaxWinPulses = 20;
};

// The outcome of reading one machine file: the machine, or every problem found in it.
struct LoadResult {
    std::optional<MachineDef> machine; // present exactly when the file is valid
    // One line per problem: "<file>: <JSON path>: <reason>", section by section.
    std::vector<std::string> errors;
    // Values the loader clamped to their limits, and settings that cannot have any effect.
    std::vector<std::string> warnings;

    bool Ok() const { return machine.has_value(); }
    // The errors, one per line.
    std::string Error() const;
};

// Reads and checks machine files. Everything a scene needs is checked here, before any scene
// object exists: a machine that loads is safe to build.
class MachineLoader final {
public:
    static LoadResult Load(const std::string& path);
    // nameForMessages stands where the file name would in every message.
    static LoadResult LoadFromString(const std::string& text, const std::string& nameForMessages);

    // The operation names pay and scatter rows may bind (the line-event targets).
    static const std::vector<std::string>& EventNames();
};

} // namespace Vexo
