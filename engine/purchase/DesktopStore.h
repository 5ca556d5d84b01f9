// The store this desktop build ships, modelled on how the big stores let developers try purchases
// locally: a catalogue file in the data folder (products, prices, availability, tester's
// switches), a purchase sheet drawn over the game, and a ledger of transactions in the player's
// data folder. A transaction is recorded before the game hears of it and finished only when the
// game answers Complete; one left unfinished is delivered again, with the receipt the game left
// on it, at the next initialisation, and one the game answered Pending for is delivered again
// when its pack is bought again (it was paid for once already).
// Every answer reaches the game on the main thread, through the store's layer in the scene.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/purchase/ExtensionProvider.h"
#include "engine/purchase/ProductCollection.h"
#include "engine/purchase/StoreBackend.h"
#include "engine/purchase/StoreCatalogue.h"
#include "engine/purchase/StoreController.h"
#include "engine/purchase/TransactionLedger.h"

namespace engine {

class GameObject;
class PurchaseSheet;
class StoreDispatcher;
class StoreListener;
struct ProductDefinition;

class DesktopStore : public StoreBackend,
                     public StoreController,
                     public ExtensionProvider,
                     public AppleExtensions {
public:
    // The name store-specific identifiers are looked up under.
    static constexpr const char* kStoreName = "DesktopStore";

    DesktopStore();
    ~DesktopStore() override;

    std::string StartServices(const InitializationOptions& options) override;
    void Initialize(StoreListener* listener, const ConfigurationBuilder& builder) override;
    void Forget(StoreListener* listener) override;

    ProductCollection& products() override { return products_; }
    void InitiatePurchase(Product* product) override;
    void ConfirmPendingPurchase(Product* product) override;
    bool KeepReceipt(Product* product, const std::string& receipt) override;

    AppleExtensions* GetAppleExtensions() override { return this; }
    // Nothing is restored here; the answer is true, on the next frame.
    void RestoreTransactions(std::function<void(bool)> onDone) override;

    bool Ready() const { return ready_; }
    // The sheet, once a purchase has asked for it (null before).
    PurchaseSheet* Sheet() const { return sheet_; }
    const TransactionLedger& Ledger() const { return ledger_; }

    // Where the catalogue and the ledger are; empty takes the data folders' files, looked up at
    // each initialisation.
    std::string catalogueFile;
    std::string ledgerFile;

private:
    // The tester's locale of the catalogue, else the player's.
    std::string PriceLocale() const;
    // The game's language when it named one, else the locale's: the sheet speaks it.
    std::string SheetLanguage() const;
    StoreDispatcher* Dispatcher();
    void LayerGone();
    void Later(std::function<void()> fn, double seconds = 0);
    void FinishInitialize(const std::vector<ProductDefinition>& definitions);
    void Fail(Product* product, PurchaseFailureReason reason, std::string message);
    void Bought(Product* product);
    void Deliver(Product* product, const std::string& transactionId, const std::string& receipt);
    std::string ReceiptOf(const std::string& transactionId) const;
    void Finish(const std::string& transactionId);
    void RetryFlush();

    StoreListener* listener_ = nullptr;
    std::string language_;
    // Bumped whenever the listener changes, so that an answer scheduled for the old one is dropped.
    unsigned generation_ = 0;
    bool ready_ = false;
    std::optional<StoreCatalogue> catalogue_;
    std::string catalogueError_;
    TransactionLedger ledger_;
    ProductCollection products_;
    // Transactions the game answered Pending for, by product.
    std::map<std::string, std::string> pending_;
    bool flushRetrying_ = false;
    GameObject* layer_ = nullptr;
    StoreDispatcher* dispatcher_ = nullptr;
    PurchaseSheet* sheet_ = nullptr;
};

}  // namespace engine
