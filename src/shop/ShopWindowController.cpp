#include "shop/ShopWindowController.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shop/Purchaser.h"
#include "shop/ShopThingHelper.h"

namespace Vexo {

void ShopWindowController::RefreshWindow() { CreateThingTab(); }

void ShopWindowController::CreateThingTab() {
    GameObject* parent = ThingsParent.Get();
    if (!parent) return;
    for (GameObject* child : parent->children())
        if (child->GetComponent<ShopThingHelper>()) DestroyImmediate(*child);
    shopThings_.clear();
    Purchaser* purchaser = Purchaser::Instance();
    if (!purchaser) return;
    std::vector<const ShopThingDataReal*> products;
    for (const auto* list : {&purchaser->consumable, &purchaser->nonConsumable, &purchaser->subscriptions})
        for (const ShopThingDataReal& p : *list) products.push_back(&p);
    if (products.empty()) return;
    std::vector<const ShopThingDataReal*> shown;
    for (const ShopThingDataReal* p : products)
        if (p->shopType == shopType && p->itemTemplate) shown.push_back(p);
    const int n = static_cast<int>(shown.size());
    const int perRow = itemsPerRow > 0 ? itemsPerRow : 1;
    const int rows = (n + perRow - 1) / perRow;
    for (int i = 0; i < n; ++i) {
        ShopThingHelper* item = ShopThingHelper::Create(*parent, *shown[static_cast<size_t>(i)]);
        if (!item) continue;
        const int row = i / perRow, col = i % perRow;
        const int inRow = std::min(perRow, n - row * perRow);
        RectTransform::Of(item->gameObject()).anchoredPosition = {
            (static_cast<float>(col) - (inRow - 1) / 2.0f) * itemSpacing,
            ((rows - 1) / 2.0f - static_cast<float>(row)) * rowSpacing};
        shopThings_.push_back(Ref<ShopThingHelper>(*item));
    }
    if (GameObject* flag = scrollFlag.Get()) flag->SetActive(rows > rowsShown);
}

} // namespace Vexo
