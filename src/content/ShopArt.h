#pragma once
#include <vector>

#include "platform/Prefab.h"
#include "shop/ShopThingData.h"

namespace Vexo {

// The coin shop and the deal window, drawn by code, and the game's catalogue of coin packs.
class ShopArt final {
public:
    ShopArt() = delete;

    // Six coin packs and three deal packs, each paying its coins through the wallet.
    static std::vector<ShopThingDataReal> Catalogue();
    // A coin pack card: coin pile, amount, badge and the price button (object "Buy_" + id).
    static Prefab ShopItem(const std::string& productId);
    // Root carries a ShopWindowController.
    static Prefab ShopWindow();
    // Root carries a DealSalePU.
    static Prefab DealWindow();
};

} // namespace Vexo
