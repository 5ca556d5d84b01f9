// Takes one level's photos and word files out of an open level package into arrays the shared
// state keeps (Translation::sprite_asset, Translation::text_asset). The level list calls it once
// the level's package is open, then unloads the package.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Assets.h"

class LoadFromFileExample {
public:
    // The level's photos 1 to 5 that the package holds, in that order. A photo that is there but
    // cannot be taken out logs "Sprite find a problem" and ends the list there. With `firstShown`
    // (an entry of the result) only that photo is decoded now and each of the others when it is
    // first shown (engine::PendingPictures), so that a level starts without a long frame and
    // keeps only its photos' compressed bytes.
    std::vector<engine::SpritePtr> LoadBundles(const engine::AssetBundle* myLoadedAssetBundle,
                                               int level_index, int firstShown = -1) const;
    // The level's word files 11 to 30 that the package holds, in that order; a failure logs
    // "Text find a problem" and ends the list there.
    std::vector<engine::TextAssetPtr> LoadBundles_TextAsset(
        const engine::AssetBundle* myLoadedAssetBundle, int level_index) const;

    // "Assets/Resources/level_{level}/image/{number}.jpg" and ".../text/{number}.txt".
    static std::string ImagePath(int level_index, int number);
    static std::string TextPath(int level_index, int number);
    // The package of a level: "level_{level_index / 5}".
    static std::string PackageName(int pack_index);

    static constexpr std::array<int, 5> imageNumbers = {1, 2, 3, 4, 5};
    static constexpr std::array<int, 20> textNumbers = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                        21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
};
