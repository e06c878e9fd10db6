/*
 * Describes the ControlsSettings fields as table rows: a name, the member it stands for, a lower
 * bound where one applies, and a description. The two start values are also tied to a maximum
 * through AtMost, which takes another member instead of a number, so the limit comes from the
 * settings themselves: with maxLineBet at 200, a defLineBet of 250 is over it.
 */
#include "player/ControlsSettings.h"

namespace Vexo {

const FieldTable<ControlsSettings>& ControlsSettings::Table() {
    using S = ControlsSettings;
    // Built on the first call and shared by later ones. The on/off switches and the digit pattern
    // carry no range.
    static const FieldTable<S> table{
        {"lineBetStep", &S::lineBetStep, FieldRange().ClampBelow(1),
         "the line bet buttons' step, which is also the smallest line bet"},
        {"maxLineBet", &S::maxLineBet, FieldRange().ClampBelow(1), "the largest line bet"},
        Field<S>{"defLineBet", &S::defLineBet, FieldRange().ClampBelow(1), "the line bet a new player starts with"}.AtMost(
            &S::maxLineBet),
        {"autoPlayFreeSpins", &S::autoPlayFreeSpins, "won free spins play by themselves"},
        {"maxAutoSpins", &S::maxAutoSpins, FieldRange().ClampBelow(1), "the most spins one auto play may run"},
        Field<S>{"defAutoSpins", &S::defAutoSpins, FieldRange().ClampBelow(1), "the auto-play count a new player starts with"}
            .AtMost(&S::maxAutoSpins),
        {"saveData", &S::saveData, "keep the jackpots between sessions"},
        {"autoStopWinAbove", &S::autoStopWinAbove, FieldRange().ClampBelow(1), "auto play may stop on a win above this many coins"},
        {"autoStopOnWin", &S::autoStopOnWin, "whether auto play stops on such a win before the player has chosen"},
        {"autoStopBalanceFall", &S::autoStopBalanceFall, FieldRange().ClampBelow(1),
         "auto play may stop once the balance has fallen by this many coins"},
        {"autoStopOnFall", &S::autoStopOnFall, "whether auto play stops at that fall before the player has chosen"},
        {"autoStopOnFeature", &S::autoStopOnFeature, "whether auto play stops on free spins or a jackpot before the player has chosen"},
        {"coinsFormat", &S::coinsFormat, "grouped-digit pattern of balances and jackpots, made of '#', '0' and ','"},
    };
    // The table is static, so the returned reference stays valid after the call.
    return table;
}

} // namespace Vexo
