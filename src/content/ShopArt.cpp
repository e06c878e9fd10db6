#include "content/ShopArt.h"

#include "content/RewardsArt.h"
#include "platform/GameObject.h"
#include "platform/MadeOnce.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "rewards/DealSalePU.h"
#include "shop/Purchaser.h"
#include "shop/PurchaseEvents.h"
#include "shop/ShopThingHelper.h"
#include "shop/ShopWindowController.h"

namespace Vexo {

namespace {

ShopThingDataReal Pack(const std::string& id, const std::string& name, int coins, const std::string& price,
                       const std::string& badge, RealShopType type) {
    ShopThingDataReal p;
    p.kProductID = id;
    p.name = name;
    p.coins = coins;
    p.price = price;
    p.badge = badge;
    p.shopType = type;
    p.itemTemplate = ShopArt::ShopItem(id);
    p.PurchaseEvent = [coins] {
        if (Purchaser* purchaser = Purchaser::Instance())
            if (PurchaseEvents* events = purchaser->PEvent()) events->AddCoins(coins);
    };
    return p;
}

} // namespace

std::vector<ShopThingDataReal> ShopArt::Catalogue() {
    return {
        Pack("coins_small", "Pile of Coins", 100000, "$0.99", "", RealShopType::Coins),
        Pack("coins_medium", "Bag of Coins", 550000, "$4.99", "+10%", RealShopType::Coins),
        Pack("coins_large", "Chest of Coins", 1200000, "$9.99", "+20%", RealShopType::Coins),
        Pack("coins_huge", "Vault of Coins", 2600000, "$19.99", "POPULAR", RealShopType::Coins),
        Pack("coins_mega", "Mountain of Coins", 7000000, "$49.99", "+40%", RealShopType::Coins),
        Pack("coins_ultra", "Treasury of Coins", 15000000, "$99.99", "BEST VALUE", RealShopType::Coins),
        Pack("deal_starter", "Starter Deal", 1500000, "$2.99", "x5 VALUE", RealShopType::DealCoins),
        Pack("deal_lucky", "Lucky Deal", 4000000, "$7.99", "x4 VALUE", RealShopType::DealCoins),
        Pack("deal_jackpot", "Jackpot Deal", 12000000, "$19.99", "x5 VALUE", RealShopType::DealCoins),
    };
}

Prefab ShopArt::ShopItem(const std::string& productId) {
    return Prefab{"ShopItem_" + productId, [productId](GameObject& root) {
                      UiRect::Centered({300, 176}).ApplyTo(RectTransform::Of(root));
                      UiImage& card = UiFactory::CreatePanel(root, "Card", UiRect::Fill(), Color::FromHex(0x24307A), 20);
                      card.raycastTarget = false;
                      const SpritePtr pile =
                          MadeOnce<SpritePtr>("ShopArt pile", [] { return RewardsArt::CoinPile(6, 96, false); });
                      UiImage& icon = UiFactory::CreateImage(root, "Icon", UiRect::At({0, 0.5f}, {16, 18}, {96, 96}),
                                                             Color::White(), pile);
                      icon.raycastTarget = false;
                      UiText& coins = RewardsArt::Label(root, "Coins", UiRect::At({1, 1}, {-12, -22}, {180, 44}), "", 32,
                                                        RewardsArt::kGold);
                      Button& buy = RewardsArt::MakeButton(root, "Buy_" + productId, "",
                                                           UiRect::At({1, 0}, {-14, 14}, {170, 62}), RewardsArt::kGreenTop,
                                                           RewardsArt::kGreenBottom, 28);
                      // The tag rides the card's top-left corner on a ribbon of its own, so the
                      // card's edge does not run through its letters.
                      UiImage& plate = UiFactory::CreatePanel(root, "BadgePlate", UiRect::At({0, 1}, {10, 14}, {150, 30}),
                                                              Color::FromHex(0xD81B7A), 12);
                      plate.raycastTarget = false;
                      UiText& badge = RewardsArt::Label(plate.gameObject(), "Badge", UiRect::Fill(), "", 18, Color::White());
                      badge.outline = true;
                      badge.outlineColor = Color::FromHex(0x8A0F4E);
                      ShopThingHelper& helper = root.AddComponent<ShopThingHelper>();
                      helper.thingBuyButton = Ref<Button>(buy);
                      helper.coinsText = Ref<UiText>(coins);
                      helper.priceText = Ref<UiText>(*buy.gameObject().FindChild("Label")->GetComponent<UiText>());
                      helper.badgeText = Ref<UiText>(badge);
                      helper.badgePlate = Ref<RectTransform>(RectTransform::Of(plate.gameObject()));
                  }};
}

Prefab ShopArt::ShopWindow() {
    return Prefab{"ShopWindow", [](GameObject& root) {
                      const RewardsArt::Window w = RewardsArt::MakeWindow(root, {1040, 560}, "COIN SHOP");
                      RectTransform& items = UiFactory::CreateRect(*w.body, "Items", UiRect::Centered({980, 420}, {0, -20}));
                      UiText& more = RewardsArt::Label(*w.body, "MoreHint", UiRect::At({0.5f, 0}, {0, 6}, {400, 26}),
                                                       "More offers below", 18, Color(1, 1, 1, 0.7f), false);
                      Button& close = RewardsArt::CloseButton(*w.body, "ShopClose");
                      ShopWindowController& window = root.AddComponent<ShopWindowController>();
                      window.description = "coin shop";
                      window.ThingsParent = Ref<GameObject>(items.gameObject());
                      window.scrollFlag = Ref<GameObject>(more.gameObject());
                      window.itemSpacing = 320;
                      window.rowSpacing = 200;
                      // Six packs fit on the panel in two rows, so the hint stays off.
                      window.itemsPerRow = 3;
                      window.rowsShown = 2;
                      Ref<ShopWindowController> self(window);
                      close.onClick.Add([self] {
                          if (ShopWindowController* s = self.Get()) s->CloseWindow();
                      });
                      RewardsArt::AddAnimator(root, w);
                  }};
}

Prefab ShopArt::DealWindow() {
    return Prefab{"DealWindow", [](GameObject& root) {
                      const RewardsArt::Window w = RewardsArt::MakeWindow(root, {640, 440}, "HOT DEAL");
                      RewardsArt::Label(*w.body, "DealLine", UiRect::At({0.5f, 1}, {0, -66}, {560, 40}),
                                        "A special pack, for a limited time!", 26, Color::White(), false);
                      RectTransform& slot = UiFactory::CreateRect(*w.body, "DealItem", UiRect::Centered({300, 176}, {0, 0}));
                      UiText& left = RewardsArt::Label(*w.body, "DealTime", UiRect::At({0.5f, 0}, {0, 34}, {400, 50}),
                                                       "00:00:00", 40, RewardsArt::kGold);
                      Button& close = RewardsArt::CloseButton(*w.body, "DealClose");
                      DealSalePU& window = root.AddComponent<DealSalePU>();
                      window.description = "deal";
                      window.parent = Ref<GameObject>(slot.gameObject());
                      window.dealTimeText = Ref<UiText>(left);
                      Ref<DealSalePU> self(window);
                      close.onClick.Add([self] {
                          if (DealSalePU* s = self.Get()) s->CloseWindow();
                      });
                      RewardsArt::AddAnimator(root, w);
                  }};
}

} // namespace Vexo
