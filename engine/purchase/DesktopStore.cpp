/*
 * Sells the products of a catalogue file through a sheet in the scene, and records each purchase
 * in a ledger before the game is told. Initialize loads both files and schedules FinishInitialize,
 * which fills products_ and hands over unfinished transactions. A purchase then goes from
 * InitiatePurchase through the sheet to Bought, Deliver and Finish. Callbacks that depend on the
 * current listener capture generation_ and do nothing once it has moved on. Scheduled work runs on
 * a dispatcher in the active scene, and losing that layer resets the store until the next
 * Initialize.
 */
#include "engine/purchase/DesktopStore.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/purchase/ConfigurationBuilder.h"
#include "engine/purchase/PriceFormat.h"
#include "engine/purchase/PurchaseSheet.h"
#include "engine/purchase/ServicesCore.h"
#include "engine/purchase/StoreDispatcher.h"
#include "engine/purchase/StoreListener.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
// Above every other canvas, the game's dialogs and the advert layer too: the sheet is the
// platform's, and nothing may cover its Cancel.
constexpr int kLayerOrder = 2000;
// The exit code of the tester's crash after a Buy.
constexpr int kExitAfterBuyCode = 75;
// How often a ledger that could not be written is tried again.
constexpr double kFlushRetrySeconds = 2;
}  // namespace

DesktopStore::DesktopStore() = default;

DesktopStore::~DesktopStore() {
    // The scene can take the layer away first, so it is destroyed only while dispatcher_ shows it
    // is still there. The hook is cleared beforehand because it captures this and would call
    // LayerGone on a store being destroyed.
    if (dispatcher_) {
        dispatcher_->onGone = nullptr;
        GameObject::Destroy(layer_);
    }
}

// Reads the catalogue into a local just to see the tester's switch. A catalogue that cannot be
// loaded is no failure here; Initialize loads it again and FinishInitialize reports the error.
std::string DesktopStore::StartServices(const InitializationOptions& options) {
    language_ = options.Language();
    std::string error;
    auto catalogue = StoreCatalogue::Load(
        catalogueFile.empty() ? StoreCatalogue::DefaultPath() : catalogueFile, error);
    if (catalogue && catalogue->servicesFailure) return "store.json asks the services to fail";
    return {};
}

// Discards what belonged to the previous listener and reloads both files. Clearing products_
// destroys the Product objects, so pointers the game took from an earlier initialisation must not
// be used after this.
void DesktopStore::Initialize(StoreListener* listener, const ConfigurationBuilder& builder) {
    listener_ = listener;
    // Disarms callbacks still waiting from before: one that captured 1 finds 2 here and returns.
    ++generation_;
    ready_ = false;
    // A transaction answered Pending was not finished in the ledger, so FinishInitialize can hand
    // it over again without this map.
    pending_.clear();
    flushRetrying_ = false;
    products_.Clear();
    catalogueError_.clear();
    catalogue_ = StoreCatalogue::Load(
        catalogueFile.empty() ? StoreCatalogue::DefaultPath() : catalogueFile, catalogueError_);
    ledger_.Open(ledgerFile.empty() ? TransactionLedger::DefaultPath() : ledgerFile);
    double delay = catalogue_ ? catalogue_->readyDelaySeconds : 0;
    unsigned generation = generation_;
    // The definitions are copied into the closure, since the builder may be gone when the delay is
    // over. A missing catalogue takes the same route with no delay, so its failure also arrives as
    // a callback.
    Later(
        [this, generation, definitions = builder.products()] {
            if (generation == generation_) FinishInitialize(definitions);
        },
        delay);
}

void DesktopStore::Forget(StoreListener* listener) {
    // A listener that has already been replaced must not shut down the store of its successor.
    if (listener != listener_) return;
    listener_ = nullptr;
    ready_ = false;
    ++generation_;
    // Hiding drops both of the sheet's callbacks, so the purchase being asked about ends without
    // an answer.
    if (sheet_) sheet_->Hide();
}

