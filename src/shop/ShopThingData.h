#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Prefab.h"
#include "shop/RealShopType.h"

namespace Vexo {

// A product as the shop shows it. Copies share the click event, so a buy item made from a copy
// still starts the purchase the purchase controller wired.
struct ShopThingData {
    std::string name;      // shown in messages
    Prefab itemTemplate;   // the buy item (a ShopThingHelper)
    std::shared_ptr<Event<>> clickEvent = std::make_shared<Event<>>();
};

struct ShopThingDataReal : ShopThingData {
    std::string kProductID;
    RealShopType shopType = RealShopType::Coins;
    // Runs when the purchase completes; normally pays `coins` into the wallet.
    std::function<void()> PurchaseEvent;
    // What the item shows.
    int coins = 0;
    std::string price;
    std::string badge; // "BEST VALUE", "+50%"; empty for none
};

} // namespace Vexo
