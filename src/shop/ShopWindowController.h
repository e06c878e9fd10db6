#pragma once
#include <vector>

#include "platform/Ref.h"
#include "shell/PopUpsController.h"
#include "shop/RealShopType.h"

namespace Vexo {

class GameObject;
class ShopThingHelper;

// The coin shop: a buy item for every catalogue product of its kind.
class ShopWindowController final : public PopUpsController {
public:
    Ref<GameObject> ThingsParent;
    RealShopType shopType = RealShopType::Coins;
    Ref<GameObject> scrollFlag; // shown when the list has more rows than the panel shows
    float itemSpacing = 196;    // canvas pixels between item centres
    int itemsPerRow = 3;
    float rowSpacing = 196;
    int rowsShown = 2; // rows the panel has room for

    // Builds the list (the base refresh does nothing more).
    void RefreshWindow() override;
    void CreateThingTab();
    // Puts the items in their rows, centred, in catalogue order.
    void LayThings();
    const std::vector<Ref<ShopThingHelper>>& shopThings() const { return shopThings_; }

private:
    std::vector<Ref<ShopThingHelper>> shopThings_;
};

} // namespace Vexo
