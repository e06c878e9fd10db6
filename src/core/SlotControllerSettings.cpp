#include "core/SlotControllerSettings.h"

namespace Vexo {

const FieldTable<SlotControllerSettings>& SlotControllerSettings::Table() {
    using S = SlotControllerSettings;
    static const Choices flashing{"WinLineFlashing", {"All", "Sequenced", "None"}};
    static const Choices generators{"RNGType", {"EngineRandom", "MersenneTwister"}};
    static const FieldTable<S> table{
        {"winLineFlashing", &S::winLineFlashing, flashing,
         "which winning lines flash: all through the show, each in its turn, or none"},
        {"winSymbolParticles", &S::winSymbolParticles, "stars burst from the winning symbols"},
        {"useLineBetMultiplier", &S::useLineBetMultiplier, "coin wins × line bet"},
        {"useLineBetFreeSpinMultiplier", &S::useLineBetFreeSpinMultiplier,
         "won free spins × line bet; set false so ten won free spins stay ten"},
        {"useLineBetProgressMultiplier", &S::useLineBetProgressMultiplier,
         "level progress × line bet; set false for steady levels"},
        {"loseSpinLevelProgress", &S::loseSpinLevelProgress, FieldRange::Within(0, 1000), "level progress of a losing spin"},
        {"winSpinLevelProgress", &S::winSpinLevelProgress, FieldRange::Within(0, 1000),
         "level progress per winning line"},
        {"debugPredictSymbols", &S::debugPredictSymbols, "log the window each spin will stop at"},
        {"RandomGenerator", &S::RandomGenerator, generators, "what draws the stops"},
    };
    return table;
}

} // namespace Vexo
