/*
 * Defines the packs on sale and builds the prefabs that show them: a pack's card, the shop window
 * and the deal window. A catalogue entry carries its own card template and the callback that pays
 * out its coins, while the windows hold only an empty area that their component receives as the
 * parent for cards. Card and windows register a sideways and an upright rect for the parts that
 * move, and ScreenPlaces switches between them. Sizes are shared through the two card constants,
 * so the card, the shop's grid and the deal's slot change together.
 */
#include "content/ShopArt.h"

#include "content/RewardsArt.h"
#include "content/ScreenPlaces.h"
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

// A pack's card; upright a little larger, so its buy button can be a thumb's height.
constexpr Vector2 kItemSize{300, 176}, kUprightItemSize{318, 196};

// Fills one catalogue entry; the id also names the card template, so "coins_small" gives
// "ShopItem_coins_small" and a button called "Buy_coins_small".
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
    // Only the amount is captured, so the entry holds no pointer to a service. Both services are
    // looked up when the purchase runs, and if either is absent no coins are added.
    p.PurchaseEvent = [coins] {
        if (Purchaser* purchaser = Purchaser::Instance())
            if (PurchaseEvents* events = purchaser->PEvent()) events->AddCoins(coins);
    };
    return p;
}

} // namespace

// Builds a new list on each call: six coin packs, then three deal packs, told apart by their shop
// type. The shop window is laid out for six cards, so a seventh coin pack would need its grid and
// its scroll hint changed too.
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

// The id is captured by value because the builder runs later, when the prefab is instantiated.
// Coins, price and badge start as empty texts; the ShopThingHelper added at the end holds the Refs
// through which they are reached.
Prefab ShopArt::ShopItem(const std::string& productId) {
    return Prefab{"ShopItem_" + productId, [productId](GameObject& root) {
                      RectTransform& item = RectTransform::Of(root);
                      UiRect::Centered(kItemSize).ApplyTo(item);
                      UiImage& card = UiFactory::CreatePanel(root, "Card", UiRect::Fill(), Color::FromHex(0x24307A), 20);
                      // The card, the picture and the badge plate are decoration and take no
                      // touches, which leaves those to the buy button.
                      card.raycastTarget = false;
                      // The picture depends on nothing in the pack, so one sprite under one key
                      // serves all the cards.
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
                      // Upright the card is a little larger and its buy button a thumb's height; the
                      // window places the card itself.
                      ScreenPlaces& places = root.AddComponent<ScreenPlaces>();
                      // Upright, the button reaches 12 + 88 = 100 up from the card's bottom and
                      // the coins label 22 + 44 = 66 down from its top, which leaves 196 - 166 =
                      // 30 between them. Check this gap when changing either one or the card's
                      // height.
                      places.Add(RectTransform::Of(buy.gameObject()), UiRect::At({1, 0}, {-14, 14}, {170, 62}),
                                 UiRect::At({1, 0}, {-12, 12}, {180, 88}));
                      // Sets the size alone: applying a whole centred rect here would pull the
                      // card out of the place its window gave it.
                      places.then = [card = Ref<RectTransform>(item)](bool upright) {
                          if (RectTransform* rt = card.Get()) rt->sizeDelta = upright ? kUprightItemSize : kItemSize;
                      };
                      // Add has already placed the button, but only Apply runs `then`; without
                      // this call a card made on an upright screen would keep the sideways size
                      // until the next turn.
                      places.Apply();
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
                      // The price is written on the buy button itself, in the child that
                      // MakeButton makes for its label. The lookup depends on that child being
                      // named "Label".
                      helper.priceText = Ref<UiText>(*buy.gameObject().FindChild("Label")->GetComponent<UiText>());
                      helper.badgeText = Ref<UiText>(badge);
                      helper.badgePlate = Ref<RectTransform>(RectTransform::Of(plate.gameObject()));
                  }};
}

