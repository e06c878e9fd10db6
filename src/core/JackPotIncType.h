#pragma once

namespace Vexo {

// How the jackpots grow on every spin. The numbers are stored in machine files.
enum class JackPotIncType : int {
    Const = 0,   // by a fixed number of coins
    Percent = 1, // by a percentage of the jackpot's start amount
};

} // namespace Vexo
