/*
 * Fills the level list one row a frame and takes a tapped level from its content package to the
 * play controller. A tap goes to OpenLevel, which reads the package from the data folder at once
 * or requests it from the content server, and sets stopUpdate. Update then shows the wait panel,
 * takes the assets out of a finished download, and starts the level or offers the retry.
 * LeaveWaiting drops a pending load, and ReturnToList brings the rows into line with the save.
 */
#include "Scripts/LevelBuild.h"

#include <algorithm>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/LevelPrefabComponent.h"
#include "Scripts/MainLogic.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "engine/assets/PackageDelivery.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One text per language, indexed by Lang(): English, French, Russian, Spanish, Portuguese, German,
// Italian. The two tables below keep the same order.
const std::array<std::string, 7> LevelBuild::m_loadFailed = {
    "The level could not be loaded.",     "Le niveau n'a pas pu être chargé.",
    "Не удалось загрузить уровень.",      "No se pudo cargar el nivel.",
    "Não foi possível carregar o nível.", "Die Ebene konnte nicht geladen werden.",
    "Impossibile caricare il livello."};
const std::array<std::string, 7> LevelBuild::m_retry = {
    "TRY AGAIN", "RÉESSAYER", "ПОВТОРИТЬ", "REINTENTAR", "TENTAR DE NOVO", "NOCHMAL", "RIPROVA"};
const std::array<std::string, 7> LevelBuild::m_leave = {"BACK",   "RETOUR", "НАЗАД",   "VOLVER",
                                                        "VOLTAR", "ZURÜCK", "INDIETRO"};

namespace {
// Clamped to the seven-entry tables: -1, which stands for no language chosen yet, gives 0, and 9
// would give 6.
size_t Lang() {
    return size_t(std::clamp(Translation::languageindex, 0, 6));
}

std::string LevelLabel(int levelIndex) {
    return Translation::m_level[Lang()] + " " + std::to_string(levelIndex + 1);
}

// Whether the row's level can be tapped; its badge says so.
void SetPlayable(LevelPrefabComponent* record, engine::Button* button, bool playable) {
    if (button) button->interactable = playable;
    record->playBadge = playable;
}
}  // namespace

void LevelBuild::Start() {
    mainLogic = GetComponent<MainLogic>();
    if (chooseLevel) chooseLevel->text = Translation::m_chooseLevel[Lang()];
    if (pleaseWaitText) pleaseWaitText->text = Translation::please_wait[Lang()];
    if (retryText) retryText->text = m_retry[Lang()];
    if (leaveText) leaveText->text = m_leave[Lang()];
    if (retryButton) retryButton->SetActive(false);
    CreateButtonWithText::howmanytiles = 0;
    StartRoutine(StartAsync());
}

engine::Routine LevelBuild::StartAsync() {
    if (nextPlay) nextPlay->onClick.AddListener([this] { ReturnToList(); });
    int i = 0;
    int pack = 0;
    while (i < colLevel) {
        // The wait comes before each row, so a long list is spread over many frames.
        co_await engine::NextFrame{};
        engine::SpritePtr thumbnail = size_t(i) < sprite.size() ? sprite[size_t(i)] : nullptr;
        CreateLevelClone(i, pack, LevelLabel(i), thumbnail);
        pack_index += 1;
        // Five levels share a package: counting from 0, rows 0 to 4 get pack 0 and rows 5 to 9
        // pack 1, so row 7 opens pack 1.
        if (pack_index >= 5) {
            pack_index = 0;
            pack += 1;
        }
        i += 1;
    }
}

// Sets up a new row by comparing its index with the saved progress P: with P = 3, rows 0 to 2 are
// checked with a full slider, row 3 can be tapped and shows its solved words, and rows from 4 on
// are locked. CheckLevelProgress sorts the rows by the same comparison later.
void LevelBuild::CreateLevelClone(int index, int pack_index, const std::string& leveltext,
                                  engine::SpritePtr fullImage) {
    if (!PrLevel || !Tlevel) return;
    engine::GameObject* clone = PrLevel(Tlevel);
    auto* record = clone->GetComponent<LevelPrefabComponent>();
    if (!record) return;
    record->index = index;
    if (record->levelText) record->levelText->text = leveltext;
    record->slider.maxValue = 20;
    record->fullImage = std::move(fullImage);

    ReadSaveForRows();
    size_t L = Lang();
    int P = saves.progress_ended_levels[L];
    auto* button = clone->GetComponentInChildren<engine::Button>(true);
    SetPlayable(record, button, index == P);
    if (index == P) {
        record->slider.value = float(saves.indexSolvedWords[L].Count());
    } else {
        if (index < P) {
            record->lockIm = false;
            record->check = true;
            record->slider.value = 20;
        } else {
            record->lockIm = true;
            record->check = false;
        }
    }
    if (button) {
        // pack_index here is the parameter, which hides the member counter of the same name;
        // captured by value, it keeps the row's own pack after the counter moves on.
        button->onClick.AddListener([this, index, pack_index] { OnLevelClick(index, pack_index); });
    }
    levels.push_back(clone);
}

