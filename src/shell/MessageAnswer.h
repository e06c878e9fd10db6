#pragma once

namespace Vexo {

// Which button closed a message window; None until one is pressed (and for timed messages).
enum class MessageAnswer : int {
    None = 0,
    Yes = 1,
    Cancel = 2,
    No = 3,
};

} // namespace Vexo
