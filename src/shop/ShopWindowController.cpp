/*
 * Rebuilds the shop list from the purchase controller's products on each refresh. CreateThingTab
 * removes the old items, picks the products of this window's kind and creates their items, then
 * LayThings places them and sets the scroll flag.
 */
#include "shop/ShopWindowController.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shop/Purchaser.h"
#include "shop/ShopThingHelper.h"

namespace Vexo {

void ShopWindowController::RefreshWindow() { CreateThingTab(); }

void ShopWindowController::CreateThingTab() {
    GameObject* parent = ThingsParent.Get();
    if (!parent) return;
    // Only buy items are removed; other children of the parent stay.
    for (GameObject* child : parent->children())
        if (child->GetComponent<ShopThingHelper>()) DestroyImmediate(*child);
    shopThings_.clear();
    Purchaser* purchaser = Purchaser::Instance();
    if (!purchaser) return;
    // These point into the purchase controller's lists, so they are used within this call and not
    // stored.
    std::vector<const ShopThingDataReal*> products;
    for (const auto* list : {&purchaser->consumable, &purchaser->nonConsumable, &purchaser->subscriptions})
        for (const ShopThingDataReal& p : *list) products.push_back(&p);
    if (products.empty()) return;
    std::vector<const ShopThingDataReal*> shown;
    for (const ShopThingDataReal* p : products)
        if (p->shopType == shopType && p->itemTemplate) shown.push_back(p);
    for (const ShopThingDataReal* p : shown)
        if (ShopThingHelper* item = ShopThingHelper::Create(*parent, *p)) shopThings_.push_back(Ref<ShopThingHelper>(*item));
    LayThings();
}

void ShopWindowController::LayThings() {
    std::vector<RectTransform*> items;
    for (const Ref<ShopThingHelper>& thing : shopThings_)
        if (ShopThingHelper* item = thing.Get()) items.push_back(&RectTransform::Of(item->gameObject()));
    const int n = static_cast<int>(items.size());
    // A setting of zero or less counts as one, which keeps the divisions below valid.
    const int perRow = itemsPerRow > 0 ? itemsPerRow : 1;
    const int rows = (n + perRow - 1) / perRow;
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow, col = i % perRow;
        // Centring uses the row's own item count, so a short last row is centred too. Five items,
        // three per row, spacing 196: the first row sits at x -196, 0, 196 and y 98, the second at
        // x -98, 98 and y -98.
        const int inRow = std::min(perRow, n - row * perRow);
        items[static_cast<size_t>(i)]->anchoredPosition = {(static_cast<float>(col) - (inRow - 1) / 2.0f) * itemSpacing,
                                                           ((rows - 1) / 2.0f - static_cast<float>(row)) * rowSpacing};
    }
    // With room for two rows of three, six items leave the flag off and a seventh turns it on.
    if (GameObject* flag = scrollFlag.Get()) flag->SetActive(rows > rowsShown);
}

} // namespace Vexo