void LevelBuild::ReadSaveForRows() {
    // A row a frame: the save is read once for the list, not once a row, unless it changed.
    uint64_t writes = SavesXMLLogic::Writes();
    // The path is compared too, because an unchanged write count says nothing about another file.
    // The count was taken before the load, so a write made meanwhile leads the next row to read
    // again.
    if (writes == rowsSaveWrites && SavesXMLLogic::Path() == rowsSavePath) return;
    saves.LoadSave();
    rowsSaveWrites = writes;
    rowsSavePath = SavesXMLLogic::Path();
}

void LevelBuild::OnLevelClick(int index, int pack_index) {
    SoundMain::ClickSound(0);
    OpenLevel(index, pack_index);
}

void LevelBuild::OpenLevel(int index, int pack_index) {
    // Whatever way the last level was left, the next one is read onto an empty board.
    if (mainLogic && mainLogic->activeLevelIndex != index) mainLogic->LeaveLevel();
    Translation::LevelIndex = index;
    if (LevelPanelCanvas) LevelPanelCanvas->SetPosition({kAway, kAway, kAway});
    // The level tapped is the one opened last, so the play controller starts without a new load.
    if (activeLevelIndex == Translation::LevelIndex) {
        if (mainLogic) mainLogic->MainLogicStart();
        return;
    }
    if (mainLogic) {
        if (mainLogic->progresText) mainLogic->progresText->text = "?? - ??";
        if (mainLogic->levelindexText) mainLogic->levelindexText->text = LevelLabel(index);
        // TakeLevelAssets reads the saved stage from this same record, so the load must come
        // before AssetBundleStart.
        saves.LoadSave();
        if (mainLogic->coinsText) mainLogic->coinsText->text = std::to_string(saves.coins);
    }
    activeLevelIndex = Translation::LevelIndex;
    AssetBundleStart(index, pack_index);
    loaded = false;
    level_on = true;
    // True means a load is pending and lets Update work on it; with loaded false and level_on
    // true, the level is started once, from Update and not from this call.
    stopUpdate = true;
}

void LevelBuild::ReturnToList() {
    if (mainLogic) mainLogic->LeaveLevel();
    if (LevelPanelCanvas) LevelPanelCanvas->SetPosition({0, 0, 0});
    CheckLevelProgress();
}

// Reads the save without the write-count check of ReadSaveForRows and sorts the rows again. When P
// has gone from 3 to 4, row 3 gets a full slider and can no longer be tapped, and row 4 is
// unlocked.
void LevelBuild::CheckLevelProgress() {
    saves.LoadSave();
    size_t L = Lang();
    int P = saves.progress_ended_levels[L];
    for (engine::GameObject* level : levels) {
        auto* record = level->GetComponent<LevelPrefabComponent>();
        if (!record) continue;
        int i = record->index;
        auto* button = level->GetComponentInChildren<engine::Button>(true);
        SetPlayable(record, button, i == P);
        if (i == P) {
            record->slider.value = float(saves.indexSolvedWords[L].Count());
            record->lockIm = false;
            record->check = true;
        } else if (i < P) {
            record->lockIm = false;
            record->check = true;
            record->slider.value = 20;
        } else {
            record->lockIm = true;
            record->check = false;
        }
    }
}

bool LevelBuild::UsesDeliveryService() {
    return !engine::PackageDelivery::ServerUrl().empty();
}

void LevelBuild::AssetBundleStart(int level_index, int pack_index) {
    requestPackIndex = pack_index;
    if (UsesDeliveryService()) {
        bundleRequest =
            engine::PackageDelivery::Request(LoadFromFileExample::PackageName(pack_index));
        return;
    }
    // Without a content server the packages are read from the data folder at once.
    failedReason = LoadFromDataFolder(level_index, pack_index);
}

std::string LevelBuild::LoadFromDataFolder(int level_index, int pack_index) {
    std::string path = engine::Application::DataPath() + "/AssetBundles/" +
                       LoadFromFileExample::PackageName(pack_index);
    assetBundle = engine::AssetBundle::LoadFromFile(path);
    // Noted now, since TakeLevelAssets resets the bundle pointer and a package that did not open
    // could no longer be told from one without words.
    bool opened = assetBundle != nullptr;
    TakeLevelAssets(level_index);
    if (!opened) return "the level package in the data folder would not open";
    return UnplayableReason(level_index);
}

// Needs saves loaded, for the stage. Photos and words are both read before the bundle is unloaded
// and its pointer dropped.
void LevelBuild::TakeLevelAssets(int level_index) {
    // The photo of the stage the level goes on at is decoded now, the others when they show.
    Translation::sprite_asset =
        load.LoadBundles(assetBundle.get(), level_index, Translation::PlusIm(saves.etap[Lang()]));
    Translation::text_asset = load.LoadBundles_TextAsset(assetBundle.get(), level_index);
    if (assetBundle) assetBundle->Unload();
    assetBundle.reset();
}

// An empty answer means the level can be played; callers store the answer in failedReason, where
// any text holds the level back.
std::string LevelBuild::UnplayableReason(int level_index) {
    // Without a single word file there is nothing to play; one missing word or photo is the
    // package's own business and the level plays with what it has.
    if (!Translation::text_asset.empty()) return {};
    return "the package holds no readable word file for level " + std::to_string(level_index + 1);
}

