/*
 * Plays coin purchases through the shop of a running game scene and checks the balance, the popups
 * and the saved credits. A restart is played by destroying one RewardsRun and building another
 * over the same settings.db in a TempFolder, so what the first run left in that file is what the
 * second one starts from. SandboxStore answers a purchase according to its mode, while ReplayStore
 * delivers one that nobody asked for in this run. The last two tests leave purchases aside: one
 * checks when batched settings reach the file, the other how the shop lays out its packs.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "rewards/RewardsRun.h"
#include "shell/WarningMessController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "shop/Purchaser.h"
#include "shop/ShopThingHelper.h"
#include "shop/ShopWindowController.h"

using namespace Vexo;
using Vexo::Testing::At;
using Vexo::Testing::RewardsRun;

namespace {

// The balance a run over a new settings file starts with. Expected balances are sums on top of it:
// an approved small pack gives 5000000 + 100000 = 5100000.
const int kStart = 5000000;
const char* kNoon = "03/07/2024 12:00:00";

std::unique_ptr<PurchaseService> Sandbox(SandboxStore::Mode mode) {
    SandboxStore::Options options;
    options.mode = mode;
    return std::make_unique<SandboxStore>(options);
}

// A phone store after a crash: at start it delivers again a purchase the game never finished.
class ReplayStore final : public PurchaseService {
public:
    ReplayStore(std::string productId, std::string transaction)
        : productId_(std::move(productId)), transaction_(std::move(transaction)) {}
    // Only remembers the listener and copies the catalog. OnInitialized waits for the first
    // Update, so the listener is not called back from inside this call.
    void Initialize(const ProductCatalog& catalog, PurchaseListener& listener) override {
        listener_ = &listener;
        std::vector<Product> products;
        for (const auto& entry : catalog.products())
            products.push_back(Product{{entry.id, entry.id, entry.type}, true, {}, {}});
        products_ = ProductCollection(std::move(products));
    }
    bool IsInitialized() const override { return initialized_; }
    void SetListener(PurchaseListener* listener) override { listener_ = listener; }
    PurchaseListener* listener() const override { return listener_; }
    std::string storeName() const override { return "GooglePlay"; }
    void Update(float) override {
        // One step for each call: the first Update with a listener reports the store as ready, the
        // next delivers the purchase, and later ones find transaction_ empty and do nothing.
        if (!listener_) return;
        if (!initialized_) {
            // Set before the callback, so a listener that asks IsInitialized() from inside
            // OnInitialized gets true.
            initialized_ = true;
            listener_->OnInitialized(*this, *this);
        } else if (!transaction_.empty()) {
            // Works on a copy, so the product in the collection keeps its empty transaction id.
            // The lookup is dereferenced unchecked: productId_ must be in the catalog given to
            // Initialize.
            Product product = *products_.WithID(productId_);
            // Emptying transaction_ while taking its value is what limits the delivery to one; the
            // next Update sees an empty string.
            product.transactionID = std::exchange(transaction_, "");
            results.push_back(listener_->ProcessPurchase({product}));
        }
    }
    const ProductCollection& products() const override { return products_; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const std::string&) override {}
    bool SupportsRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override { done(false); }

    // The listener's answer to each delivery, for the test to read: Complete means the game has
    // finished with the purchase.
    std::vector<PurchaseProcessingResult> results;

private:
    // transaction_ doubles as the "still to deliver" flag, so a store built with an empty one
    // delivers nothing.
    std::string productId_, transaction_;
    PurchaseListener* listener_ = nullptr;
    bool initialized_ = false;
    ProductCollection products_;
};

// Returns the first message box among the open popups, or null when there is none; other popups,
// such as the shop window, are passed over.
WarningMessController* Message(RewardsRun& run) {
    for (PopUpsController* p : run.gui->PopupsList())
        if (auto* m = dynamic_cast<WarningMessController*>(p)) return m;
    return nullptr;
}

// Opens the shop and buys the small pack; returns the message the player sees.
WarningMessController* BuySmallPack(RewardsRun& run) {
    run.Seconds(0.5f);
    EXPECT_TRUE(run.Tap("ShopButton"));
    run.Seconds(0.6f);
    EXPECT_TRUE(run.Showing("coin shop"));
    EXPECT_TRUE(run.Tap("Buy_coins_small"));
    // Both presses must land on the button, yet the callers expect the coins of a single pack and
    // a single message.
    EXPECT_TRUE(run.Tap("Buy_coins_small")) << "a second press while the store works";
    // Time for the store to answer and for the message to open before it is looked up.
    run.Seconds(1.5f);
    return Message(run);
}

} // namespace

TEST(PurchaseScene, ApprovedFailedAndOfflinePurchases) {
    struct Case {
        SandboxStore::Mode mode;
        const char* caption;
        const char* text;
        int coins;
    } cases[] = {
        {SandboxStore::Mode::Approve, "Succesfull!!!", "Pile of Coins purchased successfull.", kStart + 100000},
        {SandboxStore::Mode::Fail, "Sorry.", "Pile of Coins - purchase failed.", kStart},
        {SandboxStore::Mode::Offline, "Sorry.", "Pile of Coins - purchase failed.", kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SandboxStore::ToString(c.mode));
        // A new folder for each case, so each one starts from kStart and not from the coins the
        // case before it left.
        const Testing::TempFolder folder("vexo-shop");
        {
            // The inner block ends this run before the next one opens the same file.
            RewardsRun run(folder / "settings.db", At(kNoon), Sandbox(c.mode));
            WarningMessController* message = BuySmallPack(run);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->Caption(), c.caption);
            EXPECT_EQ(message->Message(), c.text);
            // The two popups are the shop window and the message on top of it.
            EXPECT_EQ(run.gui->PopupsList().size(), 2u) << "one message for one purchase";
            EXPECT_EQ(run.Coins(), c.coins);
        }
        RewardsRun again(folder / "settings.db", At(kNoon), Sandbox(c.mode));
        // Nothing is bought in this run, so a balance that differs here was either not saved or
        // paid a second time at start.
        again.Seconds(1);
        EXPECT_EQ(again.Coins(), c.coins) << "kept, and not paid again";
    }
}

TEST(PurchaseScene, APurchaseDeliveredAgainAfterAKillIsPaidOnce) {
    const Testing::TempFolder folder("vexo-shop-kill");
    std::string transaction;
    {
        RewardsRun run(folder / "settings.db", At(kNoon), Sandbox(SandboxStore::Mode::Approve));
        BuySmallPack(run);
        // Read while the run is still alive: the store that holds this id belongs to the run's
        // engine. The same id is replayed below, and it is how the game can tell a repeat from a
        // new purchase.
        transaction = run.engine.purchases().products().WithID("coins_small")->transactionID;
        ASSERT_FALSE(transaction.empty());
        EXPECT_EQ(run.Coins(), kStart + 100000);
    } // killed before the store heard that the purchase was finished
    {
        auto replay = std::make_unique<ReplayStore>("coins_small", transaction);
        // Taken before the store is moved into the run. It stays valid only as long as that run
        // lives, so the results are read inside this block.
        ReplayStore& store = *replay;
        RewardsRun run(folder / "settings.db", At(kNoon), std::move(replay));
        run.Seconds(1);
        ASSERT_EQ(store.results.size(), 1u);
        EXPECT_EQ(store.results[0], PurchaseProcessingResult::Complete) << "finished with the store";
        EXPECT_EQ(run.Coins(), kStart + 100000) << "not paid twice";
        // A repeat is settled silently: the player has already seen the message for it.
        EXPECT_EQ(Message(run), nullptr);
    }
    // A paid purchase the game never saw is paid when it arrives.
    RewardsRun run(folder / "settings.db", At(kNoon), std::make_unique<ReplayStore>("coins_large", "txn-unseen"));
    run.Seconds(1);
    // The earlier small pack stays and the large one is added: 5000000 + 100000 + 1200000 =
    // 6300000.
    EXPECT_EQ(run.Coins(), kStart + 100000 + 1200000);
    EXPECT_TRUE(Purchaser::IsCredited("txn-unseen"));
}

TEST(SettingsBatch, ChangesReachTheFileTogetherAtTheEnd) {
    const Testing::TempFolder folder("vexo-batch");
    const std::string path = folder / "settings.db";
    SqliteSettingsStore store(path);
    {
        // The batch ends with this block, and its end is what writes the changes. Balance and
        // credit list go together, so a game stopped midway leaves neither in the file, rather
        // than coins without the record that they were paid.
        SettingsBatch batch(store);
        store.SetInt("vx_slot_coins", 42);
        store.SetString("vx_purchases_credited", "t1\n");
        EXPECT_EQ(store.GetInt("vx_slot_coins"), 42) << "read back at once";
        // A second store on the same file sees only what has been written there, while the first
        // store already reads back its own pending value.
        SqliteSettingsStore reader(path);
        EXPECT_FALSE(reader.HasKey("vx_slot_coins")) << "nothing on disk before the batch ends";
    }
    SqliteSettingsStore reader(path);
    EXPECT_EQ(reader.GetInt("vx_slot_coins"), 42);
    EXPECT_EQ(reader.GetString("vx_purchases_credited"), "t1\n");
}

// Six packs fill the panel's two rows, so nothing hints at more below; each tag sits on a plate
// wider than its text, and a pack without a tag shows no plate.
TEST(ShopWindow, SixPacksShowNoMoreHintAndEachTagHasItsPlate) {
    const Testing::TempFolder folder("vexo-shop");
    RewardsRun run(folder / "settings.db", At(kNoon), Sandbox(SandboxStore::Mode::Approve));
    run.Seconds(0.5f);
    ASSERT_TRUE(run.Tap("ShopButton"));
    run.Seconds(0.6f);
    ShopWindowController* shop = nullptr;
    for (PopUpsController* p : run.gui->PopupsList())
        if (auto* s = dynamic_cast<ShopWindowController*>(p)) shop = s;
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->shopThings().size(), 6u);
    ASSERT_NE(shop->scrollFlag.Get(), nullptr);
    EXPECT_FALSE(shop->scrollFlag.Get()->activeSelf());
    int tagged = 0;
    for (const Ref<ShopThingHelper>& item : shop->shopThings()) {
        UiText& tag = *item->badgeText.Get();
        RectTransform& plate = *item->badgePlate.Get();
        // Plate and text must agree both ways: a tag without a plate fails, and so does a plate
        // without a tag.
        EXPECT_EQ(plate.gameObject().activeSelf(), !tag.text.empty()) << tag.text;
        if (tag.text.empty()) continue;
        ++tagged;
        EXPECT_GT(plate.rect().width, tag.preferredSize().x) << tag.text;
    }
    // Guards the loop above, which would also pass if every tag were empty. Five of the six packs
    // carry one.
    EXPECT_EQ(tagged, 5);
}
