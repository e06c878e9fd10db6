#pragma once

namespace Vexo {

// Which switch a sound/music toggle button flips; scene data keeps the numbers.
enum class SoundMusic : int {
    Sound = 0,
    Music = 1,
};

} // namespace Vexo
