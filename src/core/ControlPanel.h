#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/JackPotType.h"
#include "platform/Component.h"

namespace Vexo {

// The machine's control panel as the spin controller uses it: the bet it charges, the free
// spins and auto mode it plays, the jackpots it grows and pays, and the reels the player holds.
// The game's panel is SlotControls, which says what each of these does.
class ControlPanel : public Component {
public:
    // Its start has run: the stored jackpots and free spins are loaded and everything is wired.
    virtual bool Started() const = 0;
    // The start of this machine's settings keys.
    virtual std::string Prefix() const = 0;

    // ---- Bet
    virtual int LineBet() const = 0;
    virtual void SetLineBet(int count) = 0;
    virtual int SelectedLinesCount() const = 0;
    virtual void SetSelectedLinesCount(int count, bool burn) = 0;
    virtual int64_t TotalBet() const = 0;
    // Takes the total bet from the wallet when it covers it; otherwise takes nothing.
    virtual bool ApplyBet() = 0;

    // ---- Free spins and auto mode
    virtual int FreeSpins() const = 0;
    virtual void SetFreeSpinsCount(int count) = 0;
    virtual bool AutoPlayFreeSpins() const = 0;
    virtual bool Auto() const = 0;
    virtual int AutoSpinsCounter() const = 0;
    virtual int AutoSpinCount() const = 0;
    virtual void SetAutoSpinsCounter(int count) = 0;
    virtual void ResetAutoSpinsMode() = 0;

    // ---- Jackpots
    virtual int MiniJackPot() const = 0;
    virtual int MaxiJackPot() const = 0;
    virtual int MegaJackPot() const = 0;
    virtual int MiniJackPotStart() const = 0;
    virtual int MaxiJackPotStart() const = 0;
    virtual int MegaJackPotStart() const = 0;
    virtual void SetMiniJackPotCount(int count) = 0;
    virtual void SetMaxiJackPotCount(int count) = 0;
    virtual void SetMegaJackPotCount(int count) = 0;
    virtual void SetJackPotCount(int count, JackPotType type) = 0;
    // The win's show on the board and its message; the spin controller pays the amount.
    virtual void JPWinShow(int jackPotCoins, JackPotType type) = 0;
    virtual void JPWinCancel() = 0;

    // One flag per reel the player's hold covers, true for a held reel; empty while no hold is
    // in use.
    virtual std::vector<bool> HeldReels() const = 0;

    // The panel's buttons, and its spin button on its own.
    virtual void SetControlActivity(bool activity, bool startButtonAcivity) = 0;
};

} // namespace Vexo
