#pragma once

namespace Vexo {

// How a spin's win compares with its total bet; each tier above None has its own celebration.
enum class WinTier { None = 0, Big, Huge, Mega };

// "BIG WIN", "HUGE WIN", "MEGA WIN"; empty for None.
inline const char* WinTierTitle(WinTier tier) {
    switch (tier) {
    case WinTier::Big: return "BIG WIN";
    case WinTier::Huge: return "HUGE WIN";
    case WinTier::Mega: return "MEGA WIN";
    default: return "";
    }
}

} // namespace Vexo
