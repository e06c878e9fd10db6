#pragma once
#include <climits>
#include <string>

#include "platform/FieldTable.h"

namespace Vexo {

// The control panel's settings (SlotControls): bets, auto play and what is kept.
struct ControlsSettings {
    // Steps of the plus and minus buttons: also the smallest line bet and auto-spin count. The
    // line bet's step is the machine's own (a machine of many ways bets little per way).
    static constexpr int kLineBetStep = 500;
    static constexpr int kAutoSpinsStep = 50;
    // The fewest spins one auto play runs: the smallest of the player's choices.
    static constexpr int kFewestAutoSpins = 10;

    int lineBetStep = kLineBetStep;
    int maxLineBet = 200;
    int defLineBet = 10;
    bool autoPlayFreeSpins = true;
    int maxAutoSpins = INT_MAX;
    int defAutoSpins = 1;
    bool saveData = false; // keep the jackpots between sessions
    // Where auto play stops by itself, until the player chooses otherwise: a win above the amount,
    // the balance fallen by the amount since auto play began, a feature (free spins, a jackpot).
    int autoStopWinAbove = 250000;
    bool autoStopOnWin = false;
    int autoStopBalanceFall = 1000000;
    bool autoStopOnFall = false;
    bool autoStopOnFeature = false;
    std::string coinsFormat = "#,###,###,###,###";

    bool operator==(const ControlsSettings&) const = default;

    static const FieldTable<ControlsSettings>& Table();
};

} // namespace Vexo
