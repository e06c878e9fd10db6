#pragma once
#include <string>
#include <vector>

namespace Vexo {

class SlotController;

// What building the wild variants of a row needs to know about the machine. The spin controller
// fills one from its own settings; tools fill one from a machine file.
struct WildRules {
    bool useWild = false;
    int wild_id = 0;
    bool useWildInFirstPosition = false;
    int reelsCount = 0;
    // Per symbol id: whether the wild may stand in for it. Ids beyond the list never take a wild.
    std::vector<bool> useWildSubstitute;
};

// One pay-table row: a symbol id per reel, leftmost first; -1 matches any symbol.
class PayLine {
public:
    static constexpr int maxLength = 5;

    std::vector<int> line = std::vector<int>(maxLength, -1);
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
    // Operation names the line-event dispatcher binds to the game's event targets.
    std::vector<std::string> LineEvent;
    // Working copy of the machine's setting while wild variants are built.
    bool useWildInFirstPosition = false;

    PayLine() = default;
    // Takes the entries and amounts, then normalises to five entries.
    PayLine(std::vector<int> newLine, int pay, int freeSpins);

    // A copy for a wild variant: own five-entry array, the amounts, multipliers and events;
    // the working flag is not carried over.
    static PayLine CopyOf(const PayLine& source);

    // Five entries: the old ones, -1 where there was none (extra entries are dropped).
    void RebuildLine();
    // RebuildLine, then every entry at index >= workLength becomes -1.
    void ClampLine(int workLength);

    // The indexes where a wild may stand in, leftmost first.
    std::vector<int> GetPositionsForWild(int wild_id, const WildRules& rules) const;
    // Every admissible variant of this row with wilds in substitutable positions, in counting
    // order (last position least significant), without duplicates. Copies the rules'
    // useWildInFirstPosition into this row.
    std::vector<PayLine> GetWildLines(const WildRules& rules);

    // Same length and equal entries; the length argument is not used.
    bool IsEqual(const PayLine& other, int workLength) const;
    static bool ContainEqualLine(const std::vector<PayLine>& list, const PayLine& other, int workLength);

    // For the first `length` entries: the symbol's name, "any" for -1, "failed" when the id has
    // no symbol (or the symbol no name).
    std::vector<std::string> Names(const std::vector<std::string>& iconNames, int length) const;

    // The chance that a line shows this row: the product over the controller's reels of the
    // entry's share of that reel's strip ("any" counts 1). 0 without a controller, or when the
    // row is shorter than the machine.
    double GetProbability(const SlotController* controller) const;
    // The row's part of the return, percent of a one-coin line bet: probability x 100 x pay.
    double GetPayOutProb(const SlotController* controller) const;
};

// A list of rows for a machine with reelsCount reels.
struct PayTable {
    int reelsCount = 0;
    std::vector<PayLine> payLines;

    // Normalises every row to five entries.
    void Rebuild();
};

} // namespace Vexo
