#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wins/SpinEvaluator.h"

namespace Vexo {

// One share of a simulation played on its own (on another computer, say): which run it belongs
// to, which share it is, and its integer tallies. Shares of one run add up to exactly the figures
// of the whole run in one process.
struct RtpShardRun {
    uint64_t machine = 0; // a fingerprint of the machine file's bytes
    uint64_t spins = 0;
    uint64_t seed = 0;
    int shard = 0, shards = 1;
};

class RtpShard final {
public:
    // FNV-1a of the bytes: shares of different machine files must not be added up.
    static uint64_t Fingerprint(const std::string& bytes);

    // Writes the share; false with `error` when the file cannot be written.
    static bool Write(const std::string& path, const RtpShardRun& run, const SimulationResult& result, std::string& error);
    // Reads every share and adds them up. Each must belong to `machine`, and together they must be
    // every share 0 ... N-1 of one run (same spins, seed and N) exactly once. `run` gets the run.
    static std::optional<SimulationResult> Merge(const std::vector<std::string>& paths, uint64_t machine,
                                                 RtpShardRun& run, std::string& error);
};

} // namespace Vexo
