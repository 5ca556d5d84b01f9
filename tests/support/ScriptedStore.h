// A scripted store behind the purchase seam: the test decides when purchasing becomes ready or
// fails, which products it offers, and how each started purchase ends. Every answer is given
// when the test calls for it, on the test's (main) thread, as the seam promises.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/purchase/ConfigurationBuilder.h"
#include "engine/purchase/ExtensionProvider.h"
#include "engine/purchase/ProductCollection.h"
#include "engine/purchase/ServicesCore.h"
#include "engine/purchase/StoreBackend.h"
#include "engine/purchase/StoreController.h"
#include "engine/purchase/StoreListener.h"

class ScriptedStore : public engine::StoreBackend,
                      public engine::StoreController,
                      public engine::ExtensionProvider,
                      public engine::AppleExtensions {
public:
    struct Offer {
        std::string id;
        std::string price;
        bool available = true;
    };

    // The script.
    std::string servicesError;
    std::vector<Offer> offers;

    // What the store was asked.
    std::vector<std::string> servicesEnvironments;
    int initializeCalls = 0;
    std::vector<engine::ProductDefinition> registered;
    std::vector<std::string> initiated;
    int restoreCalls = 0;
    std::vector<engine::PurchaseProcessingResult> answers;
    engine::StoreListener* listener = nullptr;

    std::string StartServices(const engine::InitializationOptions& options) override {
        servicesEnvironments.push_back(options.EnvironmentName());
        return servicesError;
    }
    void Initialize(engine::StoreListener* l, const engine::ConfigurationBuilder& b) override {
        ++initializeCalls;
        listener = l;
        registered = b.products();
    }
    void Forget(engine::StoreListener* l) override {
        if (listener == l) listener = nullptr;
    }

    engine::ProductCollection& products() override { return catalogue; }
    void InitiatePurchase(engine::Product* product) override {
        initiated.push_back(product ? product->definition().id : "<null>");
    }
    void ConfirmPendingPurchase(engine::Product*) override {}
    engine::AppleExtensions* GetAppleExtensions() override { return this; }
    void RestoreTransactions(std::function<void(bool)> onDone) override {
        ++restoreCalls;
        if (onDone) onDone(true);
    }

    // Readiness with the offered products that were registered.
    void BecomeReady() {
        catalogue.Clear();
        for (const Offer& o : offers) {
            engine::ProductDefinition d{o.id, engine::ProductType::Consumable, {}};
            for (const auto& r : registered) {
                if (r.id == o.id) d = r;
            }
            engine::ProductMetadata meta{o.price, o.id, 0, "USD"};
            catalogue.Add(std::make_unique<engine::Product>(d, meta, o.available));
        }
        if (listener) listener->OnInitialized(this, this);
    }
    void FailInitialization(engine::InitializationFailureReason reason) {
        if (listener) listener->OnInitializeFailed(reason, "scripted failure");
    }
    // A completed purchase of `id` (offered or not), as the store would report it.
    engine::PurchaseProcessingResult Complete(const std::string& id) {
        engine::Product* p = catalogue.WithID(id);
        if (!p) {
            p = catalogue.Add(std::make_unique<engine::Product>(
                engine::ProductDefinition{id, engine::ProductType::Consumable, {}},
                engine::ProductMetadata{}, true));
        }
        answers.push_back(listener->ProcessPurchase(engine::PurchaseEventArgs{p}));
        return answers.back();
    }
    void Cancel(const std::string& id) {
        engine::PurchaseFailureDescription d{id, engine::PurchaseFailureReason::UserCancelled,
                                             "cancelled"};
        listener->OnPurchaseFailed(catalogue.WithID(id), d);
    }

    engine::ProductCollection catalogue;
};
