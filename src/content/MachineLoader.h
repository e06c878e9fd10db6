#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/MachineDef.h"

namespace Vexo {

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
