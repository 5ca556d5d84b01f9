/*
 * Connects the game to the platform's store: it registers the products, starts purchases and
 * credits coins for the packs bought. Awake reads the subscription's store ids before Start begins
 * the asynchronous setup, which ends in OnInitialized; until both store pointers are set, a buy
 * only opens the error panel. A paid pack comes back through ProcessPurchase, which has
 * BuySusseled add the coins and reads creditSaved_ to decide whether the transaction may close.
 */
#include "Scripts/Purchase/Purchaser.h"

#include <algorithm>

#include "Scripts/GameSettings.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "engine/anim/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/purchase/ConfigurationBuilder.h"
#include "engine/purchase/ExtensionProvider.h"
#include "engine/purchase/ProductCollection.h"
#include "engine/purchase/Purchasing.h"
#include "engine/purchase/ServicesCore.h"
#include "engine/purchase/StoreController.h"
#include "engine/ui/Text.h"

namespace {

// The store's own dialogs open on the panel's own animation, not one below it.
void OpenOnOwnAnimation(engine::GameObject* panel, const std::string& clip) {
    if (!panel) return;
    panel->SetActive(true);
    // A panel without an Animation of its own is still shown, just without motion.
    if (auto* anim = panel->GetComponent<engine::Animation>()) anim->Play(clip);
}

}  // namespace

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
    engine::ServicesInitialization services;
    co_await engine::ServicesCore::InitializeAsync(options, services);
    // A services error is no reason not to try purchasing itself.
    if (!m_StoreController) InitializePurchasing();
}

void Purchaser::OnDestroy() {
    // InitializePurchasing gave the store this object as its listener, so the store has to be told
    // before the object goes away.
    engine::Purchasing::Forget(this);
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    auto builder =
        engine::ConfigurationBuilder::Instance(engine::StandardPurchasingModule::Instance());
    // The packs are consumables so that the same one can be bought again and again.
    for (const std::string* id : {&kon1, &kon2, &kon3, &kon4}) {
        builder.AddProduct(*id, engine::ProductType::Consumable);
    }
    builder.AddProduct(kProductIDNonConsumable, engine::ProductType::NonConsumable);
    // One id in the game stands for a different id in each store, so the rest of the code asks for
    // kProductIDSubscription on either platform.
    builder.AddProduct(kProductIDSubscription, engine::ProductType::Subscription,
                       engine::IDs()
                           .Add(kProductNameAppleSubscription, {"AppleAppStore"})
                           .Add(kProductNameGooglePlaySubscription, {"GooglePlay"}));
    engine::Purchasing::Initialize(this, builder);
}

bool Purchaser::IsInitialized() const {
    // Both are needed: buying goes through the controller, restoring through the extensions.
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

// Only hands the purchase to the store; no coins are added here. A store that is not set up, an
// unknown id and an unavailable product all fall through to the same error panel.
void Purchaser::BuyProductID(const std::string& productId) {
    if (IsInitialized()) {
        engine::Product* product = m_StoreController->products().WithID(productId);
        if (product && product->availableToPurchase()) {
            engine::Log::Info("store: purchasing " + productId);
            m_StoreController->InitiatePurchase(product);
            return;
        }
    }
    OpenOnOwnAnimation(PurchaseErrorPanel, "PurchaseErrorPanel_start");
}

// Goes on to the store only on iOS and macOS; on other platforms, or before the store is set up,
// it returns silently.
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

// Adds to a freshly loaded save, so this object's older copy does not overwrite what other
// components have written since. If the write fails, the success panel stays closed and the label
// keeps its amount.
void Purchaser::BuySusseled(int coins) {
    saves.LoadSave();
    // Wraps as the saved coin count always has, never undefined.
    saves.coins = int(uint32_t(saves.coins) + uint32_t(coins));
    creditSaved_ = SavesXMLLogic::SavesValues(saves);
    if (!creditSaved_) return;
    OpenOnOwnAnimation(PurchaseYesPanel, "PurchaseYesPanel_start");
    // Read back so that the label shows what the save holds rather than the sum in memory.
    saves.LoadSave();
    if (mainLogic && mainLogic->coinsText) {
        mainLogic->coinsText->text = std::to_string(saves.coins);
    }
}

engine::PurchaseProcessingResult Purchaser::ProcessPurchase(const engine::PurchaseEventArgs& args) {
    const std::string id = args.purchasedProduct ? args.purchasedProduct->definition().id : "";
    // Coins for each pack: buying kon2 with 200 coins saved leaves 1700.
    const std::pair<const std::string*, int> packs[] = {
        {&kon1, 300}, {&kon2, 1500}, {&kon3, 3000}, {&kon4, 9000}};
    // Reset for each purchase, because an id that is no coin pack never reaches BuySusseled: it
    // then ends as Complete, and a failed write from an earlier purchase cannot turn it into
    // Pending.
    creditSaved_ = true;
    for (const auto& [packId, coins] : packs) {
        if (id == *packId) {
            BuySusseled(coins);
            break;
        }
    }
    // Coins that did not reach the save are not given up on: the store keeps the transaction
    // open and hands it over again at the next start.
    if (!creditSaved_) {
        engine::Log::Error("store: the coins of " + id + " could not be saved; kept for later");
        return engine::PurchaseProcessingResult::Pending;
    }
    return engine::PurchaseProcessingResult::Complete;
}

// Leaves the store pointers alone, so without an earlier success a buy opens the error panel and a
// restore does nothing.
void Purchaser::OnInitializeFailed(engine::InitializationFailureReason) {}

void Purchaser::OnInitializeFailed(engine::InitializationFailureReason, const std::string&) {}

void Purchaser::OnPurchaseFailed(engine::Product*, engine::PurchaseFailureReason) {}

void Purchaser::OnInitialized(engine::StoreController* controller,
                              engine::ExtensionProvider* extensions) {
    // Stored before the prices are filled, since FillPrice looks each product up through
    // m_StoreController.
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
    FillPrice(constcoins[0], kon1);
    FillPrice(constcoins[1], kon2);
    FillPrice(constcoins[2], kon3);
    FillPrice(constcoins[3], kon4);
}

void Purchaser::OnPurchaseFailed(engine::Product*, const engine::PurchaseFailureDescription&) {}

void Purchaser::FillPrice(engine::Text* label, const std::string& productId) {
    if (!label) return;
    engine::Product* product = m_StoreController->products().WithID(productId);
    // A pack the store does not sell keeps what the scene gave its label.
    if (!product) return;
    // Clamped so that a language not yet chosen, such as -1, uses entry 0 instead of indexing
    // outside the prefixes.
    size_t L = size_t(std::clamp(Translation::languageindex, 0, 6));
    label->text = Translation::m_pbPricePrefix[L] + " " + product->metadata().localizedPriceString;
}
