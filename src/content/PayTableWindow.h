#pragma once
#include <optional>
#include <string>

#include "platform/Prefab.h"

namespace Vexo {

// The pay-table popup of the machine that runs now (SlotController::CurrentSlot()): the symbol
// pages — every symbol with what its runs from the leftmost reel pay, the scatter with its rows,
// any other row as its combination — then the pay-line pages, the lines as small coloured grids,
// five to a row and numbered. Previous / next buttons and dots move between the pages; a close
// button (or the back key) closes it. The stated return to player shows in the top corner. Built each time it is shown, so it always matches the
// machine's pay table and lines. The root carries a PayTableController and a GuiFader_v2.
class PayTableWindow final {
public:
    PayTableWindow() = delete;

    static constexpr int kLineColumns = 5;
    static constexpr int kLinesPerPage = 20;
    static constexpr int kSymbolColumns = 3;
    static constexpr int kSymbolsPerPage = 12;

    // statedRtp: the machine's return to player as its file states it, shown beside the title.
    static Prefab Template(std::optional<float> statedRtp = std::nullopt);
    // "RTP 94.2 %".
    static std::string RtpText(float rtp);
};

} // namespace Vexo
