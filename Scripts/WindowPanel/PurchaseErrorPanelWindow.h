// The coin store's error dialog, opened by the store client when a purchase cannot start (the
// store is not ready, or the pack is not on sale at the moment), when the store reports a failed
// purchase, and when a bought pack's coins could not be saved yet; a line under the message says
// which.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PurchaseErrorPanelWindow : public engine::Component {
public:
    std::string TypeName() const override { return "PurchaseErrorPanelWindow"; }
    void Start() override;
    void CloseWithAnim();
    void Close();
    // The line under the message saying what went wrong; empty for none.
    void ShowReason(const std::string& why);

    engine::GameObject* PurchaseErrorPanel = nullptr;
    engine::Text* panelText = nullptr;
    engine::Text* okText = nullptr;
    engine::Text* messageText = nullptr;
    engine::Text* reasonText = nullptr;
};
