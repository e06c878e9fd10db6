#pragma once

namespace Vexo {

// How the frame around a machine's reels is drawn. The numbers are stored in machine files.
enum class ReelFrameStyle : int {
    Plain = 0,  // a rounded plate with a rim in the frame colour
    Chrome = 1, // a polished metal bezel with bolts and a stripe of the accent colour
    Bulbs = 2,  // a band in the frame colour with a chasing row of light bulbs
    Neon = 3,   // a dark band with a glowing tube of the accent colour
};

} // namespace Vexo