// Ends in one OnInitializeFailed or one OnInitialized, and redelivers old transactions only after
// the latter.
void DesktopStore::FinishInitialize(const std::vector<ProductDefinition>& definitions) {
    if (!listener_) return;
    if (!catalogue_) {
        Log::Error("store: " + catalogueError_);
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                      catalogueError_);
        return;
    }
    if (catalogue_->initializeFailure) {
        listener_->OnInitializeFailed(*catalogue_->initializeFailure,
                                      "store.json asks initialisation to fail");
        return;
    }
    std::string locale = PriceLocale();
    for (const ProductDefinition& d : definitions) {
        const StoreCatalogue::Entry* e = catalogue_->Find(d.StoreSpecificId(kStoreName));
        // An entry of another type counts as missing: a product registered as Consumable but
        // listed as NonConsumable is logged and left out, and the rest go on.
        if (!e || e->type != d.type) {
            Log::Info("store: the catalogue has no " + std::string(ToString(d.type)) + " " + d.id);
            continue;
        }
        ProductMetadata meta{PriceFormat::Format(e->price, e->currency, locale), e->title, e->price,
                             e->currency};
        // Products that are not available are added too, so the game can show their price;
        // InitiatePurchase refuses them.
        products_.Add(std::make_unique<Product>(d, std::move(meta), e->available));
    }
    if (products_.Empty()) {
        listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                      "the catalogue has none of the products asked for");
        return;
    }
    // Set before the callback, so that a purchase the game starts inside OnInitialized is
    // accepted.
    ready_ = true;
    unsigned generation = generation_;
    listener_->OnInitialized(this, this);
    // A purchase the game did not finish last time (it stopped between the payment and its
    // answer) is handed over again, once per initialisation.
    for (const TransactionLedger::Transaction& t : ledger_.Unfinished()) {
        // OnInitialized and ProcessPurchase run game code, which may initialise again or drop the
        // listener. This is checked before each delivery because the rest of the list must not go
        // to a different or null listener.
        if (generation != generation_ || !listener_) return;
        Product* p = products_.WithID(t.productId);
        if (!p) {
            Log::Error("store: unfinished transaction " + t.id + " is for " + t.productId +
                       ", which is not on sale now; it is kept");
            continue;
        }
        Log::Info("store: delivering unfinished transaction " + t.id + " again");
        Deliver(p, t.id, t.receipt);
    }
}

// The order of the checks decides the answer: readiness, then the product, an open sheet, a
// purchase already paid for, and last the ledger. The sheet is reached only when all of them let
// the purchase through.
void DesktopStore::InitiatePurchase(Product* product) {
    // Compared by address below, so a Product object from elsewhere is refused even when its
    // identifier matches one on sale.
    Product* own = product ? products_.WithID(product->definition().id) : nullptr;
    if (!ready_ || !listener_) {
        Fail(product, PurchaseFailureReason::PurchasingUnavailable, "the store is not ready");
    } else if (!own || own != product || !own->availableToPurchase()) {
        Fail(product, PurchaseFailureReason::ProductUnavailable,
             "the product is not available for purchase");
    } else if (sheet_ && sheet_->IsOpen()) {
        Fail(product, PurchaseFailureReason::ExistingPurchasePending,
             "another purchase is in progress");
    } else if (auto it = pending_.find(own->definition().id); it != pending_.end()) {
        // Paid for already: the game is handed that purchase again, not asked to pay twice.
        std::string transaction = it->second;
        // Copied out above because erasing destroys the string. If the game answers Pending once
        // more, Deliver files the transaction again.
        pending_.erase(it);
        unsigned generation = generation_;
        Later([this, own, transaction, generation] {
            if (generation != generation_ || !listener_) return;
            Log::Info("store: delivering pending transaction " + transaction + " again");
            Deliver(own, transaction, ReceiptOf(transaction));
        });
    } else if (ledger_.Blocked()) {
        // Asked before the sheet is shown, so the player is not offered a purchase that cannot be
        // recorded.
        Fail(product, PurchaseFailureReason::PurchasingUnavailable,
             "the store's ledger cannot be read");
    } else if (Dispatcher()) {
        // Dispatcher() in the condition has created layer_ if needed, and Build depends on it. The
        // sheet is then reused until LayerGone clears the pointer.
        if (!sheet_) sheet_ = PurchaseSheet::Build(layer_, SheetLanguage());
        const StoreCatalogue::Entry* e = catalogue_->Find(own->definition().id);
        // The title is looked up by the first two letters, so "de_DE" asks for "de".
        std::string title = e ? e->TitleIn(SheetLanguage().substr(0, 2)) : own->definition().id;
        unsigned generation = generation_;
        sheet_->Show(
            title, own->metadata().localizedPriceString,
            [this, own, generation] {
                if (generation == generation_) Bought(own);
            },
            [this, own, generation] {
                if (generation != generation_) return;
                Fail(own, PurchaseFailureReason::UserCancelled, "the player cancelled");
            });
    }
}

// Runs after the player taps Buy. A declined purchase leaves nothing in the ledger, since that
// check comes before the recording.
void DesktopStore::Bought(Product* product) {
    const std::string& id = product->definition().id;
    if (catalogue_->PurchaseFails(id)) {
        Fail(product, PurchaseFailureReason::PaymentDeclined, "store.json declines " + id);
        return;
    }
    std::string error;
    std::string transaction = ledger_.RecordBought(id, error);
    if (transaction.empty()) {
        // Unrecorded, a crash could lose what the player paid for: no sale.
        Log::Error("store: the purchase could not be recorded: " + error);
        Fail(product, PurchaseFailureReason::Unknown, "the purchase could not be recorded");
        return;
    }
    // Stops between the record and the delivery, the very gap that redelivery at the next
    // initialisation covers.
    if (catalogue_->exitAfterBuy) {
        Log::Info("store: stopping after recording " + transaction + ", as store.json asks");
        // _Exit neither flushes streams nor runs destructors, so buffered output would be lost
        // without this.
        std::fflush(nullptr);
        std::_Exit(kExitAfterBuyCode);
    }
    Deliver(product, transaction, {});
}

