#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PurchaseService.h"
#include "platform/Ref.h"
#include "shop/ShopThingData.h"

namespace Vexo {

class PurchaseEvents;

// The product catalogue and the purchase flow: registers the catalogue with the purchase service,
// starts a purchase when a buy button is pressed and turns the service's results into coins and
// messages.
//
// Coins are credited exactly once per approved purchase: the credit and the record of its
// transaction are written in one settings batch, a transaction already recorded pays nothing when
// the store delivers it again (a game killed before the store heard back), and a purchase that
// arrives while there is no wallet stays unfinished with the store until there is one.
class Purchaser final : public Component, public PurchaseListener {
public:
    std::vector<ShopThingDataReal> consumable;
    std::vector<ShopThingDataReal> nonConsumable;
    std::vector<ShopThingDataReal> subscriptions;
    std::string appKey = "com.company.tilegame";
    std::string googleKey = "com.company.tilegame";

    static constexpr const char* creditedKey = "vx_purchases_credited";
    static constexpr const char* pendingKey = "vx_purchase_pending";
    static constexpr size_t kCreditedKept = 64;

    static Purchaser* Instance();
    PurchaseEvents* PEvent() const;

    void InitializePurchasing();
    bool IsInitialized() const;
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    ShopThingDataReal* GetProductById(const std::string& id);
    // True while a purchase started here has not had its result.
    bool PurchaseInFlight() const { return !inFlight_.empty(); }
    static bool IsCredited(const std::string& transactionId);

    // PurchaseListener
    void OnInitialized(StoreController& controller, StoreExtensions& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

protected:
    void Awake() override;
    void Start() override;
    // Finishes a purchase that waited for a wallet.
    void Update() override;
    void OnDestroy() override;

private:
    void Credit(ShopThingDataReal& product, const std::string& transactionId);
    void ForEachProduct(const std::function<void(ShopThingDataReal&, ProductType)>& visit);

    StoreController* m_StoreController = nullptr;
    StoreExtensions* m_StoreExtensionProvider = nullptr;
    std::string inFlight_;
    struct Waiting {
        std::string productId, transactionId;
    };
    std::vector<Waiting> waiting_;
    bool duplicate_ = false;
};

} // namespace Vexo
