// The guide of the first level: the first time a player with no progress in any language opens
// level 1, it points at the tiles of the first word one after the other until the player has
// spelled it, then at the photo, the coins and HELP. Each step can be skipped (its SKIP button or
// the back key); the later ones go on with their button or Enter. Seen once per player: the
// player's file remembers it, and a player with progress never sees it. Sits on the play screen's
// controller and shows its overlay; the level scene's builder sets its references.
#pragma once

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class CreateButtonWithText;
class LevelBuild;

class FirstLevelGuide : public engine::Component {
public:
    enum class Step { Waiting, Tiles, Photo, Coins, Help, Done };

    SaveValue saves;
    engine::GameObject* GuidePanel = nullptr;
    // The speech card and its text, the ring around what it points at.
    engine::GameObject* bubble = nullptr;
    engine::Text* guideText = nullptr;
    engine::GameObject* ring = nullptr;
    engine::Text* skipText = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Text* nextText = nullptr;

    CreateButtonWithText* board = nullptr;
    LevelBuild* list = nullptr;
    // What the later steps point at, and the dialog that opens over level 1 first.
    engine::GameObject* photo = nullptr;
    engine::GameObject* coins = nullptr;
    engine::GameObject* help = nullptr;
    engine::GameObject* rules = nullptr;

    void Start() override;
    void Update() override;

    // The SKIP button and the back key: the guide ends for good.
    void Skip();
    // The later steps' button.
    void Next();
    // While the guide shows, the back key skips it instead of leaving.
    bool SkipIfShown();

    Step CurrentStep() const { return step_; }

    // No level completed, no word solved or hinted in any language.
    static bool NoProgress(const SaveValue& save);
    static constexpr const char* kSection = "guide";

private:
    void Begin();
    void Show(Step step);
    void Finish();
    // The next tile of the first word to tap; null once it is spelled.
    engine::GameObject* NextTile() const;
    void PointAt(engine::GameObject* target);

    Step step_ = Step::Waiting;
    int word_ = -1;
};
