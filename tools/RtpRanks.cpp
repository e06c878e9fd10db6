#include "RtpRanks.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#ifdef VEXO_MPI
#include <mpi.h>
#endif

namespace Vexo {

namespace {
#ifdef VEXO_MPI
// Launchers announce themselves in the environment. A plain start stays out of MPI, which would
// otherwise cost every run its start-up and need a working network stack.
bool StartedByLauncher() {
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"})
        if (std::getenv(name)) return true;
    return false;
}
#endif
} // namespace

RtpRanks::RtpRanks([[maybe_unused]] int& argc, [[maybe_unused]] char**& argv) {
#ifdef VEXO_MPI
    if (!StartedByLauncher()) return;
    // Only the main thread talks to the other ranks; the workers just simulate.
    int provided = 0;
    if (MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS) return;
    joined_ = true;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
    MPI_Comm_size(MPI_COMM_WORLD, &size_);
    MPI_Comm local;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rank_, MPI_INFO_NULL, &local);
    MPI_Comm_size(local, &localSize_);
    MPI_Comm_free(&local);
#endif
}

RtpRanks::~RtpRanks() {
#ifdef VEXO_MPI
    if (joined_) MPI_Finalize();
#endif
}

int RtpRanks::DefaultThreads() const {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, cores / std::max(1, localSize_));
}

std::vector<uint64_t> RtpRanks::Exchange(uint64_t value) const {
    std::vector<uint64_t> all(static_cast<size_t>(size_), value);
#ifdef VEXO_MPI
    if (joined_) MPI_Allgather(&value, 1, MPI_UINT64_T, all.data(), 1, MPI_UINT64_T, MPI_COMM_WORLD);
#endif
    return all;
}

SimulationResult RtpRanks::Reduce(SimulationResult mine) const {
#ifdef VEXO_MPI
    if (!joined_ || size_ == 1) return mine;
    // Integer tallies travel as words: the sum is exact in any order.
    std::vector<uint64_t> words;
    for (const RtpTally& t : mine.segments) {
        const std::vector<uint64_t> w = t.Serialize();
        words.insert(words.end(), w.begin(), w.end());
    }
    std::vector<uint64_t> all(rank_ == 0 ? words.size() * static_cast<size_t>(size_) : 0);
    MPI_Gather(words.data(), static_cast<int>(words.size()), MPI_UINT64_T, all.data(), static_cast<int>(words.size()),
               MPI_UINT64_T, 0, MPI_COMM_WORLD);
    if (rank_ != 0) return mine;
    for (int r = 1; r < size_; ++r)
        for (size_t s = 0; s < mine.segments.size(); ++s)
            mine.segments[s].Merge(RtpTally::Deserialize(all.data() + (static_cast<size_t>(r) * mine.segments.size() + s) *
                                                                           static_cast<size_t>(RtpTally::kWords)));
#endif
    return mine;
}

} // namespace Vexo
