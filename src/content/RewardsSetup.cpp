/*
 * Sets up the reward and shop features in two independent steps. EnsureServices builds one object
 * that outlives scenes and loads it with the daily, purchase, deal and wheel controllers plus the
 * data and templates they work from. AddButtons builds a scene's row of four buttons, and its GUI
 * controllers live on that row, so they belong to the scene and not to the services. Neither step
 * calls the other. Clicks reach the GUI controllers through Refs, except for the shop, which asks
 * the scene's SlotGuiController for its popup directly.
 */
#include "content/RewardsSetup.h"

#include "content/RewardsArt.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "rewards/DailyRewardController.h"
#include "rewards/DailyRewardGUIController.h"
#include "content/ShopArt.h"
#include "content/WheelArt.h"
#include "rewards/DealSaleController.h"
#include "rewards/DailySpinController.h"
#include "rewards/DailySpinGUIController.h"
#include "rewards/DealSaleGUIController.h"
#include "rewards/FortuneWheelInstantiator.h"
#include "shell/SlotGuiController.h"
#include "shop/PurchaseEvents.h"
#include "shop/Purchaser.h"

namespace Vexo {

void RewardsSetup::EnsureServices() {
    // This one controller stands for the whole set: once it has an instance, nothing below runs
    // again. A service added to this function is therefore created only in the same first pass as
    // the others.
    if (DailyRewardController::Instance()) return;
    Engine::BuildScope scope;
    GameObject& services = GameObject::Create("RewardServices");
    DontDestroyOnLoad(services);
    DailyRewardController& daily = services.AddComponent<DailyRewardController>();
    daily.rewards = RewardsArt::DailyRewards();
    // A new player gets the first day at once.
    daily.startFromZeroDayReward = true;

    // The packs look up the Purchaser and its PurchaseEvents when a purchase runs, not while the
    // catalogue is built, so the list can be filled in before PurchaseEvents is added below.
    Purchaser& purchaser = services.AddComponent<Purchaser>();
    purchaser.consumable = ShopArt::Catalogue();
    purchaser.appKey = purchaser.googleKey = "com.vexo.slots";
    services.AddComponent<PurchaseEvents>();
    DealSaleController& deal = services.AddComponent<DealSaleController>();
    deal.IAP = OrderIAP::SEQUENCED;

    // As a child of the services object, the wheel's holder stays with it across scene changes.
    GameObject& wheelHolder = GameObject::Create("FortuneWheel", &services);
    VexoFW::FortuneWheelInstantiator& wheels = wheelHolder.AddComponent<VexoFW::FortuneWheelInstantiator>();
    wheels.fortuneWheelTemplate = WheelArt::FortuneWheel();
    // After a result the wheel shows the win for a few seconds and goes by itself.
    wheels.autoClose = true;
    wheels.autoCloseTime = 4;
    DailySpinController& spin = services.AddComponent<DailySpinController>();
    spin.fwInstantiator = Ref<VexoFW::FortuneWheelInstantiator>(wheels);
    spin.screenTemplate = WheelArt::WheelScreen();
}

// Each button's x offset is the previous offset plus that button's width and a gap of 20: 0 + 220
// + 20 = 240, 240 + 220 + 20 = 480, 480 + 180 + 20 = 680. Changing a width means moving every
// button after it.
void RewardsSetup::AddButtons(GameObject& parent) {
    Engine::BuildScope scope;
    RectTransform& row = UiFactory::CreateRect(parent, "RewardButtons", UiRect::Fill());
    GameObject& r = row.gameObject();

    Button& daily = RewardsArt::MakeButton(r, "DailyRewardButton", "DAILY BONUS", UiRect::At({0, 0}, {0, 0}, {220, 70}),
                                           Color::FromHex(0xFFB74A), Color::FromHex(0xC05A10), 24);
    UiText& dailyTimer = RewardsArt::Label(daily.gameObject(), "Timer", UiRect::At({0.5f, 0}, {0, -30}, {200, 28}), "",
                                           20, RewardsArt::kGold);
    DailyRewardGUIController& dailyGui = r.AddComponent<DailyRewardGUIController>();
    dailyGui.dailyRewardPUTemplate = RewardsArt::DailyRewardWindow();
    dailyGui.buttonTimerText = Ref<UiText>(dailyTimer);
    // The click handler keeps a Ref instead of a reference, so a click that comes after the
    // controller is gone does nothing. The wheel and deal buttons follow the same pattern.
    Ref<DailyRewardGUIController> dailyRef(dailyGui);
    daily.onClick.Add([dailyRef] {
        if (DailyRewardGUIController* g = dailyRef.Get()) g->OpenDailyReward_Click();
    });

    Button& wheel = RewardsArt::MakeButton(r, "WheelButton", "LUCKY WHEEL", UiRect::At({0, 0}, {240, 0}, {220, 70}),
                                           Color::FromHex(0x8F6BFF), Color::FromHex(0x4A1FB8), 24);
    UiText& wheelTimer = RewardsArt::Label(wheel.gameObject(), "Timer", UiRect::At({0.5f, 0}, {0, -30}, {200, 28}), "",
                                           20, RewardsArt::kGold);
    // No window template is given here, unlike the daily and deal controllers: the wheel's screen
    // was handed to DailySpinController in EnsureServices.
    DailySpinGUIController& wheelGui = r.AddComponent<DailySpinGUIController>();
    wheelGui.buttonTimerText = Ref<UiText>(wheelTimer);
    Ref<DailySpinGUIController> wheelRef(wheelGui);
    wheel.onClick.Add([wheelRef] {
        if (DailySpinGUIController* g = wheelRef.Get()) g->OpenSpinGame_Click();
    });

    Button& shop = RewardsArt::MakeButton(r, "ShopButton", "SHOP", UiRect::At({0, 0}, {480, 0}, {180, 70}),
                                          RewardsArt::kGreenTop, RewardsArt::kGreenBottom, 28);
    // Static, so the handler can use it without a capture and later scenes reuse the same prefab.
    static const Prefab shopWindow = ShopArt::ShopWindow();
    shop.onClick.Add([] {
        // The shop has no GUI controller of its own in the row, so the handler checks for itself:
        // without a SlotGuiController, or with a popup already showing, the click is ignored.
        SlotGuiController* gui = SlotGuiController::Instance();
        if (gui && gui->HasNoPopUp()) gui->ShowPopUp(shopWindow);
    });

    Button& deal = RewardsArt::MakeButton(r, "DealButton", "HOT DEAL", UiRect::At({0, 0}, {680, 0}, {200, 70}),
                                          Color::FromHex(0xFF6FA8), Color::FromHex(0xB0186A), 26);
    UiText& dealTimer = RewardsArt::Label(deal.gameObject(), "Timer", UiRect::At({0.5f, 0}, {0, -30}, {200, 28}),
                                          "", 20, RewardsArt::kGold);
    DealSaleGUIController& dealGui = r.AddComponent<DealSaleGUIController>();
    dealGui.dealTimeText = Ref<UiText>(dealTimer);
    // This controller gets the button's whole object as well as its timer text; the daily and
    // wheel controllers get only the text.
    dealGui.dealTimeButton = Ref<GameObject>(deal.gameObject());
    dealGui.dealWindowTemplate = ShopArt::DealWindow();
    Ref<DealSaleGUIController> dealRef(dealGui);
    deal.onClick.Add([dealRef] {
        if (DealSaleGUIController* g = dealRef.Get()) g->OpenDeal_Click();
    });
}

} // namespace Vexo
