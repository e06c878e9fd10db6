/*
 * Carries a purchase from button press to payout through the purchase service's callbacks.
 * InitializePurchasing registers the products and wires their click events to BuyProductID, which
 * starts nothing until OnInitialized has delivered the store pointers. An opened purchase is noted
 * in inFlight_ and under pendingKey, and its result arrives in ProcessPurchase or
 * OnPurchaseFailed. ProcessPurchase pays through Credit, or parks the purchase in waiting_, which
 * Update drains once there is a wallet.
 */
#include "shop/Purchaser.h"

#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Singleton.h"
#include "platform/SystemServices.h"
#include "player/SlotPlayer.h"
#include "shop/PurchaseEvents.h"

namespace Vexo {

namespace {
SettingsStore& Store() { return Engine::Instance().settings(); }

// Reads the stored transaction ids, one per line and oldest first, the format Credit writes. Empty
// lines are dropped, so an empty text gives an empty list.
std::vector<std::string> CreditedList() {
    std::vector<std::string> list;
    std::istringstream in(Store().GetString(Purchaser::creditedKey));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) list.push_back(line);
    return list;
}
} // namespace

Purchaser* Purchaser::Instance() { return Singleton<Purchaser>::Get(); }

PurchaseEvents* Purchaser::PEvent() const { return GetComponent<PurchaseEvents>(); }

void Purchaser::Awake() {
    if (!Singleton<Purchaser>::Claim(*this)) {
        // Start checks this flag, so a second instance neither clears the pending note nor
        // registers itself as listener, even if Start runs before the destroy takes effect.
        duplicate_ = true;
        Destroy(gameObject());
    }
}

void Purchaser::Start() {
    if (duplicate_) return;
    if (Store().HasKey(pendingKey)) {
        // The game stopped while a purchase was with the store; a paid one is delivered again.
        Log::Info("Purchaser: the purchase of '" + Store().GetString(pendingKey) +
                  "' had no result when the game stopped; the store delivers it again if it was paid");
        // The note only feeds the log line above, so removing it loses no purchase.
        Store().DeleteKey(pendingKey);
    }
    if (!m_StoreController) InitializePurchasing();
}

void Purchaser::OnDestroy() {
    // A duplicate never claimed the singleton, so it must leave the claim and the listener of the
    // real instance alone.
    if (Instance() != this) return;
    Singleton<Purchaser>::Release(*this);
    PurchaseService& service = Engine::Instance().purchases();
    // The service holds this object as its listener; it is detached here so that no callback
    // reaches a destroyed object, unless another listener has already taken the place.
    if (service.listener() == this) service.SetListener(nullptr);
}

void Purchaser::ForEachProduct(const std::function<void(ShopThingDataReal&, ProductType)>& visit) {
    for (auto& p : consumable) visit(p, ProductType::Consumable);
    for (auto& p : nonConsumable) visit(p, ProductType::NonConsumable);
    for (auto& p : subscriptions) visit(p, ProductType::Subscription);
}

// Both pointers are set together in OnInitialized and stay null after a failed initialization, so
// this also guards every use of them in BuyProductID and RestorePurchases.
bool Purchaser::IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }

void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    ProductCatalog catalog;
    ForEachProduct([&](ShopThingDataReal& product, ProductType type) {
        if (product.kProductID.empty()) return;
        StoreIds ids{{std::string(StoreName::AppleAppStore), StoreSpecificId(appKey, product.kProductID)},
                     {std::string(StoreName::GooglePlay), StoreSpecificId(googleKey, product.kProductID)}};
        catalog.AddProduct(product.kProductID, type, std::move(ids));
        // IsInitialized stays false until the store answers, so this method can run twice. Without
        // the clear, the second run would add a second handler and one press would call
        // BuyProductID twice.
        product.clickEvent->Clear();
        // The handler holds a copy of the id and looks the instance up when pressed, so it depends
        // neither on the product's place in its list nor on this object still existing.
        const std::string id = product.kProductID;
        product.clickEvent->Add([id] {
            if (Purchaser* p = Instance()) p->BuyProductID(id);
        });
    });
    Engine::Instance().purchases().Initialize(catalog, *this);
}

void Purchaser::OnInitialized(StoreController& controller, StoreExtensions& extensions) {
    Log::Info("OnInitialized: PASS");
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
    Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason));
}

void Purchaser::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Log::Info("BuyProductID FAIL. Not initialized.");
        // Without a store the player hears about it rather than waiting on a silent button.
        if (ShopThingDataReal* product = GetProductById(productId); product && PEvent())
            PEvent()->FailedPurchaseMessage(productId, product->name);
        return;
    }
    // A second press while the store sheet is up would be refused by the store and read as a failure.
    if (!inFlight_.empty()) {
        Log::Info("BuyProductID: '" + productId + "' ignored; the purchase of '" + inFlight_ + "' is still open");
        return;
    }
    const Product* product = m_StoreController->products().WithID(productId);
    if (product && product->availableToPurchase) {
        Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
        // Both notes are made before the store is called. If the result came back inside
        // InitiatePurchase, setting inFlight_ afterwards would leave it filled with nothing to
        // clear it, and later presses would be ignored.
        inFlight_ = productId;
        Store().SetString(pendingKey, productId);
        m_StoreController->InitiatePurchase(productId);
    } else {
        Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const RuntimePlatform platform = CurrentPlatform();
    if (platform == RuntimePlatform::IOS || platform == RuntimePlatform::MacOS) {
        Log::Info("RestorePurchases started ...");
        // The flag is only logged; nothing is credited in this callback.
        m_StoreExtensionProvider->RestoreTransactions([](bool result) {
            Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                      ". If no further messages, no purchases available to restore.");
        });
    } else {
        Log::Info(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") + ToString(platform));
    }
}

