#pragma once
#include <functional>
#include <string>

#include "content/MachineDef.h"
#include "platform/Engine.h"

namespace Vexo {

// A shipped machine running headless for a benchmark: loaded from its file, with a silent audio
// device and, when drawing is measured, the software renderer; settled for half a second.
class BenchMachine final {
public:
    // adjust changes the loaded machine before its scene is built.
    BenchMachine(const std::string& fileName, bool draw, const std::function<void(MachineDef&)>& adjust = {});

    // Empty when the machine runs; the loader's message otherwise.
    const std::string& error() const { return error_; }
    void Step(int frames);
    Engine& engine() { return engine_; }

private:
    Engine engine_;
    std::string error_;
};

} // namespace Vexo
