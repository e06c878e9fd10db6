#pragma once
#include <functional>
#include <string>
#include "platform/ProductCatalog.h"

namespace Vexo {

// The in-app purchase service, shaped like a phone's store: register a catalogue with a listener,
// then buy products and (on Apple's stores) restore earlier purchases.
//
// Every listener call and completion arrives on the main thread from Update(dt), which the engine
// calls once per frame; none ever arrives inside the call that caused it.

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,   // no store connection, or not initialised
    ExistingPurchasePending, // another purchase has not finished yet
    ProductUnavailable,      // unknown product, or not for sale
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,    // a non-consumable or subscription that is already owned
    Unknown,
};

inline const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

inline const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// What the listener answers for a purchase: Complete finishes the transaction; Pending keeps it
// open (and the store busy) until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseEventArgs {
    Product purchasedProduct; // carries the transaction id and receipt
};

// After initialisation: the products and purchasing.
class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const ProductCollection& products() const = 0;
    // The outcome arrives later as ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

// After initialisation: what only some stores offer.
class StoreExtensions {
public:
    virtual ~StoreExtensions() = default;
    // Apple's stores restore owned products: ProcessPurchase is called again for each, then
    // onComplete(true). Other stores report onComplete(false) with a log line, as a phone's
    // Google Play store would.
    virtual bool SupportsRestore() const = 0;
    virtual void RestoreTransactions(std::function<void(bool success)> onComplete) = 0;
};

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService : public StoreController, public StoreExtensions {
public:
    // Registers the catalogue; the listener later gets OnInitialized or OnInitializeFailed. The
    // listener must outlive the service or be replaced with SetListener before it goes.
    virtual void Initialize(const ProductCatalog& catalog, PurchaseListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    // Null detaches the listener: completed purchases then wait (as a phone store keeps unfinished
    // transactions) and are delivered once a listener is set again; failures are dropped.
    virtual void SetListener(PurchaseListener* listener) = 0;
    virtual PurchaseListener* listener() const = 0;
    // The store whose identifiers the products report (a StoreName).
    virtual std::string storeName() const = 0;
    // Called once per frame with the game's frame time; delivers the due results.
    virtual void Update(float dt) = 0;
};

} // namespace Vexo
