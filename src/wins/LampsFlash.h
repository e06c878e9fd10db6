#pragma once

namespace Vexo {

// How a ring of lamps flashes.
enum class LampsFlash : int {
    Random = 0,       // a few lamps at a time, each for one to three seconds
    All = 1,          // every lamp together, once every second and a half
    Sequence = 2,     // one lamp after another round the ring
    NoneEnabled = 3,  // all lit, steady
    NoneDisabled = 4, // all dark
};

} // namespace Vexo
