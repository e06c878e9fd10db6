/*
 * Drives a sandbox store frame by frame and compares the callbacks it makes with an expected list
 * of text lines. Requests such as Initialize, InitiatePurchase and RestoreTransactions never
 * answer inside the call; their results come out of a later Update, so the tests check for silence
 * first and then advance time. ListenerLog records each callback and also decides, through its
 * result field, whether a purchase is finished at once or stays pending. QuietLog takes over the
 * log sink for the length of a test and collects the warnings.
 */
#include "platform/Log.h"
#include "platform/PurchaseService.h"
#include "platform/SandboxStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vexo {
namespace {

// The time step passed to each Update, in seconds.
constexpr float frame = 1.0f / 60.0f;

// Keeps the store's log lines out of the test output and lets tests read the warnings.
class QuietLog final {
public:
    QuietLog() {
        // The sink captures this, so the object must stay where it is while installed; that is why
        // copying is deleted below.
        previous = Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) warnings.push_back(line);
        });
    }
    // Puts back the sink that was active before. Nested objects must therefore end in the reverse
    // order of their creation, as locals and members do.
    ~QuietLog() { Log::SetSink(std::move(previous)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    std::vector<std::string> warnings;

private:
    Log::Sink previous;
};

// Writes every call it gets as one line, so a test can compare the whole story.
class ListenerLog final : public PurchaseListener {
public:
    void OnInitialized(StoreController& c, StoreExtensions& e) override {
        // The pointers are kept so that tests can call the store the way a game would. They are
        // valid only while that store exists.
        controller = &c;
        extensions = &e;
        calls.push_back("initialized");
        if (onInitialized) onInitialized();
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back(std::string("initialize failed ") + ToString(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override {
        purchases.push_back(args.purchasedProduct);
        calls.push_back("purchased " + args.purchasedProduct.definition.id);
        // The hook runs before the answer is returned, so a call it makes into the store sees this
        // purchase as still unfinished.
        if (onPurchase) onPurchase(args.purchasedProduct);
        return result;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        failedProducts.push_back(product);
        calls.push_back("failed " + product.definition.id + " " + ToString(reason));
    }

    // Returns the recorded lines and leaves the list empty, so each check covers just what
    // happened since the last one.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    StoreController* controller = nullptr;
    StoreExtensions* extensions = nullptr;
    std::vector<std::string> calls;
    std::vector<Product> purchases;
    std::vector<Product> failedProducts;
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    std::function<void()> onInitialized;
    std::function<void(const Product&)> onPurchase;
};

using Calls = std::vector<std::string>;

// The catalogue the way the shop registers it: each product with its Apple and Google identifier.
ProductCatalog ShopCatalog() {
    // Each identifier is a prefix and the product's id joined by a dot, for example
    // com.vexo.ios.vip. The prefixes differ, so a test can tell from the result which store was
    // chosen.
    ProductCatalog catalog;
    const auto add = [&](const std::string& id, ProductType type) {
        catalog.AddProduct(id, type,
                           {{std::string(StoreName::AppleAppStore), StoreSpecificId("com.vexo.ios", id)},
                            {std::string(StoreName::GooglePlay), StoreSpecificId("com.vexo.android", id)}});
    };
    add("coins_small", ProductType::Consumable);
    add("coins_big", ProductType::Consumable);
    add("no_ads", ProductType::NonConsumable);
    add("vip", ProductType::Subscription);
    return catalog;
}

void RunFor(PurchaseService& store, float seconds) {
    // Runs whole frames, so the time may go past the requested seconds by up to about one frame.
    for (float t = 0; t < seconds; t += frame) store.Update(frame);
}

class SandboxStoreTest : public ::testing::Test {
protected:
    // Brings the store to the state after a successful start. The Update delivers the initialised
    // callback, and TakeCalls discards it so that the tests begin with an empty list.
    void Open(SandboxStore::Options options = {}) {
        store.emplace(std::move(options));
        store->Initialize(ShopCatalog(), listener);
        store->Update(frame);
        listener.TakeCalls();
    }

    // Members are destroyed from last to first: the store goes before the listener it refers to,
    // and the log sink is put back last.
    QuietLog log;
    ListenerLog listener;
    std::optional<SandboxStore> store;
};

TEST_F(SandboxStoreTest, ApprovedPurchaseArrivesAfterTheDelayNeverInsideTheCall) {
    store.emplace(SandboxStore::Options{});
    store->Initialize(ShopCatalog(), listener);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_FALSE(store->IsInitialized());
    store->Update(frame);
    ASSERT_EQ(listener.TakeCalls(), Calls{"initialized"});
    ASSERT_TRUE(store->IsInitialized());
    EXPECT_EQ(listener.controller, &*store);
    EXPECT_EQ(store->products().size(), 4u);
    const Product* product = store->products().WithID("coins_small");
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->availableToPurchase);
    EXPECT_FALSE(product->hasReceipt());

    store->InitiatePurchase("coins_small");
    EXPECT_TRUE(listener.calls.empty());
    // The checks after 0.4 s and 0.6 s lie on both sides of the default delay, with room for the
    // rounding of whole frames.
    RunFor(*store, 0.4f);
    EXPECT_TRUE(listener.calls.empty()) << "approved before the store's delay";
    EXPECT_TRUE(store->HasPendingPurchase());
    RunFor(*store, 0.2f);
    ASSERT_EQ(listener.TakeCalls(), Calls{"purchased coins_small"});
    EXPECT_FALSE(store->HasPendingPurchase());

    // Copied by value, because the second purchase appends to the same vector and could move its
    // elements.
    const Product bought = listener.purchases.back();
    EXPECT_EQ(bought.definition.storeSpecificId, "com.vexo.android.coins_small");
    EXPECT_FALSE(bought.transactionID.empty());
    EXPECT_TRUE(bought.hasReceipt());
    // The store updates its own product entry as well, so later lookups see the same transaction
    // as the listener.
    EXPECT_EQ(store->products().WithID("coins_small")->transactionID, bought.transactionID);

    // Consumables can be bought again, each with a transaction of its own.
    store->InitiatePurchase("coins_small");
    RunFor(*store, 0.6f);
    ASSERT_EQ(listener.TakeCalls(), Calls{"purchased coins_small"});
    EXPECT_NE(listener.purchases.back().transactionID, bought.transactionID);
}

TEST_F(SandboxStoreTest, FailModeDeclinesThePaymentAfterTheDelay) {
    Open({.mode = SandboxStore::Mode::Fail});
    store->InitiatePurchase("coins_big");
    // A refusal takes as long as an approval; errors known at the time of the request arrive with
    // the next Update instead.
    RunFor(*store, 0.4f);
    EXPECT_TRUE(listener.calls.empty());
    RunFor(*store, 0.2f);
    ASSERT_EQ(listener.TakeCalls(), Calls{"failed coins_big PaymentDeclined"});
    EXPECT_EQ(listener.failedProducts.back().definition.storeSpecificId, "com.vexo.android.coins_big");
    EXPECT_FALSE(store->HasPendingPurchase());
    EXPECT_FALSE(store->products().WithID("coins_big")->hasReceipt());

    store->InitiatePurchase("no_ads");
    RunFor(*store, 0.6f);
    EXPECT_EQ(listener.TakeCalls(), Calls{"failed no_ads PaymentDeclined"});
    // A declined payment leaves no ownership behind, so the product could be bought later.
    EXPECT_FALSE(store->Owns("no_ads"));
}

TEST_F(SandboxStoreTest, OfflineFailsInitialisationAndEveryPurchase) {
    store.emplace(SandboxStore::Options{.mode = SandboxStore::Mode::Offline});
    store->Initialize(ShopCatalog(), listener);
    EXPECT_TRUE(listener.calls.empty());
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), Calls{"initialize failed PurchasingUnavailable"});
    EXPECT_FALSE(store->IsInitialized());

    store->InitiatePurchase("coins_small");
    EXPECT_TRUE(listener.calls.empty());
    // One Update is enough here: an offline store has no payment to wait for.
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), Calls{"failed coins_small PurchasingUnavailable"});
    EXPECT_FALSE(store->HasPendingPurchase());
}

