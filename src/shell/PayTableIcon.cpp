/*
 * Fills one symbol entry of the pay table and works out what runs of a symbol pay. KindPays
 * reduces the pay table to one entry per run length, PayFor looks a length up in that result, and
 * Init writes three prices into the labels through PayText.
 */
#include "shell/PayTableIcon.h"

#include <algorithm>

#include "core/PayLine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/NumberFormat.h"

namespace Vexo {

void PayTableIcon::Init(SpritePtr iconSprite, int id, int iconCost_3, int iconCost_4, int iconCost_5) {
    if (UiImage* image = iconImage.Get()) {
        image->sprite = std::move(iconSprite);
        image->preserveAspect = true;
    }
    iconId = id;
    const std::pair<const Ref<UiText>*, int> labels[] = {
        {&iconText_3, iconCost_3}, {&iconText_4, iconCost_4}, {&iconText_5, iconCost_5}};
    for (const auto& [label, cost] : labels)
        if (UiText* text = label->Get()) text->SetText(cost > 0 ? PayText(cost) : std::string());
}

std::vector<PayTableIcon::KindPay> PayTableIcon::KindPays(const std::vector<PayLine>& payTable, int id) {
    std::vector<KindPay> out;
    // A negative id would match the "any" cells themselves.
    if (id < 0) return out;
    for (const PayLine& row : payTable) {
        // Only a run from the first reel counts: for id 3, the row {3, 3, 3, -1, -1} gives run 3
        // and is kept, while {3, 3, 5, -1, -1} gives run 2 and is dropped below because 5 is not
        // negative.
        int run = 0;
        while (run < static_cast<int>(row.line.size()) && row.line[static_cast<size_t>(run)] == id) ++run;
        if (run == 0) continue;
        const bool restAny = std::all_of(row.line.begin() + run, row.line.end(), [](int e) { return e < 0; });
        if (!restAny) continue;
        auto known = std::find_if(out.begin(), out.end(), [run](const KindPay& k) { return k.count == run; });
        if (known == out.end())
            out.push_back({run, row.pay, row.freeSpins});
        else if (row.pay > known->pay || row.freeSpins > known->freeSpins)
            *known = {run, row.pay, row.freeSpins}; // the row the win search would keep
    }
    // Each count occurs once by now, so the order is fully determined.
    std::stable_sort(out.begin(), out.end(), [](const KindPay& a, const KindPay& b) { return a.count > b.count; });
    return out;
}

int PayTableIcon::PayFor(const std::vector<KindPay>& pays, int count) {
    for (const KindPay& k : pays)
        if (k.count == count) return k.pay;
    return 0;
}

std::string PayTableIcon::PayText(int pay) { return NumberFormat::CoinsOrZero(pay, NumberFormat::Win); }

} // namespace Vexo
