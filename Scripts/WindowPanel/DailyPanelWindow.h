// The daily puzzle's dialog: what the day paid and the streak, or that today is done, or that the
// pool could not be opened. DailyPuzzle fills and opens it; closing it after the day's last word
// takes the player back to the level list.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

class LevelBuild;
class MainLogic;

class DailyPanelWindow : public engine::Component {
public:
    std::string TypeName() const override { return "DailyPanelWindow"; }

    engine::GameObject* DailyPanel = nullptr;
    MainLogic* mainLogic = nullptr;
    LevelBuild* levelBuild = nullptr;

    void CloseWithAnim();
    void Close();
};
