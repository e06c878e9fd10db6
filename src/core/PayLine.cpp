/*
 * Keeps pay-table rows at five entries, derives their wild variants and computes a row's chance
 * and return. PayTableBuilder calls ClampLine and then GetWildLines, which asks
 * GetPositionsForWild for the places, copies the row once per combination and drops duplicates.
 * The five-entry form has to come first: CopyOf fills a five-entry array, and IsEqual compares
 * whole vectors, so a shorter row would differ from its own copy.
 */
#include "core/PayLine.h"

#include "core/SlotController.h"
#include "core/SlotGroupBehavior.h"

#include <cstdint>
#include <utility>

namespace Vexo {

PayLine::PayLine(std::vector<int> newLine, int pay_, int freeSpins_)
    : line(std::move(newLine)), pay(pay_), freeSpins(freeSpins_) {
    RebuildLine();
}

PayLine PayLine::CopyOf(const PayLine& source) {
    PayLine copy;
    for (int i = 0; i < maxLength && i < static_cast<int>(source.line.size()); ++i) copy.line[i] = source.line[i];
    copy.pay = source.pay;
    copy.freeSpins = source.freeSpins;
    copy.payMult = source.payMult;
    copy.freeSpinsMult = source.freeSpinsMult;
    copy.LineEvent = source.LineEvent;
    return copy;
}

void PayLine::RebuildLine() {
    std::vector<int> rebuilt(maxLength, -1);
    for (int i = 0; i < maxLength && i < static_cast<int>(line.size()); ++i) rebuilt[i] = line[i];
    line = std::move(rebuilt);
}

void PayLine::ClampLine(int workLength) {
    RebuildLine();
    // A negative workLength counts as 0 and blanks the whole row, where using it as the start
    // index would write before the array. A workLength of 3 keeps entries 0 to 2.
    for (int i = workLength < 0 ? 0 : workLength; i < maxLength; ++i) line[i] = -1;
}

std::vector<int> PayLine::GetPositionsForWild(int wild_id, const WildRules& rules) const {
    std::vector<int> positions;
    bool leadingSeen = false;
    int reels = rules.reelsCount < static_cast<int>(line.size()) ? rules.reelsCount : static_cast<int>(line.size());
    if (reels > maxLength) reels = maxLength;
    for (int i = 0; i < reels; ++i) {
        const int id = line[i];
        // Skipped entries do not use up the leading place: in {-1, 4, 5} the leading symbol is 4,
        // at index 1.
        if (id == -1 || id == wild_id) continue;
        // The row's leading symbol names what the row pays for; it keeps its place unless the
        // machine lets a wild lead.
        const bool leading = !leadingSeen;
        leadingSeen = true;
        if (leading && !useWildInFirstPosition) continue;
        const bool substitutable =
            id >= 0 && id < static_cast<int>(rules.useWildSubstitute.size()) && rules.useWildSubstitute[id];
        if (substitutable) positions.push_back(i);
    }
    return positions;
}

std::vector<PayLine> PayLine::GetWildLines(const WildRules& rules) {
    std::vector<PayLine> variants;
    if (!rules.useWild) return variants;
    // Has to be set before GetPositionsForWild runs, which reads this member and not the flag in
    // the rules.
    useWildInFirstPosition = rules.useWildInFirstPosition;

    const std::vector<int> positions = GetPositionsForWild(rules.wild_id, rules);
    const int n = static_cast<int>(positions.size());
    if (n == 0) return variants;
    // An all-wild variant would no longer say which symbol it pays for.
    const int limit = useWildInFirstPosition ? n - 1 : n;

    // Counting 1 .. 2^n - 1 with position n-1 as the least significant digit enumerates the
    // assignments in the order of an odometer that starts after all-zero.
    const std::uint32_t end = std::uint32_t{1} << n;
    // For row {4, 5, 6, -1, -1}, wild 0, no leading wild and both 5 and 6 substitutable, the
    // positions are {1, 2}. Combos 1, 2 and 3 then give {4, 5, 0, -1, -1}, {4, 0, 6, -1, -1} and
    // {4, 0, 0, -1, -1}.
    for (std::uint32_t combo = 1; combo < end; ++combo) {
        int ones = 0;
        for (int k = 0; k < n; ++k)
            if (combo & (std::uint32_t{1} << (n - 1 - k))) ++ones;
        if (ones < 1 || ones > limit) continue;
        PayLine variant = CopyOf(*this);
        for (int k = 0; k < n; ++k)
            if (combo & (std::uint32_t{1} << (n - 1 - k))) variant.line[positions[k]] = rules.wild_id;
        if (variant.IsEqual(*this, rules.reelsCount) || ContainEqualLine(variants, variant, rules.reelsCount)) continue;
        variants.push_back(std::move(variant));
    }
    return variants;
}

bool PayLine::IsEqual(const PayLine& other, int /*workLength*/) const { return line == other.line; }

bool PayLine::ContainEqualLine(const std::vector<PayLine>& list, const PayLine& other, int workLength) {
    for (const PayLine& row : list)
        if (row.IsEqual(other, workLength)) return true;
    return false;
}

std::vector<std::string> PayLine::Names(const std::vector<std::string>& iconNames, int length) const {
    std::vector<std::string> names;
    for (int i = 0; i < length && i < static_cast<int>(line.size()); ++i) {
        const int id = line[i];
        if (id == -1)
            names.emplace_back("any");
        else if (id < 0 || id >= static_cast<int>(iconNames.size()) || iconNames[id].empty())
            names.emplace_back("failed");
        else
            names.push_back(iconNames[id]);
    }
    return names;
}

void PayTable::Rebuild() {
    for (PayLine& row : payLines) row.RebuildLine();
}

// Treats the reels as independent. On three reels, shares of 0.1 and 0.2 followed by -1 give 0.02.
// A -1 entry is skipped before its reel is looked up, so a missing reel gives 0 only where the row
// names a symbol; an id beyond the reel's shares gives 0 as well.
double PayLine::GetProbability(const SlotController* controller) const {
    if (!controller) return 0;
    const auto& reels = controller->slotGroupsBeh;
    if (line.size() < reels.size()) return 0;
    double p = 1;
    for (size_t i = 0; i < reels.size(); ++i) {
        const int id = line[i];
        if (id < 0) continue;
        const SlotGroupBehavior* reel = reels[i].Get();
        if (!reel) return 0;
        const std::vector<float> shares = reel->GetReelSymbHitPropabilities(controller->slotIcons);
        p *= id < static_cast<int>(shares.size()) ? shares[static_cast<size_t>(id)] : 0.0;
    }
    return p;
}

// A probability of 0.02 with pay 50 gives 100 percent. Only pay enters the result; payMult and the
// free spins do not.
double PayLine::GetPayOutProb(const SlotController* controller) const {
    return GetProbability(controller) * 100.0 * pay;
}

} // namespace Vexo
