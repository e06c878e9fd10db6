#pragma once
#include <string>

#include "platform/FieldTable.h"

namespace Vexo {

// The win presentation's settings (WinShow).
struct WinShowSettings {
    static constexpr float kMinLineWinShowTime = 2;

    std::string winTag = "spritescale"; // the win animation every presented symbol shows
    float lineWinShowTime = 3;          // seconds per step; never below 2

    bool operator==(const WinShowSettings&) const = default;

    static const FieldTable<WinShowSettings>& Table();
};

} // namespace Vexo