void LevelBuild::LeaveWaiting() {
    if (bundleRequest) {
        // Its thread may be inside a transfer: it ends on its own, nothing waits for it here.
        bundleRequest->Cancel();
        // The moved-from pointer is empty, so Update sees no current request; the old one is held
        // until it is no longer Downloading.
        abandoned.push_back(std::move(bundleRequest));
    }
    failedReason.clear();
    stopUpdate = false;
    loaded = false;
    // The level was never set up: a tap on it must ask for its package again.
    activeLevelIndex = -1;
    if (retryButton) retryButton->SetActive(false);
    if (pleaseWaitPanel) pleaseWaitPanel->SetActive(false);
    if (pleaseWaitText) pleaseWaitText->text = Translation::please_wait[Lang()];
    ReturnToList();
}

void LevelBuild::Update() {
    thumbnails.Follow(levels, sprite);
    std::erase_if(abandoned, [](const std::shared_ptr<engine::PackageRequest>& r) {
        return r->GetStatus().state != engine::PackageRequest::State::Downloading;
    });
    if (!stopUpdate) return;
    // A package that would not open or holds no level is said so, with the retry, as a failed
    // download is; the level is not set up from nothing.
    if (!failedReason.empty()) {
        if (pleaseWaitPanel) pleaseWaitPanel->SetActive(true);
        // A failure found after the download or in the data folder has no failed request to report
        // it, so a Failed status is made up here and shown the same way.
        engine::PackageRequest::Status failed;
        failed.state = engine::PackageRequest::State::Failed;
        failed.reason = failedReason;
        ShowRequestStatus(failed);
        return;
    }
    if (!UsesDeliveryService()) {
        if (pleaseWaitPanel) pleaseWaitPanel->SetActive(true);
        // The data folder was read inside OpenLevel, so nothing is left to wait for: the first
        // Update after it starts the level, and clearing stopUpdate keeps it from starting twice.
        if (stopUpdate && !loaded && level_on) {
            stopUpdate = false;
            loaded = true;
            if (mainLogic) mainLogic->MainLogicStart();
        }
        return;
    }
    if (!bundleRequest) return;
    if (pleaseWaitPanel) pleaseWaitPanel->SetActive(true);
    engine::PackageRequest::Status status = bundleRequest->GetStatus();
    ShowRequestStatus(status);
    if (status.state == engine::PackageRequest::State::Loaded && !loaded && level_on) {
        assetBundle = bundleRequest->TakeBundle();
        TakeLevelAssets(Translation::LevelIndex);
        failedReason = UnplayableReason(Translation::LevelIndex);
        if (!failedReason.empty()) {
            // Not kept: the next try downloads it afresh.
            engine::PackageDelivery::Forget(bundleRequest->Name());
            // The name is read before this reset. With failedReason set, the next Update takes the
            // failure branch above.
            bundleRequest.reset();
            return;
        }
        loaded = true;
        stopUpdate = false;
        if (pleaseWaitText) pleaseWaitText->text = Translation::please_wait[Lang()];
        if (mainLogic) mainLogic->MainLogicStart();
    }
}

void LevelBuild::ShowRequestStatus(const engine::PackageRequest::Status& status) {
    bool failed = status.state == engine::PackageRequest::State::Failed;
    // Update calls this each frame while a load waits, so the reason is logged only when the
    // button switches on.
    if (retryButton && retryButton->ActiveSelf() != failed) {
        retryButton->SetActive(failed);
        if (failed) engine::Log::Error("Level package request failed: " + status.reason);
    }
    if (!pleaseWaitText) return;
    std::string text = failed ? m_loadFailed[Lang()] : Translation::please_wait[Lang()];
    // With a total of 0 no percentage is shown, which also avoids dividing by zero. 300 of 800
    // bytes gives 37 %, the fraction cut off, and more bytes than the total still show 100.
    if (!failed && status.bytesTotal > 0) {
        uint64_t percent = std::min<uint64_t>(100, status.bytesSoFar * 100 / status.bytesTotal);
        text += "\n" + std::to_string(percent) + " %";
    }
    pleaseWaitText->text = text;
}

void LevelBuild::RetryBundleRequest() {
    if (!stopUpdate || requestPackIndex < 0) return;
    // Left set, it would keep Update in the failure branch and the new request would not be looked
    // at.
    failedReason.clear();
    if (!UsesDeliveryService()) {
        failedReason = LoadFromDataFolder(Translation::LevelIndex, requestPackIndex);
        if (failedReason.empty()) {
            if (retryButton) retryButton->SetActive(false);
            if (pleaseWaitText) pleaseWaitText->text = Translation::please_wait[Lang()];
        }
        return;
    }
    bundleRequest =
        engine::PackageDelivery::Request(LoadFromFileExample::PackageName(requestPackIndex));
    if (retryButton) retryButton->SetActive(false);
    if (pleaseWaitText) pleaseWaitText->text = Translation::please_wait[Lang()];
}
