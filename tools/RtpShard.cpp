/*
 * Saves the tallies of one share of a simulation as JSON and adds such files up again. Write
 * stores the run's identity beside the tallies, and Merge checks it for each file before using its
 * numbers: format first, then machine, run, share number and tally sizes. The first file sets the
 * run that the others must match. Any mismatch ends the merge with a message and no result, so a
 * partial sum is never returned.
 */
#include "RtpShard.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Vexo {

namespace {
// The number changes whenever the same seed would draw other spins: shares of different
// versions must not be added up.
constexpr const char* kFormat = "slots-rtp shard 2";
// The part of the format text shared by all versions. It lets Merge tell a share of another
// version from a file that is no share at all.
constexpr const char* kFormatFamily = "slots-rtp shard ";
}

// Bytes are read as unsigned char so that values from 0x80 up are not sign-extended, and the
// product wraps modulo 2^64. The result is thus the same on every computer that plays a share.
// Empty input returns the starting value.
uint64_t RtpShard::Fingerprint(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

bool RtpShard::Write(const std::string& path, const RtpShardRun& run, const SimulationResult& result, std::string& error) {
    nlohmann::json j;
    j["format"] = kFormat;
    j["machine"] = run.machine;
    j["spins"] = run.spins;
    j["seed"] = run.seed;
    j["shard"] = run.shard;
    j["shards"] = run.shards;
    nlohmann::json segments = nlohmann::json::array();
    for (const RtpTally& t : result.segments) segments.push_back(t.Serialize());
    j["segments"] = segments;
    std::ofstream out(path, std::ios::binary);
    out << j.dump() << "\n";
    // A file that could not be opened leaves the stream failed, so this test reports that case
    // too.
    if (!out) {
        error = path + ": cannot write the share";
        return false;
    }
    return true;
}

std::optional<SimulationResult> RtpShard::Merge(const std::vector<std::string>& paths, uint64_t machine,
                                                RtpShardRun& run, std::string& error) {
    SimulationResult total;
    std::set<int> seen;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path + ": cannot read the share";
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, broken JSON gives a discarded value that is not an object.
        // The format then stays empty and the file is refused as not being a share.
        const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        RtpShardRun r;
        const nlohmann::json* segments = nullptr;
        const std::string format = j.is_object() ? j.value("format", "") : "";
        if (format != kFormat && format.rfind(kFormatFamily, 0) == 0) {
            error = path + ": a share written by another version of slots-rtp, whose spins differ: play it again";
            return std::nullopt;
        }
        bool ok = format == kFormat;
        if (ok) {
            try {
                r.machine = j.at("machine").get<uint64_t>();
                r.spins = j.at("spins").get<uint64_t>();
                r.seed = j.at("seed").get<uint64_t>();
                r.shard = j.at("shard").get<int>();
                r.shards = j.at("shards").get<int>();
                // Points into j, so it is valid only within this pass of the loop. It stays null
                // when a field is missing, which is why ok is tested before it below.
                segments = &j.at("segments");
            } catch (const nlohmann::json::exception&) {
                ok = false;
            }
        }
        if (!ok || !segments->is_array()) {
            error = path + ": not a slots-rtp share";
            return std::nullopt;
        }
        if (r.machine != machine) {
            error = path + ": a share of another machine file (or of an earlier version of this one)";
            return std::nullopt;
        }
        // The caller's run is filled from the first file and keeps those values even if a later
        // file is refused.
        if (i == 0) {
            run = r;
            total.segmentEnds = SpinEvaluator::SegmentEnds(r.spins);
            total.segments.resize(total.segmentEnds.size());
        } else if (r.spins != run.spins || r.seed != run.seed || r.shards != run.shards) {
            error = path + ": a share of another run (spins, seed or number of shares differ from " + paths[0] + ")";
            return std::nullopt;
        }
        // The range is tested before the insert, so seen holds only numbers from 0 to shards - 1,
        // and a failed insert means a duplicate.
        if (r.shard < 0 || r.shard >= r.shards || !seen.insert(r.shard).second) {
            error = path + ": share " + std::to_string(r.shard) + " of " + std::to_string(r.shards) +
                    (r.shard >= 0 && r.shard < r.shards ? " is given twice" : " is out of range");
            return std::nullopt;
        }
        if (segments->size() != total.segments.size()) {
            error = path + ": its tallies do not fit a run of " + std::to_string(r.spins) + " spins";
            return std::nullopt;
        }
        for (size_t s = 0; s < total.segments.size(); ++s) {
            const nlohmann::json& words = (*segments)[s];
            // Deserialize gets a bare pointer without a length, so the word count has to be right
            // before it is called.
            if (!words.is_array() || words.size() != static_cast<size_t>(RtpTally::kWords)) {
                error = path + ": damaged tallies";
                return std::nullopt;
            }
            std::vector<uint64_t> w;
            for (const auto& v : words) {
                if (!v.is_number_unsigned()) {
                    error = path + ": damaged tallies";
                    return std::nullopt;
                }
                w.push_back(v.get<uint64_t>());
            }
            total.segments[s].Merge(RtpTally::Deserialize(w.data()));
        }
    }
    // The numbers in seen are distinct and in range, so a count equal to shards means that none is
    // missing. Shares 0, 1 and 3 of 4 give "got 3 of 4".
    if (paths.empty() || static_cast<int>(seen.size()) != run.shards) {
        error = "shares missing: got " + std::to_string(seen.size()) + " of " + std::to_string(paths.empty() ? 0 : run.shards);
        return std::nullopt;
    }
    return total;
}

} // namespace Vexo
