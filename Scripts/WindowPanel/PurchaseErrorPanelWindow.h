// The coin store's error dialog, opened by the store client when a purchase cannot start (the
// store is not ready, or the pack is not on sale at the moment).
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

    engine::GameObject* PurchaseErrorPanel = nullptr;
    engine::Text* panelText = nullptr;
    engine::Text* okText = nullptr;
    engine::Text* messageText = nullptr;
};
