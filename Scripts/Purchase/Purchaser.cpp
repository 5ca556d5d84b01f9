/*
 * Sells the coin packs and puts their coins into the save. Start initialises the services and then
 * purchasing, which answers through OnInitialized with the controller and extensions that all
 * buying depends on. BuyProductID only begins a purchase; its outcome arrives later, in
 * ProcessPurchase or OnPurchaseFailed. ProcessPurchase passes the pack's coins through BuySusseled
 * to Credit, sharing `delivering_` and `credit_` with them, and tells the store whether the
 * transaction is finished or must stay open. Failures end in TellWhy, which shows a text in the
 * game's language.
 */
#include "Scripts/Purchase/Purchaser.h"

#include <algorithm>

#include "Scripts/GameSettings.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "Scripts/WindowPanel/PurchaseErrorPanelWindow.h"
#include "engine/anim/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/purchase/ConfigurationBuilder.h"
#include "engine/purchase/ExtensionProvider.h"
#include "engine/purchase/ProductCollection.h"
#include "engine/purchase/Product.h"
#include "engine/purchase/Purchasing.h"
#include "engine/purchase/ServicesCore.h"
#include "engine/purchase/StoreController.h"
#include "engine/ui/Text.h"

namespace {

// The store's own dialogs open on the panel's own animation, not one below it.
void OpenOnOwnAnimation(engine::GameObject* panel, const std::string& clip) {
    // A missing panel is passed over, and one without an Animation is still shown.
    if (!panel) return;
    panel->SetActive(true);
    if (auto* anim = panel->GetComponent<engine::Animation>()) anim->Play(clip);
}

}  // namespace

// Indexed by Translation::languageindex, in the same order as kLanguageCodes in StartAsync:
// English, French, Russian, Spanish, Portuguese, German, Italian. The two tables below follow it
// too, so a language must keep its place in all of them.
const std::array<std::string, 7> Purchaser::m_declined = {
    "The payment was declined. No coins were added and nothing was charged.",
    "Le paiement a été refusé. Aucune pièce n'a été ajoutée et rien n'a été débité.",
    "Платёж отклонён. Монеты не добавлены, деньги не списаны.",
    "El pago fue rechazado. No se añadieron monedas y no se cobró nada.",
    "O pagamento foi recusado. Nenhuma moeda foi adicionada e nada foi cobrado.",
    "Die Zahlung wurde abgelehnt. Es wurden keine Münzen gutgeschrieben und nichts berechnet.",
    "Il pagamento è stato rifiutato. Nessuna moneta è stata aggiunta e non è stato addebitato "
    "nulla."};
const std::array<std::string, 7> Purchaser::m_notMade = {
    "The store cannot take this purchase right now. Nothing was charged.",
    "La boutique ne peut pas effectuer cet achat pour le moment. Rien n'a été débité.",
    "Магазин сейчас не может провести эту покупку. Деньги не списаны.",
    "La tienda no puede realizar esta compra ahora. No se cobró nada.",
    "A loja não pode fazer esta compra agora. Nada foi cobrado.",
    "Der Shop kann diesen Kauf gerade nicht ausführen. Es wurde nichts berechnet.",
    "Il negozio non può effettuare questo acquisto ora. Non è stato addebitato nulla."};
