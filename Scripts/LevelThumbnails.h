// The level list's thumbnails. A row's picture is read from the data folder while the row is near
// what the list shows and let go once the row is far from it, so that a long catalogue neither
// takes long to start nor holds every picture. LevelBuild owns one and has it follow the list
// every frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class LevelThumbnails {
public:
    // The data folder the pictures are read from, and how many levels have one there.
    std::string folder;
    int count = 0;
    // The list's viewport.
    engine::RectTransform* view = nullptr;

    // Rows within this many view heights of the view get their picture; rows beyond twice that
    // let it go again (the gap keeps a row from being read and dropped over and over).
    static constexpr float kNear = 1.0f;
    static constexpr float kFar = 2.0f;
    // Pictures read in one frame at most, so that a fast scroll does not stall a frame.
    static constexpr int kPerFrame = 4;

    // How many thumbnails the data folder has: Thumbnails/level_0.jpg, level_1.jpg, ... up to the
    // first one missing. Nothing is read, and no name is kept: a catalogue of ten thousand would
    // hold a path a row.
    static int Count(const std::string& dataFolder);
    // The picture of level `index` (from 0) in `dataFolder`.
    static std::string PathOf(const std::string& dataFolder, int index);

    // Gives the rows near the view their picture and takes it from rows far from it; `rows` are
    // the list's level buttons from the top, `sprite` what is held, by level index.
    void Follow(const std::vector<engine::GameObject*>& rows,
                std::vector<engine::SpritePtr>& sprite);

    // The levels whose picture is held.
    const std::vector<int>& Held() const { return held_; }

private:
    std::vector<int> held_;
    // Where the rows stood against the view when last followed; nothing to do while it holds.
    float lastOffset_ = 0, lastView_ = -1;
    size_t lastRows_ = 0;
    bool pending_ = false;
};