void DesktopStore::Deliver(Product* product, const std::string& transactionId,
                           const std::string& receipt) {
    // Both are set before the callback, so the game can read them in ProcessPurchase and call
    // KeepReceipt there, which needs the transaction identifier.
    product->SetTransactionID(transactionId);
    product->SetReceipt(receipt);
    PurchaseProcessingResult result = listener_->ProcessPurchase(PurchaseEventArgs{product});
    if (result == PurchaseProcessingResult::Pending) {
        pending_[product->definition().id] = transactionId;
        return;
    }
    Finish(transactionId);
}

// The ledger is written first and the product changed only on success, so the product does not
// show a receipt that failed to reach the ledger. Without a product or a transaction there is
// nothing to attach it to, and the answer is false.
bool DesktopStore::KeepReceipt(Product* product, const std::string& receipt) {
    if (!product || product->transactionID().empty()) return false;
    std::string error;
    if (ledger_.KeepReceipt(product->transactionID(), receipt, error)) {
        product->SetReceipt(receipt);
        return true;
    }
    Log::Error("store: the receipt of " + product->transactionID() + " could not be kept: " +
               error);
    return false;
}

// Searches the ledger because a Product holds only its latest transaction. Empty means either no
// such transaction or no receipt on it.
std::string DesktopStore::ReceiptOf(const std::string& transactionId) const {
    for (const TransactionLedger::Transaction& t : ledger_.All()) {
        if (t.id == transactionId) return t.receipt;
    }
    return {};
}

void DesktopStore::Finish(const std::string& transactionId) {
    std::string error;
    if (ledger_.Finish(transactionId, error)) return;
    // The receipt on disk still tells the next start that the grant landed; the finish is
    // written again until it gets through, so that it does not rest on the receipt alone.
    Log::Error("store: transaction " + transactionId + " could not be finished: " + error);
    RetryFlush();
}

// Several failed finishes share one waiting retry, since one Flush serves them together.
void DesktopStore::RetryFlush() {
    if (flushRetrying_) return;
    flushRetrying_ = true;
    unsigned generation = generation_;
    Later(
        [this, generation] {
            // Cleared before trying again, otherwise the RetryFlush below would return at once and
            // the retries would stop.
            flushRetrying_ = false;
            if (generation != generation_) return;
            std::string error;
            if (!ledger_.Flush(error)) RetryFlush();
        },
        kFlushRetrySeconds);
}

// Does nothing for null or for a product with no pending transaction, so confirming twice finishes
// it once.
void DesktopStore::ConfirmPendingPurchase(Product* product) {
    if (!product) return;
    auto it = pending_.find(product->definition().id);
    if (it == pending_.end()) return;
    std::string transaction = it->second;
    pending_.erase(it);
    Finish(transaction);
}

void DesktopStore::RestoreTransactions(std::function<void(bool)> onDone) {
    if (onDone) Later([onDone = std::move(onDone)] { onDone(true); });
}

// Answers through Later, so OnPurchaseFailed does not run inside the game's own InitiatePurchase
// call. A null product gives a description with an empty productId.
void DesktopStore::Fail(Product* product, PurchaseFailureReason reason, std::string message) {
    unsigned generation = generation_;
    PurchaseFailureDescription description{product ? product->definition().id : std::string(),
                                           reason, std::move(message)};
    Later([this, generation, product, description] {
        if (generation != generation_ || !listener_) return;
        listener_->OnPurchaseFailed(product, description);
    });
}

std::string DesktopStore::SheetLanguage() const {
    return language_.empty() ? PriceLocale() : language_;
}

std::string DesktopStore::PriceLocale() const {
    if (catalogue_ && !catalogue_->locale.empty()) return catalogue_->locale;
    return PriceFormat::PlayerLocale();
}

// With no active scene, fn is logged and dropped, not kept for later.
void DesktopStore::Later(std::function<void()> fn, double seconds) {
    if (StoreDispatcher* d = Dispatcher()) {
        d->After(seconds, std::move(fn));
    } else {
        Log::Error("store: no scene is loaded to answer in");
    }
}

// Creates the layer on first use and again after LayerGone; null when no scene is active.
StoreDispatcher* DesktopStore::Dispatcher() {
    if (dispatcher_) return dispatcher_;
    SceneManager* scenes = SceneManager::Current();
    Scene* scene = scenes ? scenes->ActiveScene() : nullptr;
    if (!scene) return nullptr;
    layer_ = scene->CreateRoot("StoreLayer");
    layer_->AddComponent<Canvas>()->sortingOrder = kLayerOrder;
    dispatcher_ = layer_->AddComponent<StoreDispatcher>();
    dispatcher_->onGone = [this] { LayerGone(); };
    return dispatcher_;
}

// The layer's objects are going with their scene, so the pointers are only cleared, not destroyed.
// The new generation disarms callbacks still held elsewhere, and the game must call Initialize
// again to buy.
void DesktopStore::LayerGone() {
    layer_ = nullptr;
    dispatcher_ = nullptr;
    sheet_ = nullptr;
    listener_ = nullptr;
    ready_ = false;
    ++generation_;
}

}  // namespace engine
