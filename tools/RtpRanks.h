#pragma once
#include <cstdint>
#include <vector>

#include "wins/SpinEvaluator.h"

namespace Vexo {

// The processes of one run started by mpirun: each plays its share of the simulation's blocks and
// rank 0 adds the shares up and reports. Started any other way (or built without MPI) the tool is
// the only process, and every call here is a no-op.
class RtpRanks final {
public:
    RtpRanks(int& argc, char**& argv);
    ~RtpRanks();
    RtpRanks(const RtpRanks&) = delete;
    RtpRanks& operator=(const RtpRanks&) = delete;

    int rank() const { return rank_; }
    int size() const { return size_; }
    bool Parallel() const { return size_ > 1; }
    // Threads per process when none are asked for: this computer's cores over its ranks.
    int DefaultThreads() const;

    // Every rank's value, in rank order (every rank must call it).
    std::vector<uint64_t> Exchange(uint64_t value) const;
    // Every rank's share added up on rank 0; the other ranks get their own share back (every rank
    // must call it).
    SimulationResult Reduce(SimulationResult mine) const;

private:
    bool joined_ = false;
    int rank_ = 0, size_ = 1, localSize_ = 1;
};

} // namespace Vexo
