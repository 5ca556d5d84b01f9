// The letter tile board of the play screen. It reads the current language's words of the level in
// play, cuts them into two-unit slices and places them as tiles, at most 20 at a time, word by
// word; taps select tiles and spell their slices into the spelled-word label. The play controller
// (MainLogic) sets it up and tops it up; the answer rows and the hints read its word list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MainLogic;

class CreateButtonWithText : public engine::Component {
public:
    using String16 = engine::String16;
    // A template: builds a fresh tile under the given parent and returns it.
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    // Written into textingame in place of a found word; digits only, so no spelled text equals it.
    static inline const String16 kSolvedMarker = u"67895656";
    static constexpr int kMaxTiles = 20;

    std::string TypeName() const override { return "CreateButtonWithText"; }
    void Start() override;

    // Reads the level's words and places the first tiles, on an empty board.
    void CreatorText();
    // Places further tiles up to the limit, going on where placing stopped (a cut-off word goes on
    // with its next slice number).
    void CreatorTextMainLogic();
    // Rebuilds the spelled text in `field` from the selected tiles and returns it.
    String16 Fieldtext();
    // Forgets the finished level: its tiles hidden and destroyed, the lists emptied, the
    // counters 0.
    void CreateTextClear();
    // What a tap on a tile does (installed on each tile's button).
    void OnTileTap(engine::GameObject* tile);

    // Appends the current language's words of every file of Translation::text_asset.
    void LoadTextFromREesources(const String16& langkey);
    // The two-unit slices of `words` from unit offset `getindex` (-1: from the start); the last
    // slice of an odd-length word has one unit.
    static std::vector<String16> SliceWords(const String16& words, int getindex);
    static bool IsNumberChetnoe(const String16& str);

    MainLogic* mainLogic = nullptr;
    // The tile container; its children are the tiles, in their order on screen.
    engine::GameObject* trText = nullptr;
    Prefab prText;
    engine::GameObject* pleaseWaitPanel = nullptr;
    // Every tile made for the level in play, in the order of making.
    std::vector<engine::GameObject*> ListGame;
    // Work list: the slices of the word being placed.
    std::vector<String16> ListString;
    // The selected tiles, in the order they were tapped.
    std::vector<engine::GameObject*> atom;
    // The words of the level in play, in file order; word index i is the i-th present file.
    std::vector<String16> textingame;
    // The spelled-word label.
    engine::Text* field = nullptr;
    std::vector<engine::SpritePtr> back_sprites;
    // Tiles on the board that belong to words not yet found; one board exists at a time.
    static inline int howmanytiles = 0;
    // Words all of whose slices have been placed: the first word not completely placed.
    int fullword = 0;

private:
    void CreatButtonWithText(const String16& str, int ind, int hintind);
    // A hidden tile of ListGame made ready to show a new slice (taken out of ListGame), or null.
    engine::GameObject* TakeHiddenTile();
    engine::Routine StopPleaseWait();
    int TilesOnBoard(int wordIndex) const;

    // The template's rim, as the first tile made from it had it: a tile made over gets it back.
    engine::Color rimColor_;
    engine::Vector2 rimDistance_;
};