// Shown by BuySusseled when Credit returns NotSaved. Its promise of a later delivery holds because
// ProcessPurchase then answers Pending.
const std::array<std::string, 7> Purchaser::m_creditKept = {
    "Your purchase is safe, but its coins could not be saved yet. Tap the pack again to add them, "
    "or they will be added at the next start.",
    "Votre achat est en sécurité, mais ses pièces n'ont pas encore pu être enregistrées. Touchez "
    "à nouveau le pack pour les ajouter, sinon elles le seront au prochain démarrage.",
    "Покупка сохранена, но монеты пока не удалось записать. Нажмите на набор ещё раз, чтобы "
    "добавить их, или они будут добавлены при следующем запуске.",
    "Su compra está a salvo, pero sus monedas aún no se pudieron guardar. Toque el paquete otra "
    "vez para añadirlas, o se añadirán en el próximo inicio.",
    "Sua compra está segura, mas as moedas ainda não puderam ser salvas. Toque no pacote de novo "
    "para adicioná-las, ou elas serão adicionadas no próximo início.",
    "Ihr Kauf ist sicher, aber die Münzen konnten noch nicht gespeichert werden. Tippen Sie noch "
    "einmal auf das Paket, um sie gutzuschreiben, sonst geschieht es beim nächsten Start.",
    "Il tuo acquisto è al sicuro, ma le monete non sono ancora state salvate. Tocca di nuovo il "
    "pacchetto per aggiungerle, oppure verranno aggiunte al prossimo avvio."};

// The subscription ids have to be filled in before InitializePurchasing hands them to the builder.
void Purchaser::Awake() {
    mainLogic = GetComponent<MainLogic>();
    const GameSettings& settings = GameSettings::Get();
    kProductNameAppleSubscription = settings.appleSubscriptionId;
    kProductNameGooglePlaySubscription = settings.googlePlaySubscriptionId;
}

void Purchaser::Start() {
    StartRoutine(StartAsync());
}

engine::Routine Purchaser::StartAsync() {
    engine::InitializationOptions options;
    options.SetEnvironmentName(production);
    // The store's own sheet speaks the game's language.
    static const char* const kLanguageCodes[7] = {"en", "fr", "ru", "es", "pt", "de", "it"};
    options.SetLanguage(kLanguageCodes[std::clamp(Translation::languageindex, 0, 6)]);
    engine::ServicesInitialization services;
    // The routine is suspended here, so a controller may have been set by the time it resumes; the
    // check below avoids a second initialisation.
    co_await engine::ServicesCore::InitializeAsync(options, services);
    // A services error is no reason not to try purchasing itself.
    if (!m_StoreController) InitializePurchasing();
}

// Initialize was given this object as its listener, so purchasing is told to forget it before it
// goes. With both pointers cleared, IsInitialized is false again.
void Purchaser::OnDestroy() {
    engine::Purchasing::Forget(this);
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    auto builder =
        engine::ConfigurationBuilder::Instance(engine::StandardPurchasingModule::Instance());
    // The packs are consumables because the same one can be bought repeatedly; the other two
    // products are owned or subscribed to.
    for (const std::string* id : {&kon1, &kon2, &kon3, &kon4}) {
        builder.AddProduct(*id, engine::ProductType::Consumable);
    }
    builder.AddProduct(kProductIDNonConsumable, engine::ProductType::NonConsumable);
    // The subscription goes by one id in the game and by a separate one in each of the two stores.
    builder.AddProduct(kProductIDSubscription, engine::ProductType::Subscription,
                       engine::IDs()
                           .Add(kProductNameAppleSubscription, {"AppleAppStore"})
                           .Add(kProductNameGooglePlaySubscription, {"GooglePlay"}));
    engine::Purchasing::Initialize(this, builder);
}

