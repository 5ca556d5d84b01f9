/*
 * Hides a letter tile by deactivating its object, if one is set.
 */
#include "Scripts/PrefabComponents.h"

#include "engine/core/GameObject.h"

void PrefabComponents::Close() {
    if (tileBut) tileBut->SetActive(false);
}