TEST_F(SandboxStoreTest, PurchaseBeforeInitialisationIsUnavailable) {
    store.emplace(SandboxStore::Options{});
    store->Initialize(ShopCatalog(), listener);
    store->InitiatePurchase("coins_small"); // the store has not answered yet
    store->Update(frame);
    // Both results come from the same Update, yet the purchase still fails. It is judged by the
    // state at the time of the request, not by the state when the answer is delivered.
    EXPECT_EQ(listener.TakeCalls(), (Calls{"initialized", "failed coins_small PurchasingUnavailable"}));
}

TEST_F(SandboxStoreTest, EmptyCatalogueFailsInitialisation) {
    store.emplace(SandboxStore::Options{});
    store->Initialize(ProductCatalog{}, listener);
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), Calls{"initialize failed NoProductsAvailable"});
}

TEST_F(SandboxStoreTest, OnePurchaseAtATime) {
    Open();
    store->InitiatePurchase("coins_small");
    store->InitiatePurchase("coins_big");
    store->Update(frame);
    // The refusal concerns only the second request; the first purchase keeps its place and is
    // approved below.
    EXPECT_EQ(listener.TakeCalls(), Calls{"failed coins_big ExistingPurchasePending"});
    RunFor(*store, 0.6f);
    EXPECT_EQ(listener.TakeCalls(), Calls{"purchased coins_small"});

    // Still unfinished while the listener handles it; free again once it answers Complete.
    listener.onPurchase = [&](const Product&) { store->InitiatePurchase("coins_big"); };
    store->InitiatePurchase("coins_small");
    // The time covers both the approval and at least one more Update, which is needed for the
    // failure caused inside the callback.
    RunFor(*store, 0.6f);
    // Left in place, the hook would ask for coins_big again while the next purchase is being
    // handled and add a failure to the list.
    listener.onPurchase = nullptr;
    EXPECT_EQ(listener.TakeCalls(), (Calls{"purchased coins_small", "failed coins_big ExistingPurchasePending"}));
    store->InitiatePurchase("coins_big");
    RunFor(*store, 0.6f);
    EXPECT_EQ(listener.TakeCalls(), Calls{"purchased coins_big"});
}

