#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace Vexo {

class PayLine;
class UiImage;
class UiText;

// One symbol on the pay-table window's symbols page: its picture and what three, four and five
// of it in a row pay.
class PayTableIcon final : public Component {
public:
    // What a run of `count` equal symbols from the leftmost reel pays (the rest of the row "any").
    struct KindPay {
        int count = 0;
        int pay = 0;
        int freeSpins = 0;
        bool operator==(const KindPay&) const = default;
    };

    // ---- Configuration (the window's template)
    Ref<UiImage> iconImage;
    Ref<UiText> iconText_3;
    Ref<UiText> iconText_4;
    Ref<UiText> iconText_5;

    // ---- State
    int iconId = -1;

    // Shows the picture, keeps the id and writes each cost into its label (grouped digits; a cost
    // of 0 or less leaves the label empty).
    void Init(SpritePtr iconSprite, int iconId, int iconCost_3, int iconCost_4, int iconCost_5);

    // The rows of `payTable` that are a run of `iconId` from the leftmost reel followed only by
    // "any", longest run first. Of two rows for the same run the one the win search would keep
    // counts: a later row wins with a higher pay or more free spins.
    static std::vector<KindPay> KindPays(const std::vector<PayLine>& payTable, int iconId);
    // The pay of the run of `count` in `pays`; 0 when there is none.
    static int PayFor(const std::vector<KindPay>& pays, int count);
    // A pay as the window writes it: grouped digits, "0" for nothing.
    static std::string PayText(int pay);
};

} // namespace Vexo
