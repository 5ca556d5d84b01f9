/*
 * Loads the save before each play, so the latest switch decides.
 */
#include "Scripts/Sound/PanelSound.h"

#include "engine/audio/AudioSource.h"

void PanelSound::Sound() {
    saves.LoadSave();
    if (saves.sound && audioPanel) audioPanel->Play();
}
