#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "platform/PurchaseService.h"

namespace Vexo {

// The desktop stand-in for a phone's store (command line --store approve|fail|offline).
// Approve completes a purchase after a short game-time delay, Fail declines the payment after the
// same delay, Offline fails initialisation and every purchase. One purchase is in flight at a time.
// Bought non-consumables and subscriptions are remembered for the run so a restore can report
// them. Nothing is persisted; transaction ids and receipts are generated.
class SandboxStore final : public PurchaseService {
public:
    enum class Mode { Approve, Fail, Offline };

    struct Options {
        Mode mode = Mode::Approve;
        // The phone store it stands for: decides the products' store identifiers and restore.
        std::string storeName = std::string(StoreName::GooglePlay);
        // Game seconds from InitiatePurchase to its outcome (the store's payment sheet).
        float purchaseDelay = 0.5f;
        // Products that are listed but not for sale.
        std::set<std::string, std::less<>> unavailableProducts{};
    };

    explicit SandboxStore(Options options);
    SandboxStore() : SandboxStore(Options{}) {}
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // "approve", "fail" or "offline"; nothing for anything else.
    static std::optional<Mode> ParseMode(std::string_view text);
    static const char* ToString(Mode mode);

    // PurchaseService
    void Initialize(const ProductCatalog& catalog, PurchaseListener& listener) override;
    bool IsInitialized() const override { return initialized_; }
    void SetListener(PurchaseListener* listener) override;
    PurchaseListener* listener() const override { return listener_; }
    std::string storeName() const override { return options_.storeName; }
    void Update(float dt) override;

    // StoreController
    const ProductCollection& products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    // StoreExtensions
    bool SupportsRestore() const override;
    void RestoreTransactions(std::function<void(bool success)> onComplete) override;

    Mode mode() const { return options_.mode; }
    bool HasPendingPurchase() const { return pending_.has_value(); }
    bool Owns(std::string_view productId) const { return owned_.contains(productId); }

private:
    struct Receipt {
        std::string transactionID;
        std::string receipt;
    };
    // A purchase from InitiatePurchase until the listener finished it (or it failed).
    struct Pending {
        enum class Stage { Paying, Delivering, AwaitingConfirm };
        std::string productId;
        double dueAt = 0;
        uint64_t sequence = 0;
        Stage stage = Stage::Paying;
        Receipt receipt;
    };
    struct Delivery {
        double dueAt;
        uint64_t sequence;
        std::function<void()> run;
    };

    void Schedule(double delay, std::function<void()> run);
    void Fail(const std::string& productId, PurchaseFailureReason reason, double delay);
    Product ProductOrStandIn(const std::string& productId) const;
    void AdvancePending(uint64_t before);
    void Finish();

    Options options_;
    PurchaseListener* listener_ = nullptr;
    bool initialized_ = false;
    ProductCollection products_;
    std::map<std::string, Receipt, std::less<>> owned_; // non-consumables and subscriptions
    std::optional<Pending> pending_;
    std::vector<Delivery> deliveries_;
    double now_ = 0;
    uint64_t sequence_ = 0;
    uint64_t issued_ = 0;
    // Tells this run's transactions from another run's, as a real store's ids never repeat.
    std::string runTag_;
};

} // namespace Vexo
