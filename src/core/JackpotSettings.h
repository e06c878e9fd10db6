#pragma once
#include <functional>

#include "core/JackPotIncType.h"
#include "core/JackPotType.h"
#include "platform/FieldTable.h"

namespace Vexo {

// The machine's three progressive jackpots as the spin controller and the win search see them:
// which are on, how many equal symbols win each, and how they grow. The amounts they start from
// belong to the controls (JackpotStarts).
struct JackpotSettings {
    int jp_symbol_id = -1; // -1: the most frequent visible symbol
    bool useMiniJacPot = false;
    int miniJackPotCount = 7;
    bool useMaxiJacPot = false;
    int maxiJackPotCount = 9;
    bool useMegaJacPot = false;
    int megaJackPotCount = 10;
    JackPotIncType jackPotIncType = JackPotIncType::Const;
    int jackPotIncValue = 1;

    bool operator==(const JackpotSettings&) const = default;

    static const FieldTable<JackpotSettings>& Table();

    // What `count` equal symbols win: the highest enabled jackpot whose count they reach.
    JackPotType Won(int count) const;

    // Every count at least 1, and each count of a jackpot above an enabled one below it at least
    // one more than that one's. report gets "mini", "maxi" or "mega" with the count before and after.
    void RaiseCounts(const std::function<void(const char* jackpot, int from, int to)>& report = {});
};

} // namespace Vexo
