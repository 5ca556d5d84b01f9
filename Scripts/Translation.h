// The game's one store of process-wide state: current language, level, hint target and colour
// indices, the counters of the stage in play, the loaded level's photos and word files, the
// language names and line keys, the colour palettes, the coin tables and the interface texts.
// Every screen reads and writes these fields directly. They keep their values across scene loads.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

// A component only so that a scene may carry it; it has no instance state and nothing uses an
// instance.
class Translation : public engine::Component {
public:
    using String16 = engine::String16;
    using Color = engine::Color;
    template <size_t N>
    using Texts = std::array<std::string, N>;

    // Colour index 0 to 7 into fullImCol and borderImCol.
    static inline int colind = 0;
    // While a word is cut off by the board's 20-tile limit: how many of its slices are already
    // on the board, so its tile numbers go on without a gap.
    static inline int hintindex = 0;
    // The word the hints work on; -1 for none.
    static inline int imageindex = -1;
    // 0 to 6 (English, French, Russian, Spanish, Portuguese, German, Italian); -1 while the
    // language screen shows after the player asked to change the language.
    static inline int languageindex = 0;
    // The level in play, from 0 (shown as LevelIndex + 1).
    static inline int LevelIndex = 0;
    // Words of the current stage already solved.
    static inline int fotoIndex = 0;
    static inline int adInitializerCounter = 0;
    // Nothing reads this one; the sound switch is the save record's.
    static inline bool sound = false;
    static inline bool adInitializer = false;
    static inline engine::Text* coinsText = nullptr;
    static inline engine::GameObject* VIDEOButton = nullptr;
    // The level in play: its photos and word files, in the order of their numbers.
    static inline std::vector<engine::SpritePtr> sprite_asset;
    static inline std::vector<engine::TextAssetPtr> text_asset;

    static inline const Texts<7> language = {"English",   "Français", "Русский", "Español",
                                             "Português", "Deutsch",  "Italiano"};
    // Line keys of the level word files: short ones, and the long ones that older files use.
    static inline const std::array<String16, 7> langKey = {u"e:", u"f:", u"r:", u"s:",
                                                           u"p:", u"g:", u"i:"};
    static inline const std::array<String16, 7> langKey2 = {u"en:", u"fr:", u"ru:", u"sp:",
                                                            u"pr:", u"ge:", u"it:"};

    // Interface texts (m_level ... m_pbPricePrefix) stand here, one array of seven a text.

    // Background of a selected letter tile, by colind.
    static inline const std::array<Color, 8> fullImCol = {
        Color::FromBytes(255, 121, 231), Color::FromBytes(107, 117, 255),
        Color::FromBytes(255, 117, 107), Color::FromBytes(255, 103, 21),
        Color::FromBytes(11, 210, 22),   Color::FromBytes(182, 109, 243),
        Color::FromBytes(9, 199, 251),   Color::FromBytes(255, 244, 52)};
    // Outline of hint-marked tiles, by colind.
    static inline const std::array<Color, 8> borderImCol = {
        Color::FromBytes(209, 0, 177),  Color::FromBytes(16, 51, 255),
        Color::FromBytes(255, 28, 16),  Color::FromBytes(176, 32, 0),
        Color::FromBytes(0, 135, 13),   Color::FromBytes(138, 5, 191),
        Color::FromBytes(0, 150, 255),  Color::FromBytes(195, 180, 0)};
    static inline const std::array<Color, 5> levelCol = {
        Color::FromBytes(238, 209, 3), Color::FromBytes(255, 0, 35), Color::FromBytes(81, 8, 255),
        Color::FromBytes(53, 156, 221), Color::FromBytes(96, 197, 92)};

    // Coins paid for a found word, and the prices of the square and the word hint, by level.
    static inline const std::vector<int> m_points = {3};
    static inline const std::vector<int> smallcoi = {60};
    static inline const std::vector<int> bigcoi = {180};
    // Entry min(levelIndex, length - 1): the last entry serves every later level.
    static int ByLevel(const std::vector<int>& table, int levelIndex) {
        if (table.empty()) return 0;
        int i = std::clamp(levelIndex, 0, int(table.size()) - 1);
        return table[size_t(i)];
    }

    // The photo number of a stage from the index of its first word: 4 -> 1, 8 -> 2, 12 -> 3,
    // 16 -> 4, anything else -> 0.
    static int PlusIm(int num1);
    // The word letter-spaced: one blank between consecutive UTF-16 units.
    static String16 StringEmpty(const String16& word);
};
