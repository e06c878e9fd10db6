/*
 * Answers initialisation, purchases and restores later, from Update, rather than inside the call
 * that asked. Single answers wait in deliveries_, while an accepted purchase sits in pending_,
 * goes from Paying to Delivering, and then finishes or waits for confirmation. Update moves the
 * clock, runs the due deliveries and only then advances the purchase. One counter, sequence_,
 * stamps both kinds, so a purchase started by a callback can be told from one that was there
 * before the update.
 */
#include "platform/SandboxStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>
#include <utility>
#include "platform/Log.h"

namespace Vexo {

namespace {
const char* const logPrefix = "SandboxStore: ";

// Generated, never derived from anything the player entered.
std::string GeneratedId(const char* kind, const std::string& runTag, uint64_t number) {
    char text[64];
    // Kind "txn", run tag "0a1b2c3d" and number 1 give "sandbox-txn-0a1b2c3d-000001". Six digits
    // is a minimum width, so larger numbers print in full.
    std::snprintf(text, sizeof text, "sandbox-%s-%s-%06llu", kind, runTag.c_str(), static_cast<unsigned long long>(number));
    return text;
}
} // namespace

SandboxStore::SandboxStore(Options options) : options_(std::move(options)) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(std::random_device{}()));
    runTag_ = tag;
    // An infinite delay would never come due and would block pending_ for good; NaN would break
    // the time comparisons.
    if (!std::isfinite(options_.purchaseDelay) || options_.purchaseDelay < 0) options_.purchaseDelay = 0;
}

std::optional<SandboxStore::Mode> SandboxStore::ParseMode(std::string_view text) {
    if (text == "approve") return Mode::Approve;
    if (text == "fail") return Mode::Fail;
    if (text == "offline") return Mode::Offline;
    return std::nullopt;
}

const char* SandboxStore::ToString(Mode mode) {
    switch (mode) {
    case Mode::Approve: return "approve";
    case Mode::Fail: return "fail";
    case Mode::Offline: return "offline";
    }
    return "unknown";
}

// ---- Initialisation