Prefab ShopArt::ShopWindow() {
    return Prefab{"ShopWindow", [](GameObject& root) {
                      // Upright the packs stand two a row, three rows.
                      const RewardsArt::Window w = RewardsArt::MakeWindow(root, {1040, 560}, "COIN SHOP", {680, 790});
                      RectTransform& items = UiFactory::CreateRect(*w.body, "Items", UiRect::Centered({980, 420}, {0, -20}));
                      // MakeWindow provides `places` for windows that are given an upright size,
                      // as both windows in this file are; without that second size there would be
                      // nothing to add to.
                      w.places->Add(items, UiRect::Centered({980, 420}, {0, -20}), UiRect::Centered({660, 660}, {0, -30}));
                      UiText& more = RewardsArt::Label(*w.body, "MoreHint", UiRect::At({0.5f, 0}, {0, 6}, {400, 26}),
                                                       "More offers below", 18, Color(1, 1, 1, 0.7f), false);
                      Button& close = RewardsArt::CloseButton(*w.body, "ShopClose");
                      RewardsArt::PlaceClose(w, close);
                      ShopWindowController& window = root.AddComponent<ShopWindowController>();
                      window.description = "coin shop";
                      window.ThingsParent = Ref<GameObject>(items.gameObject());
                      window.scrollFlag = Ref<GameObject>(more.gameObject());
                      Ref<ShopWindowController> self(window);
                      // Six packs fit on the panel either way, so the hint stays off.
                      w.places->then = [self](bool upright) {
                          ShopWindowController* s = self.Get();
                          if (!s) return;
                          // The spacings run from one card to the next, so they include the card.
                          // Sideways, three cards span 2 * 320 + 300 = 940 of the 980 available
                          // and two rows 200 + 176 = 376 of 420. Upright, the steps are 332 and
                          // 210: two cards span 332 + 318 = 650 of 660 and three rows 2 * 210 +
                          // 196 = 616 of 660.
                          s->itemSpacing = upright ? kUprightItemSize.x + 14 : 320;
                          s->rowSpacing = upright ? kUprightItemSize.y + 14 : 200;
                          s->itemsPerRow = upright ? 2 : 3;
                          s->rowsShown = upright ? 3 : 2;
                          // Comes last, so that the cards are laid out with the four values just
                          // set.
                          s->LayThings();
                      };
                      // Gives the grid its values for the current screen; it has to follow the
                      // assignment of `then` and of the window's Refs, since the callback works on
                      // that component.
                      w.places->Apply();
                      close.onClick.Add([self] {
                          if (ShopWindowController* s = self.Get()) s->CloseWindow();
                      });
                      RewardsArt::AddAnimator(root, w);
                  }};
}

// Shows a single card with a countdown below it. The window keeps its width of 640 in both shapes
// and only grows taller upright, from 440 to 520. No `then` is set, so the placing done by each
// Add is enough and no Apply call is needed here.
Prefab ShopArt::DealWindow() {
    return Prefab{"DealWindow", [](GameObject& root) {
                      const RewardsArt::Window w = RewardsArt::MakeWindow(root, {640, 440}, "HOT DEAL", {640, 520});
                      UiText& line = RewardsArt::Label(*w.body, "DealLine", UiRect::At({0.5f, 1}, {0, -66}, {560, 40}),
                                                       "A special pack, for a limited time!", 26, Color::White(), false);
                      // Upright the line moves down out of the larger close button's way.
                      w.places->Add(line.rectTransform(), UiRect::At({0.5f, 1}, {0, -66}, {560, 40}),
                                    UiRect::At({0.5f, 1}, {0, -122}, {540, 40}));
                      RectTransform& slot = UiFactory::CreateRect(*w.body, "DealItem", UiRect::Centered(kItemSize, {0, 0}));
                      // The slot takes the card's size in both shapes, matching the resize the
                      // card does for itself. Upright, its top is 520 / 2 + 24 - 196 / 2 = 186
                      // below the panel's top, clear of the line above, which ends at 122 + 40 =
                      // 162.
                      w.places->Add(slot, UiRect::Centered(kItemSize, {0, 0}), UiRect::Centered(kUprightItemSize, {0, -24}));
                      // The zeros are only the starting text; the window component gets this label
                      // as its time display.
                      UiText& left = RewardsArt::Label(*w.body, "DealTime", UiRect::At({0.5f, 0}, {0, 34}, {400, 50}),
                                                       "00:00:00", 40, RewardsArt::kGold);
                      Button& close = RewardsArt::CloseButton(*w.body, "DealClose");
                      RewardsArt::PlaceClose(w, close);
                      DealSalePU& window = root.AddComponent<DealSalePU>();
                      window.description = "deal";
                      window.parent = Ref<GameObject>(slot.gameObject());
                      window.dealTimeText = Ref<UiText>(left);
                      Ref<DealSalePU> self(window);
                      // Holds the window by Ref, so a click after it is gone does nothing.
                      close.onClick.Add([self] {
                          if (DealSalePU* s = self.Get()) s->CloseWindow();
                      });
                      RewardsArt::AddAnimator(root, w);
                  }};
}

} // namespace Vexo
