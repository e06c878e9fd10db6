#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/MachineDef.h"

namespace Vexo {

// slots-rtp --statistics: the spin controller's own calculator on the machine scene as the game
// builds it. Its tables, estimate, enumeration and 10,000-spin test go through the scene's reels
// and win search, so they check the game itself where the other modes check the calculator.
class RtpStatistics final {
public:
    using Table = std::vector<std::vector<std::string>>;

    // The scene's win search takes a few microseconds a combination: beyond this many the
    // enumeration is left to `--mode exhaustive`, which counts the same windows in parallel.
    static constexpr uint64_t kMostCombinations = uint64_t{1} << 20;

    // Builds the scene headless (no sound, nothing saved), writes the report to `out` and returns
    // 0; 1 with the reason on `error` when the scene has no spin controller with reels and lines.
    static int Run(const MachineDef& machine, uint32_t seed, std::ostream& out, std::ostream& error);

    // Columns padded to their widest cell, two spaces apart.
    static void PrintTable(const Table& table, std::ostream& out);
};

} // namespace Vexo
