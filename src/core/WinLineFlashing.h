#pragma once

namespace Vexo {

// How winning lines flash during the win show. The numbers are stored in machine files.
enum class WinLineFlashing : int {
    All = 0,       // every winning line flashes for the whole show
    Sequenced = 1, // each line flashes only during its own turn
    None = 2,      // no line flashing
};

} // namespace Vexo
