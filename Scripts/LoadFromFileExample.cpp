/*
 * Builds the paths of a level's files and collects those an open package contains. Both loaders
 * walk a fixed list of numbers in order, skip absent files and stop at the first one that fails,
 * returning what they have so far. They need the package still loaded, so it is unloaded only
 * after both calls.
 */
#include "Scripts/LoadFromFileExample.h"

#include "engine/core/Log.h"

std::string LoadFromFileExample::ImagePath(int level_index, int number) {
    return "Assets/Resources/level_" + std::to_string(level_index) + "/image/" +
           std::to_string(number) + ".jpg";
}

std::string LoadFromFileExample::TextPath(int level_index, int number) {
    return "Assets/Resources/level_" + std::to_string(level_index) + "/text/" +
           std::to_string(number) + ".txt";
}

// Takes the package number, not the level: LevelDirectStart passes index / 5, so level 12 gives 2
// and the name level_2.
std::string LoadFromFileExample::PackageName(int pack_index) {
    return "level_" + std::to_string(pack_index);
}

std::vector<engine::SpritePtr> LoadFromFileExample::LoadBundles(
    const engine::AssetBundle* myLoadedAssetBundle, int level_index, int firstShown) const {
    std::vector<engine::SpritePtr> sprites;
    // A missing package (the desktop data folder without it) is a failure like an unreadable
    // photo: the message, and whatever was taken out so far.
    if (myLoadedAssetBundle == nullptr || !myLoadedAssetBundle->IsLoaded()) {
        engine::Log::Error("Sprite find a problem");
        return sprites;
    }
    for (int n : imageNumbers) {
        std::string path = ImagePath(level_index, n);
        if (!myLoadedAssetBundle->Contains(path)) continue;
        // firstShown is compared with the photos collected so far, not with file numbers: if photo
        // 1 is absent, a firstShown of 0 decodes photo 2 now. A negative value decodes each photo
        // now.
        const bool now = firstShown < 0 || int(sprites.size()) == firstShown;
        engine::SpritePtr sprite =
            now ? myLoadedAssetBundle->LoadImage(path) : myLoadedAssetBundle->LoadImageLater(path);
        if (!sprite) {
            engine::Log::Error("Sprite find a problem");
            return sprites;
        }
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::vector<engine::TextAssetPtr> LoadFromFileExample::LoadBundles_TextAsset(
    const engine::AssetBundle* myLoadedAssetBundle, int level_index) const {
    std::vector<engine::TextAssetPtr> texts;
    if (myLoadedAssetBundle == nullptr || !myLoadedAssetBundle->IsLoaded()) {
        engine::Log::Error("Text find a problem");
        return texts;
    }
    for (int n : textNumbers) {
        std::string path = TextPath(level_index, n);
        // Absent numbers leave no gap in the result: with only 11 and 13 in the package, 13
        // becomes entry 1.
        if (!myLoadedAssetBundle->Contains(path)) continue;
        engine::TextAssetPtr text = myLoadedAssetBundle->LoadTextAsset(path);
        if (!text) {
            engine::Log::Error("Text find a problem");
            return texts;
        }
        texts.push_back(std::move(text));
    }
    return texts;
}
