// A store listener that writes down what it hears, one line a callback ("ready",
// "failed-init NoProductsAvailable", "bought pack1 desktop-1", "failed pack1 UserCancelled"), and
// answers each purchase with `answer`.
#pragma once

#include <string>
#include <vector>

#include "engine/purchase/Product.h"
#include "engine/purchase/StoreListener.h"

// Tests compare the lines in heard, so the order of callbacks is checked along with their content.
// Both forms of each failure callback write the same kind of line, and a test need not care which
// one was called.
class RecordingListener : public engine::StoreListener {
public:
    std::vector<std::string> heard;
    // Null until OnInitialized delivers them, and not owned here.
    engine::StoreController* controller = nullptr;
    engine::ExtensionProvider* extensions = nullptr;
    engine::PurchaseProcessingResult answer = engine::PurchaseProcessingResult::Complete;

    void OnInitializeFailed(engine::InitializationFailureReason error) override {
        heard.push_back(std::string("failed-init ") + engine::ToString(error));
    }
    // The message is dropped, so only the reason shows up in heard.
    void OnInitializeFailed(engine::InitializationFailureReason error,
                            const std::string&) override {
        heard.push_back(std::string("failed-init ") + engine::ToString(error));
    }
    // The line is written before the answer is returned, so a purchase is recorded whatever answer
    // the test has set.
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& a) override {
        heard.push_back("bought " + a.purchasedProduct->definition().id + " " +
                        a.purchasedProduct->transactionID());
        return answer;
    }
    void OnPurchaseFailed(engine::Product* p, engine::PurchaseFailureReason r) override {
        // The product may be null here, and "?" then stands in for its id.
        heard.push_back("failed " + (p ? p->definition().id : "?") + " " + engine::ToString(r));
    }
    void OnInitialized(engine::StoreController* c, engine::ExtensionProvider* e) override {
        controller = c;
        extensions = e;
        heard.push_back("ready");
    }
    void OnPurchaseFailed(engine::Product* p,
                          const engine::PurchaseFailureDescription& d) override {
        // The id comes from the description and p is not touched, so this form needs no null
        // check.
        heard.push_back("failed " + d.productId + " " + engine::ToString(d.reason));
    }
};