TEST_F(SandboxStoreTest, PendingAnswerKeepsTheStoreBusyUntilConfirmed) {
    Open();
    // With this answer the listener takes over the duty to call ConfirmPendingPurchase later;
    // until then the store refuses other purchases.
    listener.result = PurchaseProcessingResult::Pending;
    store->InitiatePurchase("coins_small");
    RunFor(*store, 0.6f);
    ASSERT_EQ(listener.TakeCalls(), Calls{"purchased coins_small"});
    EXPECT_TRUE(store->HasPendingPurchase());

    // An identifier that does not match the waiting purchase changes nothing.
    store->ConfirmPendingPurchase("coins_big"); // not the one waiting
    EXPECT_TRUE(store->HasPendingPurchase());
    store->InitiatePurchase("coins_big");
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), Calls{"failed coins_big ExistingPurchasePending"});

    store->ConfirmPendingPurchase("coins_small");
    // Confirming frees the store within the call, with no Update in between.
    EXPECT_FALSE(store->HasPendingPurchase());
    EXPECT_TRUE(listener.calls.empty()) << "a confirmed purchase is not delivered twice";
}

TEST_F(SandboxStoreTest, UnknownOrWithheldProductsAreUnavailable) {
    // The product stays in the catalogue and can be looked up, but it is marked as not for sale.
    Open({.unavailableProducts = {"coins_big"}});
    EXPECT_FALSE(store->products().WithID("coins_big")->availableToPurchase);

    store->InitiatePurchase("coins_huge");
    EXPECT_TRUE(listener.calls.empty());
    store->Update(frame);
    store->InitiatePurchase("coins_big");
    store->InitiatePurchase("Coins_Small"); // identifiers are case-sensitive
    // Both requests fail in the order they were made. Neither is reported as
    // ExistingPurchasePending, since a request refused at once does not occupy the store.
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), (Calls{"failed coins_huge ProductUnavailable", "failed coins_big ProductUnavailable",
                                           "failed Coins_Small ProductUnavailable"}));
    EXPECT_FALSE(store->HasPendingPurchase());
    // For an id missing from the catalogue the listener still gets a product, with the requested
    // id standing in as the store identifier.
    EXPECT_EQ(listener.failedProducts.front().definition.storeSpecificId, "coins_huge");
    EXPECT_FALSE(listener.failedProducts.front().availableToPurchase);
}

