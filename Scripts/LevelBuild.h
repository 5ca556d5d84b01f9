// The level list of the level scene and the level loader. It builds one button per level, one per
// frame, shows each level's progress from the save file, and on a tap of the playable level moves
// the list away, fetches the level's package (from the data folder, or from the content server
// when one is set) and hands the level to the play controller. Sits on the play screen's
// controller object beside MainLogic; the level list builder sets its references.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/LevelThumbnails.h"
#include "Scripts/LoadFromFileExample.h"
#include "Scripts/Saves/SaveValue.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageRequest.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MainLogic;

class LevelBuild : public engine::Component {
public:
    // Makes a fresh level button under the given parent, with a LevelPrefabComponent on its root.
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    std::vector<engine::GameObject*> levels;
    LoadFromFileExample load;
    SaveValue saves;
    std::shared_ptr<engine::PackageRequest> bundleRequest;
    std::unique_ptr<engine::AssetBundle> assetBundle;
    MainLogic* mainLogic = nullptr;
    engine::GameObject* LevelPanelCanvas = nullptr;
    engine::Button* nextPlay = nullptr;
    engine::GameObject* Tlevel = nullptr;
    Prefab PrLevel;
    engine::GameObject* pleaseWaitPanel = nullptr;
    // The thumbnails held, by level index: only those of rows near the view (see thumbnails).
    std::vector<engine::SpritePtr> sprite;
    LevelThumbnails thumbnails;
    engine::Text* pleaseWaitText = nullptr;
    engine::Text* chooseLevel = nullptr;
    int colLevel = 0;
    int activeLevelIndex = -1;
    bool loaded = false;
    bool level_on = false;
    bool stopUpdate = false;
    int pack_index = 0;

    // The please-wait panel's retry button and its label: shown when a package request failed.
    engine::GameObject* retryButton = nullptr;
    engine::Text* retryText = nullptr;
    // The please-wait panel's way back to the list, there all the while a level is pending.
    engine::Text* leaveText = nullptr;

    void Start() override;
    void Update() override;

    // Refreshes every button's marks and bar from the save file.
    void CheckLevelProgress();
    // Asks again for the pending level's package after a failed request: from the content
    // server, or from the data folder.
    void RetryBundleRequest();
    // The please-wait panel's back button: gives up the pending level (a download still running
    // is cancelled and nothing of it is cached) and brings the list back.
    void LeaveWaiting();
    // Empties the level left, brings the list back on screen and refreshes it (the list's return
    // handler: the play screen's back button and the level-completed dialog's next button).
    void ReturnToList();

    // Where the list sits while a level is played, and at home.
    static constexpr float kAway = 5000.0f;

    // The please-wait panel's texts when a download failed, by language index.
    static const std::array<std::string, 7> m_loadFailed;
    static const std::array<std::string, 7> m_retry;
    static const std::array<std::string, 7> m_leave;

    // Opens level `index` of package `pack_index` as a tap on its row does (its package asked
    // of the content server when there is one), without the tap's sound.
    void OpenLevel(int index, int pack_index);
    static bool UsesDeliveryService();

private:
    engine::Routine StartAsync();
    void CreateLevelClone(int index, int pack_index, const std::string& leveltext,
                          engine::SpritePtr fullImage);
    void OnLevelClick(int index, int pack_index);
    void AssetBundleStart(int level_index, int pack_index);
    // Shows the request's state on the please-wait panel: progress, or the failure and retry.
    void ShowRequestStatus(const engine::PackageRequest::Status& status);

    // Reads the level's assets out of the data folder's package; why it cannot be played, empty
    // when it can.
    std::string LoadFromDataFolder(int level_index, int pack_index);
    // Takes the level's photos and word files out of assetBundle into the shared state and
    // unloads it.
    void TakeLevelAssets(int level_index);
    // Why the assets taken out make no level, empty when they do.
    static std::string UnplayableReason(int level_index);

    // `saves` as read for the rows being built: read again only once something was saved.
    void ReadSaveForRows();
    uint64_t rowsSaveWrites = UINT64_MAX;
    std::string rowsSavePath;

    int requestPackIndex = -1;
    // Why the pending level's package gave no level; empty while none failed that way.
    std::string failedReason;
    // Requests the player walked away from, kept until their threads are done.
    std::vector<std::shared_ptr<engine::PackageRequest>> abandoned;
};
