// The coin store's client on the play controller's object: registers the four coin packs and two
// products that grant nothing, starts purchasing when the level screen starts, writes the packs'
// prices into their labels once the store is ready, starts a purchase from a pack button (or opens
// the error dialog when it cannot), credits a bought pack to the save file exactly once before the
// success dialog opens, and tells the player why when a purchase fails.
#pragma once

#include <array>
#include <string>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"
#include "engine/purchase/StoreListener.h"

namespace engine {
class ExtensionProvider;
class GameObject;
class StoreController;
class Text;
}  // namespace engine

class MainLogic;

class Purchaser : public engine::Component, public engine::StoreListener {
public:
    std::string TypeName() const override { return "Purchaser"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Set when the store is ready; cleared when a Purchaser is destroyed.
    static inline engine::StoreController* m_StoreController = nullptr;
    static inline engine::ExtensionProvider* m_StoreExtensionProvider = nullptr;
    SaveValue saves;
    MainLogic* mainLogic = nullptr;
    // The price labels of packs 1 to 4.
    std::array<engine::Text*, 4> constcoins{};
    engine::GameObject* PurchaseErrorPanel = nullptr;
    engine::GameObject* PurchaseYesPanel = nullptr;
    static inline std::string kon1 = "com.tamberlo.quorna_id1";
    static inline std::string kon2 = "com.tamberlo.quorna_id2";
    static inline std::string kon3 = "com.tamberlo.quorna_id3";
    static inline std::string kon4 = "com.tamberlo.quorna_id4";
    static inline std::string kProductIDNonConsumable = "nonconsumable";
    static inline std::string kProductIDSubscription = "subscription";
    // The subscription's identifiers in the two phone stores; settings (GameSettings) taken over
    // when the component loads.
    static inline std::string kProductNameAppleSubscription;
    static inline std::string kProductNameGooglePlaySubscription;
    std::string production = "production";

    void InitializePurchasing();
    bool IsInitialized() const;
    void BuyKon1();
    void BuyKon2();
    void BuyKon3();
    void BuyKon4();
    void BuyNonConsumable();
    void BuySubscription();
    void BuyProductID(const std::string& productId);
    // On an Apple phone or a Mac only: asks the Apple store to restore earlier transactions.
    void RestorePurchases();
    void BuySusseled(int coins);

    void OnInitializeFailed(engine::InitializationFailureReason error) override;
    void OnInitializeFailed(engine::InitializationFailureReason error,
                            const std::string& message) override;
    engine::PurchaseProcessingResult ProcessPurchase(
        const engine::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(engine::Product* product,
                          engine::PurchaseFailureReason failureReason) override;
    void OnInitialized(engine::StoreController* controller,
                       engine::ExtensionProvider* extensions) override;
    void OnPurchaseFailed(engine::Product* product,
                          const engine::PurchaseFailureDescription& failureDescription) override;

    // What the error dialog says, under its message, when a purchase failed or its coins could
    // not be saved yet.
    static const std::array<std::string, 7> m_declined;
    static const std::array<std::string, 7> m_notMade;
    static const std::array<std::string, 7> m_creditKept;

private:
    enum class CreditResult { Credited, NotSaved };
    engine::Routine StartAsync();
    void FillPrice(engine::Text* label, const std::string& productId);
    CreditResult Credit(int coins);
    void TellWhy(engine::PurchaseFailureReason reason);
    void TellWhy(const std::array<std::string, 7>& why);

    // The purchase ProcessPurchase is crediting, and how its credit went.
    engine::Product* delivering_ = nullptr;
    CreditResult credit_ = CreditResult::Credited;
};
