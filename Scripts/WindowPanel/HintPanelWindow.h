// The hint dialog of the play screen: a square, a word and a shuffle, with their prices. The HELP
// button opens it; its option buttons call the hint logic. It fills its labels the first time it
// is shown, in the language of that moment.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class HintPanelWindow : public engine::Component {
public:
    std::string TypeName() const override { return "HintPanelWindow"; }
    void Start() override;
    void CloseWithAnim();
    void Close();

    engine::GameObject* HintPanel = nullptr;
    // Option titles and subtitles by language index, three each; filled when the dialog starts.
    std::array<std::vector<std::string>, 7> m_hbBigText;
    std::array<std::vector<std::string>, 7> m_hbSmallText;
    engine::Text* PanelText = nullptr;
    std::array<engine::Text*, 3> BigText{};
    std::array<engine::Text*, 3> SmallText{};
    std::array<engine::Text*, 3> CoinsText{};
};
