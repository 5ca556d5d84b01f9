// The coin-pack dialog: the four packs by name, beside the price labels the store client fills
// and the buttons that buy them. The hint logic opens it when the coins fall short of a hint, and
// the coin count in the top bar opens it at any time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PurchasePanelWindow : public engine::Component {
public:
    std::string TypeName() const override { return "PurchasePanelWindow"; }
    void Start() override;
    void CloseWithAnim();
    void Close();

    engine::GameObject* PurchasePanel = nullptr;
    engine::Text* panelText = nullptr;
    // The names of packs 1 to 4.
    std::array<engine::Text*, 4> BigText{};
    // Pack names by language index, packs 1 to 4; filled when the dialog starts.
    std::array<std::vector<std::string>, 7> m_pbBigText;
};
