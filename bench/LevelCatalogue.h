// A large level catalogue for the list benchmarks: a data folder with `levels` thumbnails (all of
// them the first level's picture, linked), and the level scene over it with its list unbuilt.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Scenes/GameScenes.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/GameObject.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/Purchasing.h"
#include "engine/runtime/GameRunner.h"

namespace bench {

namespace fs = std::filesystem;

inline const fs::path kData = fs::path(QUORNA_BINARY_DIR) / "data";

inline fs::path CatalogueDir(int levels) {
    return fs::temp_directory_path() /
           ("quorna-bench-list-" + std::to_string(getpid()) + "-" + std::to_string(levels));
}

// Made once a run and kept (the benchmark's main removes it).
inline fs::path Catalogue(int levels) {
    fs::path dir = CatalogueDir(levels);
    if (fs::exists(dir / "done")) return dir;
    fs::remove_all(dir);
    fs::create_directories(dir / "Thumbnails");
    for (const char* sub : {"AssetBundles", "Sounds", "Ui"}) {
        if (fs::exists(kData / sub)) fs::create_directory_symlink(kData / sub, dir / sub);
    }
    for (int i = 0; i < levels; ++i) {
        fs::create_symlink(kData / "Thumbnails/level_0.jpg",
                           dir / "Thumbnails" / ("level_" + std::to_string(i) + ".jpg"));
    }
    std::FILE* f = std::fopen((dir / "done").c_str(), "w");
    if (f) std::fclose(f);
    return dir;
}

struct LevelList {
    fs::path saveDir;
    std::unique_ptr<engine::GameRunner> run;
    LevelBuild* list = nullptr;

    // The level scene with the list on screen (or level `open` being played), the list unbuilt.
    explicit LevelList(
        int levels, int open = -1,
        engine::GameRunner::RendererKind renderer = engine::GameRunner::RendererKind::None) {
        saveDir =
            fs::temp_directory_path() / ("quorna-bench-list-save-" + std::to_string(getpid()));
        fs::create_directories(saveDir);
        SavesXMLLogic::path = (saveDir / "save.atgame").string();
        SaveValue save;
        save.lanindex = 0;
        save.ValueSave();
        engine::GameRunner::Options o;
        o.renderer = renderer;
        o.quietLog = true;
        o.seed = 7;
        o.dataDir = saveDir.string();
        o.contentDir = Catalogue(levels).string();
        // The desktop store, as the game's main installs it.
        engine::Purchasing::Install(std::make_unique<engine::DesktopStore>());
        run = std::make_unique<engine::GameRunner>(o);
        run->Register(RegisterGameScenes);
        LevelDirectStart::requestedLevel = open;
        run->LoadScene(1);
        LevelDirectStart::requestedLevel = -1;
        if (auto* c = run->Find("name=GameController")) list = c->GetComponent<LevelBuild>();
    }
    // Every row made, one a frame as the game makes them.
    void BuildAll() {
        while (list && int(list->levels.size()) < list->colLevel) run->Frames(1);
        run->Frames(2);
    }
    ~LevelList() {
        run.reset();
        SavesXMLLogic::path.clear();
        fs::remove_all(saveDir);
    }
};

}  // namespace bench