// Both pointers are needed: buying goes through the controller, restoring through the extensions.
bool Purchaser::IsInitialized() const {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void Purchaser::BuyKon1() {
    BuyProductID(kon1);
}
void Purchaser::BuyKon2() {
    BuyProductID(kon2);
}
void Purchaser::BuyKon3() {
    BuyProductID(kon3);
}
void Purchaser::BuyKon4() {
    BuyProductID(kon4);
}
void Purchaser::BuyNonConsumable() {
    BuyProductID(kProductIDNonConsumable);
}
void Purchaser::BuySubscription() {
    BuyProductID(kProductIDSubscription);
}

// Returns as soon as the purchase has been handed over, so no coins are added here. If purchasing
// is not ready, the id is unknown or the product is unavailable, control falls through to the
// error dialog.
void Purchaser::BuyProductID(const std::string& productId) {
    if (IsInitialized()) {
        engine::Product* product = m_StoreController->products().WithID(productId);
        if (product && product->availableToPurchase()) {
            engine::Log::Info("store: purchasing " + productId);
            m_StoreController->InitiatePurchase(product);
            return;
        }
    }
    if (auto* dialog =
            PurchaseErrorPanel ? PurchaseErrorPanel->GetComponent<PurchaseErrorPanelWindow>()
                               : nullptr) {
        dialog->ShowReason("");
    }
    OpenOnOwnAnimation(PurchaseErrorPanel, "PurchaseErrorPanel_start");
}

// Asks for a restore on iOS and macOS only; elsewhere, or before initialisation, the call does
// nothing. The result passed to the callback is ignored.
void Purchaser::RestorePurchases() {
    if (!IsInitialized()) return;
    auto platform = engine::Application::Platform();
    if (platform != engine::RuntimePlatform::IPhonePlayer &&
        platform != engine::RuntimePlatform::OSXPlayer) {
        return;
    }
    if (engine::AppleExtensions* apple = m_StoreExtensionProvider->GetAppleExtensions()) {
        apple->RestoreTransactions([](bool) {});
    }
}

// Leaves its outcome in `credit_` for ProcessPurchase to read. A purchase that was credited before
// still opens the thank-you panel, but the balance does not grow again.
void Purchaser::BuySusseled(int coins) {
    credit_ = Credit(coins);
    if (credit_ == CreditResult::NotSaved) {
        TellWhy(m_creditKept);
        return;
    }
    OpenOnOwnAnimation(PurchaseYesPanel, "PurchaseYesPanel_start");
    saves.LoadSave();
    if (mainLogic && mainLogic->coinsText) {
        mainLogic->coinsText->text = std::to_string(saves.coins);
    }
}

// A pack is credited once: a purchase delivered again after a stop shows by its receipt whether
// its coins already reached the save, and coins that cannot be made lasting are taken back out
// of the record in memory (so a later save cannot carry them in) and left to the store to deliver
// again.
Purchaser::CreditResult Purchaser::Credit(int coins) {
    // Loads first, so that the pack is added to the current balance and not to an old copy.
    saves.LoadSave();
    if (delivering_ && SavesXMLLogic::Carries(delivering_->receipt())) {
        engine::Log::Info("store: " + delivering_->transactionID() + " was credited before");
        return CreditResult::Credited;
    }
    // Kept for undoing: 200 coins plus a pack of 300 make 500, and either failure below puts 200
    // back.
    const int before = saves.coins;
    saves.coins = SaveValue::WrappingAdd(saves.coins, coins);
    // The receipt is made from the record with the new coins in it, so the addition must come
    // first. It is kept before the save is written: after a stop in between, the save does not
    // carry the receipt and the next delivery credits the pack, while after a stop following the
    // write it does, and the pack is not credited twice.
    if (delivering_ && m_StoreController &&
        !m_StoreController->KeepReceipt(delivering_, SavesXMLLogic::Receipt(saves))) {
        saves.coins = before;
        return CreditResult::NotSaved;
    }
    // By now the record with the new coins has been handed to Write, so restoring the number alone
    // is not enough; the old record is put in its place as well.
    if (SavesXMLLogic::Write(saves) == SavesXMLLogic::Written::No) {
        saves.coins = before;
        SavesXMLLogic::HoldInstead(saves);
        return CreditResult::NotSaved;
    }
    // Should the store fail to note the purchase finished, the next start still finds the
    // receipt's file, however many saves come in between.
    if (delivering_) SavesXMLLogic::KeepCredited();
    return CreditResult::Credited;
}

engine::PurchaseProcessingResult Purchaser::ProcessPurchase(const engine::PurchaseEventArgs& args) {
    const std::string id = args.purchasedProduct ? args.purchasedProduct->definition().id : "";
    // Coins per pack: buying kon2, for instance, adds 1500. An id that matches no pack, such as
    // the subscription's, adds nothing and is reported Complete.
    const std::pair<const std::string*, int> packs[] = {
        {&kon1, 300}, {&kon2, 1500}, {&kon3, 3000}, {&kon4, 9000}};
    // Reset for each delivery; a NotSaved left from an earlier one would otherwise hold back a
    // product that gives no coins.
    credit_ = CreditResult::Credited;
    delivering_ = args.purchasedProduct;
    for (const auto& [packId, coins] : packs) {
        if (id == *packId) {
            BuySusseled(coins);
            break;
        }
    }
    // Set only while this delivery runs. A later direct call of BuySusseled then credits without
    // looking at an old purchase's receipt.
    delivering_ = nullptr;
    // Coins that did not reach the save are not given up on: the store keeps the transaction
    // open and hands it over again when the pack is bought again or at the next start.
    if (credit_ == CreditResult::NotSaved) {
        engine::Log::Error("store: the coins of " + id + " could not be saved; kept for later");
        return engine::PurchaseProcessingResult::Pending;
    }
    return engine::PurchaseProcessingResult::Complete;
}

// Nothing is stored on failure, so IsInitialized stays false and a tap on a pack opens the error
// dialog.
void Purchaser::OnInitializeFailed(engine::InitializationFailureReason) {}

void Purchaser::OnInitializeFailed(engine::InitializationFailureReason, const std::string&) {}

void Purchaser::OnPurchaseFailed(engine::Product*, engine::PurchaseFailureReason reason) {
    TellWhy(reason);
}

void Purchaser::OnInitialized(engine::StoreController* controller,
                              engine::ExtensionProvider* extensions) {
    // The controller has to be set before the FillPrice calls, which read the products through it.
    // Label and pack are paired by position.
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
    FillPrice(constcoins[0], kon1);
    FillPrice(constcoins[1], kon2);
    FillPrice(constcoins[2], kon3);
    FillPrice(constcoins[3], kon4);
}

// Logs the store's details for diagnosis, then tells the player the same as the shorter overload
// does.
void Purchaser::OnPurchaseFailed(engine::Product*,
                                 const engine::PurchaseFailureDescription& failureDescription) {
    engine::Log::Info("store: the purchase of " + failureDescription.productId + " failed (" +
                      engine::ToString(failureDescription.reason) + "): " +
                      failureDescription.message);
    TellWhy(failureDescription.reason);
}

void Purchaser::TellWhy(engine::PurchaseFailureReason reason) {
    // Cancelling was the player's own choice; there is nothing to tell.
    if (reason == engine::PurchaseFailureReason::UserCancelled) return;
    // Only a declined payment has its own text; every other reason shares the general one.
    TellWhy(reason == engine::PurchaseFailureReason::PaymentDeclined ? m_declined : m_notMade);
}

void Purchaser::TellWhy(const std::array<std::string, 7>& why) {
    if (!PurchaseErrorPanel) return;
    // Clamping keeps the index inside the seven texts: 9 gives the Italian one, -1 the English.
    size_t L = size_t(std::clamp(Translation::languageindex, 0, 6));
    if (auto* dialog = PurchaseErrorPanel->GetComponent<PurchaseErrorPanelWindow>()) {
        dialog->ShowReason(why[L]);
    }
    OpenOnOwnAnimation(PurchaseErrorPanel, "PurchaseErrorPanel_start");
}

void Purchaser::FillPrice(engine::Text* label, const std::string& productId) {
    if (!label) return;
    engine::Product* product = m_StoreController->products().WithID(productId);
    // A pack the store does not sell keeps what the scene gave its label.
    if (!product) return;
    // The prefix is in the game's language, while the amount is the string the store supplies.
    size_t L = size_t(std::clamp(Translation::languageindex, 0, 6));
    label->text = Translation::m_pbPricePrefix[L] + " " + product->metadata().localizedPriceString;
}
