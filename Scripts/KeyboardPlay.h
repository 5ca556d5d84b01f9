// Spelling with the keyboard on the play screen: typed letters pick the tiles that spell them, and
// Backspace takes back the last tapped tile. Each pick is a tap on the tile's own button, so it
// sounds and counts as one. It acts only while the tiles can be tapped (no dialog over them).
// The play scene builder puts it on the play controller beside the board.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Text.h"

class CreateButtonWithText;
class MainLogic;

class KeyboardPlay : public engine::Component {
public:
    std::string TypeName() const override { return "KeyboardPlay"; }
    void Update() override;

    CreateButtonWithText* board = nullptr;
    MainLogic* mainLogic = nullptr;

private:
    // Letters typed that no tile took yet: the start of a two-letter tile.
    engine::String16 pending_;
    void Type(char16_t letter);
    bool TapTileSpelling(const engine::String16& letters);
    // Whether the selected tiles and then `letters` spell a whole word of the stage.
    bool CompletesAWord(const engine::String16& letters) const;
    bool BoardReachable() const;
};
