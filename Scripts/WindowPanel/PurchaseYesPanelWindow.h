// The success dialog of the coin store, opened by the store client once a bought pack's coins are
// in the save file.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PurchaseYesPanelWindow : public engine::Component {
public:
    std::string TypeName() const override { return "PurchaseYesPanelWindow"; }
    void Start() override;
    void CloseWithAnim();
    void Close();

    engine::GameObject* PurchaseYesPanel = nullptr;
    engine::Text* topText = nullptr;
    engine::Text* okText = nullptr;
    engine::Text* messageText = nullptr;
};
