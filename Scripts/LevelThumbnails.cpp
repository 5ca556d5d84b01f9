/*
 * Keeps pictures loaded for the rows around the viewport and drops the distant ones. Follow turns
 * screen positions into row indexes, releases first, then loads a few files, and remembers the
 * scroll position so that a still list costs little. The sprite array, the row's record and held_
 * change together.
 */
#include "Scripts/LevelThumbnails.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Scripts/LevelPrefabComponent.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

std::string LevelThumbnails::PathOf(const std::string& dataFolder, int index) {
    return dataFolder + "/Thumbnails/level_" + std::to_string(index) + ".jpg";
}

int LevelThumbnails::Count(const std::string& dataFolder) {
    for (int i = 0;; ++i) {
        std::error_code ec;
        // With an error code exists() does not throw: a path that cannot be checked ends the count
        // like a missing one.
        if (!std::filesystem::exists(PathOf(dataFolder, i), ec)) return i;
    }
}

namespace {

LevelPrefabComponent* Record(engine::GameObject* row) {
    return row ? row->GetComponent<LevelPrefabComponent>() : nullptr;
}

}  // namespace

void LevelThumbnails::Follow(const std::vector<engine::GameObject*>& rows,
                             std::vector<engine::SpritePtr>& sprite) {
    if (!view || rows.empty()) return;
    if (sprite.size() < rows.size()) sprite.resize(rows.size());
    engine::ScreenRect v = view->Screen();
    engine::ScreenRect first = engine::RectTransform::Of(rows.front())->Screen();
    // The rows are one template, laid out one under the other.
    float pitch =
        rows.size() > 1 ? engine::RectTransform::Of(rows[1])->Screen().y - first.y : first.h;
    // The pitch is a divisor below. Leaving here records nothing, so the next call measures again.
    if (v.h <= 0 || pitch <= 0) return;
    float offset = first.y - v.y;
    if (!pending_ && offset == lastOffset_ && v.h == lastView_ && rows.size() == lastRows_) return;
    lastOffset_ = offset;
    lastView_ = v.h;
    lastRows_ = rows.size();

    const int n = int(rows.size());
    auto rowAt = [&](float y) { return int(std::floor((y - first.y) / pitch)); };
    // In a long list at its top, with a view 800 high and rows 200 apart, rows 0 to 8 are near and
    // farHi is 12, so row 13 is the first to lose its picture.
    int nearLo = std::max(0, rowAt(v.y - kNear * v.h));
    int nearHi = std::min(n - 1, rowAt(v.y + v.h + kNear * v.h));
    int farLo = rowAt(v.y - kFar * v.h), farHi = rowAt(v.y + v.h + kFar * v.h);

    std::erase_if(held_, [&](int i) {
        if (i >= farLo && i <= farHi && i < n) return false;
        // A held index can lie past the end of a list that got shorter; then only its sprite slot
        // is cleared.
        if (i < n) {
            if (LevelPrefabComponent* record = Record(rows[size_t(i)])) record->fullImage = nullptr;
        }
        if (size_t(i) < sprite.size()) sprite[size_t(i)] = nullptr;
        return true;
    });

    int read = 0;
    pending_ = false;
    for (int i = nearLo; i <= nearHi; ++i) {
        if (sprite[size_t(i)] || i >= count) continue;
        if (read == kPerFrame) {
            // Gets the next call past the unchanged-position check, so the remaining rows load
            // even while the list stands still.
            pending_ = true;
            break;
        }
        ++read;
        // Decoded when the row is drawn, and let go again once its texture is made.
        sprite[size_t(i)] = engine::LoadImageFileOnDemand(PathOf(folder, i));
        if (!sprite[size_t(i)]) continue;
        if (LevelPrefabComponent* record = Record(rows[size_t(i)])) {
            record->fullImage = sprite[size_t(i)];
        }
        held_.push_back(i);
    }
}
