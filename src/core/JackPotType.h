#pragma once

namespace Vexo {

// Which progressive jackpot a spin won. The numbers are shared by the controls' setters.
enum class JackPotType : int {
    None = 0,
    Mini = 1,
    Maxi = 2,
    Mega = 3,
};

} // namespace Vexo
