#pragma once

namespace Vexo {

// What the backdrop behind a machine shows over its gradient. The numbers are stored in machine files.
enum class BackdropStyle : int {
    Gradient = 0, // the gradient alone, lit in the middle
    Rays = 1,     // a sunburst rising behind the reels
    Confetti = 2, // scattered confetti and soft party lights
    Stars = 3,    // a night sky of stars and sparkles
    Diamonds = 4, // a harlequin of diamonds
};

} // namespace Vexo