// Searches consumables, then non-consumables, then subscriptions; the first match wins and an
// unknown id gives null. The result points into one of the public lists, so it must not be kept
// across a change to them.
ShopThingDataReal* Purchaser::GetProductById(const std::string& id) {
    ShopThingDataReal* found = nullptr;
    ForEachProduct([&](ShopThingDataReal& product, ProductType) {
        if (!found && product.kProductID == id) found = &product;
    });
    return found;
}

bool Purchaser::IsCredited(const std::string& transactionId) {
    for (const std::string& id : CreditedList())
        if (id == transactionId) return true;
    return false;
}

// Pays without any check of its own: callers must first make sure that a wallet exists and that
// the transaction is not yet recorded.
void Purchaser::Credit(ShopThingDataReal& product, const std::string& transactionId) {
    std::vector<std::string> credited = CreditedList();
    credited.push_back(transactionId);
    // Keeps the newest 64 ids. With 64 stored, the new one makes 65 and the oldest is erased; a
    // transaction that has dropped off the list is no longer recognised by IsCredited.
    if (credited.size() > kCreditedKept) credited.erase(credited.begin(), credited.end() - kCreditedKept);
    std::string text;
    for (const std::string& id : credited) text += id + "\n";
    // The coins and the record that they were paid reach the disk together or not at all.
    SettingsBatch batch(Store());
    if (product.PurchaseEvent) product.PurchaseEvent();
    else Log::Info("PurchaseEvent failed");
    // An empty id cannot be recorded, since CreditedList skips empty lines; the stored list is
    // then left as it was.
    if (!transactionId.empty()) Store().SetString(creditedKey, text);
    if (Store().HasKey(pendingKey)) Store().DeleteKey(pendingKey);
}

// Complete tells the store the purchase is finished; Pending leaves it open until Update confirms
// it.
PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEventArgs& args) {
    const std::string& id = args.purchasedProduct.definition.id;
    const std::string& transaction = args.purchasedProduct.transactionID;
    // Cleared before any return, so that every outcome frees the buy buttons. A delivery for
    // another product leaves the open purchase marked.
    if (inFlight_ == id) inFlight_.clear();
    ShopThingDataReal* product = GetProductById(id);
    if (!product) {
        Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
        return PurchaseProcessingResult::Complete;
    }
    // Tested before the wallet, so a repeated delivery that was already paid is finished even
    // while there is no player.
    if (!transaction.empty() && IsCredited(transaction)) {
        Log::Info("ProcessPurchase: '" + transaction + "' was credited before; finished without paying again");
        return PurchaseProcessingResult::Complete;
    }
    if (!SlotPlayer::Instance()) {
        // No wallet to pay into: the store keeps the purchase open until there is one.
        waiting_.push_back({id, transaction});
        return PurchaseProcessingResult::Pending;
    }
    Log::Info("ProcessPurchase: PASS. Product: '" + product->kProductID + "'");
    Credit(*product, transaction);
    if (PurchaseEvents* events = PEvent()) events->GoodPurchaseMessage(id, product->name);
    return PurchaseProcessingResult::Complete;
}

void Purchaser::Update() {
    // The store pointer is needed as well as the wallet, because each entry ends with a
    // confirmation through it.
    if (waiting_.empty() || !SlotPlayer::Instance() || !m_StoreController) return;
    // The queue is emptied before the loop, so a purchase that is queued while these are being
    // paid goes into a fresh list and waits for the next update.
    const std::vector<Waiting> due = std::move(waiting_);
    waiting_.clear();
    for (const Waiting& w : due) {
        ShopThingDataReal* product = GetProductById(w.productId);
        // Checked again because the store may have delivered one transaction twice while it
        // waited. The first entry pays and records it; the second finds the record and is only
        // confirmed.
        if (product && !(w.transactionId.empty() == false && IsCredited(w.transactionId))) {
            Credit(*product, w.transactionId);
            if (PurchaseEvents* events = PEvent()) events->GoodPurchaseMessage(w.productId, product->name);
        }
        m_StoreController->ConfirmPendingPurchase(w.productId);
    }
}

void Purchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    // Only the matching product ends the open purchase; a failure reported for another one does
    // not unlock the buttons.
    if (inFlight_ == product.definition.id) inFlight_.clear();
    if (Store().HasKey(pendingKey)) Store().DeleteKey(pendingKey);
    ShopThingDataReal* known = GetProductById(product.definition.id);
    if (known && PEvent()) PEvent()->FailedPurchaseMessage(product.definition.id, known->name);
    Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
              "', PurchaseFailureReason: " + ToString(reason));
}

} // namespace Vexo
