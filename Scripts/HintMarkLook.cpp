/*
 * Polls the tile's order-number label each frame and brings the badge and the outline into line
 * with it.
 */
#include "Scripts/HintMarkLook.h"

#include "Scripts/PrefabComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

bool HintMarkLook::Marked(const PrefabComponents& tile) {
    return tile.poriadokText && !tile.poriadokText->text.empty();
}

void HintMarkLook::Update() {
    if (!tile) return;
    const bool marked = Marked(*tile);
    // A badge whose own state disagrees is put right even when the mark has not changed.
    if (marked == shown_ && (!badge || badge->ActiveSelf() == marked)) return;
    shown_ = marked;
    if (badge) badge->SetActive(marked);
    if (tile->bord) tile->bord->effectDistance = marked ? markedOutline : plainOutline;
}
