#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vexo {

// The spin in flight, kept in the settings store from the transaction that charges its bet (or
// uses its free spin) until the one that pays its last part. A game ended mid-spin finds it at the
// next start of the machine and finishes the spin: what those stops pay is paid, and every part
// already paid is marked by the stage, so nothing is paid twice.
struct SpinRecord {
    // What has been done, in order; each step is written with the coins or counts it moves.
    enum class Stage { Charged = 0, JackpotsGrown, JackpotPaid, CoinsPaid, FreeSpinsAdded, ProgressAdded };

    Stage stage = Stage::Charged;
    bool freeSpin = false;  // a free spin was used, no coins charged
    int64_t bet = 0;        // coins charged
    int lineBet = 0;
    int lines = 0;          // lines selected
    int jackpot = 0;        // coins of the jackpot paid, from JackpotPaid on
    std::vector<int> stops; // strip index per reel, left to right
    // The win's events: how many of its rows' event lists have run (each with what it moved),
    // and the chest games they opened that are not paid yet, by the operation that opened them.
    int events = 0;
    std::vector<std::string> chests;

    bool Reached(Stage s) const { return static_cast<int>(stage) >= static_cast<int>(s); }

    // "stage=1 free=0 bet=3000 lineBet=1000 lines=3 jackpot=0 stops=4,0,7", then
    // " events=2 chests=mod_line_event_Bonus_x5" once events have run (older records lack them).
    std::string ToString() const;
    // Empty for text that is not a whole, well-formed record.
    static std::optional<SpinRecord> Parse(const std::string& text);
    // The settings key of a machine's record, next to its jackpot keys.
    static std::string Key(const std::string& machinePrefix) { return machinePrefix + "_vx_slot_spin"; }

    bool operator==(const SpinRecord&) const = default;
};

} // namespace Vexo
