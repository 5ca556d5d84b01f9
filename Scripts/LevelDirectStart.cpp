#include "Scripts/LevelDirectStart.h"

#include <filesystem>

#include "Scripts/LevelBuild.h"
#include "Scripts/LoadFromFileExample.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

void LevelDirectStart::Update() {
    // In Update, not Start: every component of the scene has started by then, the play
    // controller and the level list included.
    if (done_) return;
    done_ = true;
    if (levelIndex >= 0) StartLevel(levelIndex);
}

void LevelDirectStart::TakeSavedLanguage() {
    SaveValue saved;
    saved.LoadSave();
    if (saved.lanindex >= 0 && saved.lanindex < 7) Translation::languageindex = saved.lanindex;
}

bool LevelDirectStart::StartLevel(int index) {
    TakeSavedLanguage();
    saves.LoadSave();
    // Without a save file nothing could be recorded: start one, in the language in use.
    if (engine::platform::Files::Missing(SavesXMLLogic::Path())) {
        saves.lanindex = Translation::languageindex;
        saves.ValueSave();
    }

    if (list && LevelBuild::UsesDeliveryService()) {
        list->OpenLevel(index, index / 5);
        return true;
    }

    const std::string path = engine::Application::DataPath() + "/AssetBundles/" +
                             LoadFromFileExample::PackageName(index / 5);
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromFile(path, &error);
    if (!bundle) {
        engine::Log::Error("Level " + std::to_string(index) + ": " + error);
        return false;
    }
    LoadFromFileExample load;
    Translation::LevelIndex = index;
    // As from the list: the photo of the stage the level goes on at now, the others when shown.
    const size_t language = size_t(Translation::languageindex);
    Translation::sprite_asset = load.LoadBundles(
        bundle.get(), index,
        language < saves.etap.size() ? Translation::PlusIm(saves.etap[language]) : 0);
    Translation::text_asset = load.LoadBundles_TextAsset(bundle.get(), index);
    bundle->Unload();

    if (!levelListPanel && Owner()->Parent()) {
        levelListPanel = Owner()->Parent()->Find("LevelPanelCanvas");
    }
    if (levelListPanel) levelListPanel->SetPosition({5000, 5000, 5000});
    if (!mainLogic) mainLogic = GetComponent<MainLogic>();
    if (!mainLogic) return true;
    // Another level set up here is left first, so this one is read onto an empty board.
    if (mainLogic->activeLevelIndex >= 0 && mainLogic->activeLevelIndex != index) {
        mainLogic->LeaveLevel();
    }
    mainLogic->MainLogicStart();
    return true;
}