TEST_F(SandboxStoreTest, ResultsOfCallsMadeInsideACallbackWaitForTheNextUpdate) {
    // Without a delay, the wait for the next Update is the only thing that separates a request
    // from its result.
    store.emplace(SandboxStore::Options{.purchaseDelay = 0});
    listener.onInitialized = [&] { store->InitiatePurchase("coins_huge"); };
    store->Initialize(ShopCatalog(), listener);
    store->Update(frame);
    // The failure is not part of this Update although it was requested during it. Results queued
    // from a callback wait, so a listener is not called again while it is still handling a call.
    EXPECT_EQ(listener.TakeCalls(), Calls{"initialized"});
    listener.onInitialized = nullptr;
    store->Update(frame);
    // The reason is the unknown product, not PurchasingUnavailable: the store already counts as
    // initialised while OnInitialized runs.
    EXPECT_EQ(listener.TakeCalls(), Calls{"failed coins_huge ProductUnavailable"});

    store->InitiatePurchase("coins_small"); // no delay: still the next update, not this call
    EXPECT_TRUE(listener.calls.empty());
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), Calls{"purchased coins_small"});
}

TEST_F(SandboxStoreTest, AppleStoreRestoresOwnedProducts) {
    Open({.storeName = std::string(StoreName::AppleAppStore)});
    ASSERT_TRUE(store->SupportsRestore());
    EXPECT_EQ(store->products().WithID("no_ads")->definition.storeSpecificId, "com.vexo.ios.no_ads");
    // One product of each type, so the restore below shows which types are owned and which are
    // used up.
    for (const char* id : {"no_ads", "coins_small", "vip"}) {
        store->InitiatePurchase(id);
        RunFor(*store, 0.6f);
    }
    ASSERT_EQ(listener.purchases.size(), 3u);
    // Copied before the restore, which appends to the same vector.
    const std::string noAdsTransaction = listener.purchases[0].transactionID;
    listener.TakeCalls();

    // An owned non-consumable cannot be bought twice.
    store->InitiatePurchase("no_ads");
    store->Update(frame);
    EXPECT_EQ(listener.TakeCalls(), Calls{"failed no_ads DuplicateTransaction"});

    std::vector<bool> completions;
    listener.extensions->RestoreTransactions([&](bool success) {
        completions.push_back(success);
        // Written into the same list as the purchases, so the comparison also proves that the
        // completion comes after the last restored product.
        listener.calls.push_back("restore done");
    });
    EXPECT_TRUE(listener.calls.empty());
    RunFor(*store, 0.6f);
    // The consumable coins_small is not restored; only the non-consumable and the subscription
    // come back.
    EXPECT_EQ(listener.TakeCalls(), (Calls{"purchased no_ads", "purchased vip", "restore done"}));
    EXPECT_EQ(completions, std::vector<bool>{true});
    // Index 3 is the first restored purchase, after the three original ones. It carries the
    // transaction of the first sale instead of a new one.
    EXPECT_EQ(listener.purchases[3].transactionID, noAdsTransaction);
}

TEST_F(SandboxStoreTest, OtherStoresReportRestoreAsUnsupported) {
    Open({.storeName = std::string(StoreName::GooglePlay)});
    // Owning a product first makes the empty list below meaningful: there would be something to
    // restore, but this store does not deliver it.
    store->InitiatePurchase("no_ads");
    RunFor(*store, 0.6f);
    listener.TakeCalls();
    EXPECT_FALSE(store->SupportsRestore());

    std::vector<bool> completions;
    listener.extensions->RestoreTransactions([&](bool success) { completions.push_back(success); });
    EXPECT_TRUE(completions.empty());
    RunFor(*store, 0.6f);
    // The callback still arrives, with false, so code that waits for the completion is not left
    // hanging.
    EXPECT_EQ(completions, std::vector<bool>{false});
    EXPECT_TRUE(listener.calls.empty());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("does not restore"), std::string::npos);
}

