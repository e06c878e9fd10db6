#pragma once
#include <string>

#include "content/BackdropStyle.h"
#include "content/ReelFrameStyle.h"
#include "platform/Color.h"
#include "platform/FieldTable.h"

namespace Vexo {

// The machine scene's look: what the scene builder styles it with.
struct ThemeSettings {
    std::string title; // the machine's name when empty
    Color backgroundTop = Color::FromHex(0x1B1035);
    Color backgroundBottom = Color::FromHex(0x3A1C5C);
    Color reelBackground = Color::FromHex(0xFFF8E7);
    Color reelFrame = Color::FromHex(0xD4A017);
    Color panelColor = Color::FromHex(0x22143F);
    Color panelTextColor = Color::White();
    Color accentColor = Color::FromHex(0xFFC933);
    Color textColor = Color::White();
    Color winTextColor = Color::FromHex(0xFFE066);
    Color buttonColor = Color::FromHex(0x5B6BD6); // the panel's - and + buttons
    Color holdColor = Color::FromHex(0x8E24AA);   // the hold buttons
    ReelFrameStyle frame = ReelFrameStyle::Plain;
    BackdropStyle backdrop = BackdropStyle::Gradient;
    Color patternColor = Color(1, 1, 1, 0.08f); // the backdrop's pattern; its alpha is the pattern's strength
    Color lightColor = Color::FromHex(0xFFE9A8);  // the frame's bulbs and the neon's inner tube

    bool operator==(const ThemeSettings&) const = default;

    static const FieldTable<ThemeSettings>& Table();
};

} // namespace Vexo
