/*
 * Start takes the setting from the player's file and Set writes a change back to it; Update does
 * the rest each frame. While the setting is on, it notes a tile's colours the first time it meets
 * the tile and paints letters, edge and rim in ink; once it is off, it gives those colours back
 * and forgets them.
 */
#include "Scripts/HighContrastTiles.h"

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/PlayerSettings.h"
#include "Scripts/PrefabComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

bool HighContrastTiles::on = false;

namespace {

const engine::Color kInk = engine::Color(0, 0, 0, 1);

}  // namespace

void HighContrastTiles::Start() {
    on = PlayerSettings::Load().highContrast;
}

void HighContrastTiles::Set(bool value) {
    on = value;
    PlayerSettings s = PlayerSettings::Load();
    s.highContrast = value;
    s.Save();
}

void HighContrastTiles::Update() {
    if (!board) return;
    if (!on) {
        for (auto& [rec, look] : own_) {
            // Only tiles still on the board: a cleared board's tiles are gone.
            for (engine::GameObject* tile : board->ListGame) {
                if (tile->GetComponent<PrefabComponents>() != rec) continue;
                if (rec->textBut) rec->textBut->color = look.text;
                if (rec->border) rec->border->color = look.border;
                if (rec->back_sprite) rec->back_sprite->color = look.rim;
            }
        }
        own_.clear();
        return;
    }
    for (engine::GameObject* tile : board->ListGame) {
        auto* rec = tile ? tile->GetComponent<PrefabComponents>() : nullptr;
        if (!rec || !rec->textBut || !rec->border || !rec->back_sprite) continue;
        // try_emplace keeps the first entry, so the ink painted in an earlier frame is not taken
        // for the tile's own colours.
        own_.try_emplace(rec,
                         Look{rec->textBut->color, rec->border->color, rec->back_sprite->color});
        rec->textBut->color = kInk;
        rec->border->color = kInk;
        rec->back_sprite->color = kInk;
    }
}