void SandboxStore::Initialize(const ProductCatalog& catalog, PurchaseListener& listener) {
    listener_ = &listener;
    // Purchases are refused until the delivery scheduled at the end sets this again, even if the
    // store was ready before.
    initialized_ = false;
    if (options_.mode == Mode::Offline) {
        Log::Info(std::string(logPrefix) + "offline; initialisation will fail");
        Schedule(0, [this] {
            if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    }
    if (catalog.empty()) {
        Schedule(0, [this] {
            if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        });
        return;
    }

    std::vector<Product> products;
    for (const auto& entry : catalog.products()) {
        Product product;
        product.definition = {entry.id, entry.StoreSpecificIdFor(options_.storeName), entry.type};
        product.availableToPurchase = !options_.unavailableProducts.contains(entry.id);
        // A product bought earlier in the run gets its transaction and receipt back, so
        // initialising again reports ownership without a restore.
        if (const auto owned = owned_.find(entry.id); owned != owned_.end()) {
            product.transactionID = owned->second.transactionID;
            product.receipt = owned->second.receipt;
        }
        products.push_back(std::move(product));
    }
    Log::Info(std::string(logPrefix) + "initialising " + std::to_string(products.size()) + " products for " +
              options_.storeName + " (" + ToString(options_.mode) + ")");
    // The new list and the flag are in place before the listener hears of it, so it can buy from
    // inside OnInitialized.
    Schedule(0, [this, products = std::move(products)]() mutable {
        products_ = ProductCollection(std::move(products));
        initialized_ = true;
        if (listener_) listener_->OnInitialized(*this, *this);
    });
}

void SandboxStore::SetListener(PurchaseListener* listener) { listener_ = listener; }

// ---- Purchases

void SandboxStore::InitiatePurchase(const std::string& productId) {
    if (!initialized_) {
        Fail(productId, PurchaseFailureReason::PurchasingUnavailable, 0);
        return;
    }
    // A purchase that still awaits confirmation counts too, so the listener must confirm it before
    // another can start.
    if (pending_) {
        Fail(productId, PurchaseFailureReason::ExistingPurchasePending, 0);
        return;
    }
    const Product* product = products_.WithID(productId);
    if (product == nullptr || !product->availableToPurchase) {
        Fail(productId, PurchaseFailureReason::ProductUnavailable, 0);
        return;
    }
    if (product->definition.type != ProductType::Consumable && owned_.contains(productId)) {
        Fail(productId, PurchaseFailureReason::DuplicateTransaction, 0);
        return;
    }
    // Started at 2.0 with a delay of 0.5, it is due at 2.5. Even with no delay the outcome waits
    // for an Update.
    pending_ = Pending{productId, now_ + options_.purchaseDelay, sequence_++, Pending::Stage::Paying, {}};
    Log::Info(std::string(logPrefix) + "purchase of '" + productId + "' started");
}

void SandboxStore::ConfirmPendingPurchase(const std::string& productId) {
    // Delivering is accepted as well as AwaitingConfirm, because the listener may confirm from
    // inside ProcessPurchase, before the stage has moved on.
    if (!pending_ || pending_->productId != productId || pending_->stage == Pending::Stage::Paying) {
        Log::Warning(std::string(logPrefix) + "no delivered purchase of '" + productId +
                     "' is waiting for confirmation; nothing to confirm");
        return;
    }
    Finish();
}

// Needs a pending purchase, as pending_ is read unchecked. Ownership survives the reset because
// owned_ holds its own copy of the receipt.
void SandboxStore::Finish() {
    Log::Info(std::string(logPrefix) + "purchase of '" + pending_->productId + "' finished (" +
              pending_->receipt.transactionID + ")");
    pending_.reset();
}

void SandboxStore::AdvancePending(uint64_t before) {
    // If Update read 7 and a callback then started a purchase, that purchase is stamped 7 and
    // waits for the next update.
    if (!pending_ || pending_->sequence >= before) return;

    if (pending_->stage == Pending::Stage::Paying) {
        if (now_ < pending_->dueAt) return;
        if (options_.mode != Mode::Approve) {
            // The id is copied out and pending_ emptied before the listener is told, so it can
            // start another purchase from the failure callback.
            const std::string productId = pending_->productId;
            pending_.reset();
            const Product product = ProductOrStandIn(productId);
            if (listener_) listener_->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
            else Log::Warning(std::string(logPrefix) + "declined purchase of '" + productId + "' had no listener");
            return;
        }
        // The store has taken the payment: from here the purchase is the player's, delivered or not.
        ++issued_;
        pending_->receipt = {GeneratedId("txn", runTag_, issued_), GeneratedId("receipt", runTag_, issued_)};
        // Leaving Paying before the callback means that a purchase kept for lack of a listener is
        // delivered later without being paid for or numbered again.
        pending_->stage = Pending::Stage::Delivering;
        if (Product* product = products_.WithID(pending_->productId)) {
            product->transactionID = pending_->receipt.transactionID;
            product->receipt = pending_->receipt.receipt;
            if (product->definition.type != ProductType::Consumable) owned_[pending_->productId] = pending_->receipt;
        }
    }

    // A purchase paid just above goes straight on to delivery in the same update; one awaiting
    // confirmation stops here.
    if (pending_->stage != Pending::Stage::Delivering) return;
    if (!listener_) return; // kept until a listener takes it
    const PurchaseEventArgs args{ProductOrStandIn(pending_->productId)};
    // Copied because pending_ may be emptied or replaced during the callback. Comparing ids
    // afterwards keeps this result from being applied to a different purchase.
    const std::string transaction = pending_->receipt.transactionID;
    const PurchaseProcessingResult result = listener_->ProcessPurchase(args);
    // The listener may already have confirmed it, and even started the next purchase.
    if (!pending_ || pending_->receipt.transactionID != transaction) return;
    if (result == PurchaseProcessingResult::Complete) Finish();
    else pending_->stage = Pending::Stage::AwaitingConfirm;
}

// ---- Restore

bool SandboxStore::SupportsRestore() const {
    return options_.storeName == StoreName::AppleAppStore || options_.storeName == StoreName::MacAppStore;
}

void SandboxStore::RestoreTransactions(std::function<void(bool success)> onComplete) {
    if (!SupportsRestore()) {
        Log::Warning(std::string(logPrefix) + "the " + options_.storeName +
                     " store does not restore transactions; owned products come back at initialisation there");
        Schedule(0, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(false);
        });
        return;
    }
    if (!initialized_) {
        Schedule(0, [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(false);
        });
        return;
    }
    // Ownership and the product list are read when this runs, not when the restore was asked for,
    // so a purchase paid in between is included.
    Schedule(options_.purchaseDelay, [this, onComplete = std::move(onComplete)] {
        // Copies: the listener may re-initialise or buy while being told.
        std::vector<Product> restored;
        for (const auto& product : products_.all())
            if (owned_.contains(product.definition.id)) restored.push_back(product);
        for (const auto& product : restored) {
            // Checked on each round because the listener may detach itself while being told. The
            // remaining products are then skipped, but onComplete still reports true.
            if (!listener_) break;
            listener_->ProcessPurchase(PurchaseEventArgs{product}); // restored transactions are already finished
        }
        if (onComplete) onComplete(true);
    });
}

// ---- Delivery

void SandboxStore::Fail(const std::string& productId, PurchaseFailureReason reason, double delay) {
    Log::Info(std::string(logPrefix) + "purchase of '" + productId + "' fails: " + Vexo::ToString(reason));
    // The product is copied now, so the listener sees it as it was at the refusal. pending_ is
    // left alone: refusing a second purchase must not disturb the first.
    Schedule(delay, [this, product = ProductOrStandIn(productId), reason] {
        if (listener_) listener_->OnPurchaseFailed(product, reason);
        else Log::Warning(std::string(logPrefix) + "failed purchase of '" + product.definition.id + "' had no listener");
    });
}

Product SandboxStore::ProductOrStandIn(const std::string& productId) const {
    if (const Product* product = products_.WithID(productId)) return *product;
    Product standIn;
    standIn.definition = {productId, productId, ProductType::Consumable};
    standIn.availableToPurchase = false;
    // Lets a paid purchase reach the listener with its receipt even when a new initialisation has
    // dropped its product from the list.
    if (pending_ && pending_->productId == productId) {
        standIn.transactionID = pending_->receipt.transactionID;
        standIn.receipt = pending_->receipt.receipt;
    }
    return standIn;
}

void SandboxStore::Schedule(double delay, std::function<void()> run) {
    deliveries_.push_back(Delivery{now_ + delay, sequence_++, std::move(run)});
}

void SandboxStore::Update(float dt) {
    // A zero, negative or NaN step leaves the clock still, but deliveries already due run all the
    // same.
    if (std::isfinite(dt) && dt > 0) now_ += dt;
    // Only what was asked before this update: results of calls made from inside a callback wait.
    const uint64_t before = sequence_;
    // Due entries are moved out before any of them runs, since a callback may call Schedule, and
    // growing deliveries_ during the loop would invalidate its iterators.
    std::vector<Delivery> due;
    // Stable, so due entries run in the order they were scheduled, not by due time: with delays
    // 0.5 then 0 and a step of 1, the 0.5 one runs first.
    auto firstLater = std::stable_partition(deliveries_.begin(), deliveries_.end(), [&](const Delivery& d) {
        return d.sequence < before && d.dueAt <= now_;
    });
    std::move(deliveries_.begin(), firstLater, std::back_inserter(due));
    deliveries_.erase(deliveries_.begin(), firstLater);
    for (auto& delivery : due) delivery.run();
    AdvancePending(before);
}

} // namespace Vexo
