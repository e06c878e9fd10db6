#pragma once
#include <vector>

#include "platform/Prefab.h"
#include "platform/Renderer.h"

namespace Vexo {

// The fortune wheel drawn by code: the disc with its sectors, rim, lamps, pointer, hub and arrow,
// and the popup that dims the lobby behind it.
class WheelArt final {
public:
    WheelArt() = delete;

    // Drawn above the interface, so the wheel stands in front of the popup behind it.
    static constexpr int kLayer = SortingLayer::Overlay + 10;

    // The coins of each sector, clockwise from the top.
    static std::vector<int> SectorCoins();
    // Root carries a WheelController, laid out for a camera ten world units high.
    static Prefab FortuneWheel();
    // The popup behind the wheel: dims the lobby and carries the title. Root carries a PopUpsController.
    static Prefab WheelScreen();
};

} // namespace Vexo
