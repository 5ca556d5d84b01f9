// Opens one level straight away, without the level list: `quorna --level N` for authors trying a
// level, the browser's ?level=N, and the scene tests. It reads the level's package from the data
// folder (or has the level list download it when the packages come from a content server), hands
// its photos and word files to the shared state, moves the level list aside and starts play.
#pragma once

#include <string>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

class LevelBuild;
class MainLogic;

class LevelDirectStart : public engine::Component {
public:
    // The level the next play screen opens by itself; -1 for none (the level list decides).
    static inline int requestedLevel = -1;

    std::string TypeName() const override { return "LevelDirectStart"; }
    void Update() override;

    // Takes the level's assets out of its package into Translation and starts play. False (after
    // logging) when the package cannot be opened; the assets taken out so far are kept.
    bool StartLevel(int levelIndex);
    // Sets Translation::languageindex from the save file when it names a language. The play
    // scene's builder calls it before making any label when it opens a level by itself, since the
    // language screen that reads the language otherwise was skipped.
    static void TakeSavedLanguage();

    MainLogic* mainLogic = nullptr;
    // With a content server the level's package comes through the list's download, with its
    // please-wait panel, progress and retry.
    LevelBuild* list = nullptr;
    // Moved far off screen, as a level tap on the list does.
    engine::GameObject* levelListPanel = nullptr;
    int levelIndex = -1;
    SaveValue saves;

private:
    bool done_ = false;
};
