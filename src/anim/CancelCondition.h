#pragma once

namespace Vexo {

// The value a cancelled tween is left at.
enum class CancelCondition : int {
    SetStartValue = 0,
    SetEndValue = 1,
    AsIs = 2,
};

} // namespace Vexo