TEST_F(SandboxStoreTest, PaidPurchaseWaitsForAListener) {
    Open();
    store->InitiatePurchase("coins_big");
    store->SetListener(nullptr);
    // Well past the delay, so the payment has gone through; without a listener the store holds it
    // instead of dropping it.
    RunFor(*store, 1.0f);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(store->HasPendingPurchase());

    ListenerLog next;
    store->SetListener(&next);
    // The held purchase is handed over by the first Update after a listener is set.
    store->Update(frame);
    EXPECT_EQ(next.TakeCalls(), Calls{"purchased coins_big"});
    EXPECT_FALSE(store->HasPendingPurchase());

    // A failure with nobody listening is dropped, with a warning.
    store->InitiatePurchase("coins_huge");
    store->SetListener(nullptr);
    store->Update(frame);
    EXPECT_FALSE(log.warnings.empty());
    store->SetListener(&next);
    store->Update(frame);
    // A failure is not kept for later, unlike a paid purchase, because nothing is owed to the
    // player.
    EXPECT_TRUE(next.calls.empty());
}

TEST(ProductCatalogTest, StoreIdentifiersAndDuplicates) {
    EXPECT_EQ(StoreSpecificId("com.company.tilegame", "coins_1"), "com.company.tilegame.coins_1");

    ProductCatalog catalog;
    EXPECT_FALSE(catalog.AddProduct("", ProductType::Consumable));
    EXPECT_TRUE(catalog.AddProduct("pack", ProductType::Consumable, {{"GooglePlay", "g.pack"}}));
    // The second registration is refused as a whole: neither its type nor its identifiers replace
    // those of the first, as the checks below show.
    EXPECT_FALSE(catalog.AddProduct("pack", ProductType::Subscription, {{"GooglePlay", "other.pack"}}));
    ASSERT_EQ(catalog.products().size(), 1u);
    EXPECT_EQ(catalog.Find("pack")->type, ProductType::Consumable);

    struct Case {
        std::string_view store;
        const char* expected;
    };
    // The catalogue has an identifier for Google Play only. For the Apple store the lookup falls
    // back to the product's own id, "pack".
    for (const Case& c : {Case{StoreName::GooglePlay, "g.pack"}, Case{StoreName::AppleAppStore, "pack"}}) {
        SCOPED_TRACE(std::string(c.store));
        EXPECT_EQ(catalog.Find("pack")->StoreSpecificIdFor(c.store), c.expected);

        QuietLog log;
        ListenerLog listener;
        SandboxStore store({.storeName = std::string(c.store)});
        store.Initialize(catalog, listener);
        store.Update(frame);
        // The store has to apply the same choice when it builds its product list, so the entry is
        // looked up by that identifier.
        ASSERT_NE(store.products().WithStoreSpecificID(c.expected), nullptr);
        EXPECT_EQ(store.products().WithID("pack")->definition.storeSpecificId, c.expected);
    }
}

TEST(SandboxStoreModeTest, ParsesTheCommandLineWords) {
    EXPECT_EQ(SandboxStore::ParseMode("approve"), SandboxStore::Mode::Approve);
    EXPECT_EQ(SandboxStore::ParseMode("fail"), SandboxStore::Mode::Fail);
    EXPECT_EQ(SandboxStore::ParseMode("offline"), SandboxStore::Mode::Offline);
    // Only the exact lower-case words are accepted. Anything else gives an empty result, so a
    // typing error does not silently select a mode.
    for (const char* bad : {"", "Approve", "approved", "online"}) EXPECT_FALSE(SandboxStore::ParseMode(bad)) << bad;
}

} // namespace
} // namespace Vexo
