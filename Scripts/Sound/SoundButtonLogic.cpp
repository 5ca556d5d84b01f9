/*
 * Start takes the switch from the save; each tap flips that copy, shows it and saves it.
 */
#include "Scripts/Sound/SoundButtonLogic.h"

#include "engine/ui/Image.h"

void SoundButtonLogic::Start() {
    saves.LoadSave();
    active = saves.sound;
    ShowPicture();
}

void SoundButtonLogic::ButtonSounsActive() {
    // Loaded first so that saving keeps the other fields current.
    saves.LoadSave();
    active = !active;
    ShowPicture();
    saves.sound = active;
    saves.ValueSave();
}

void SoundButtonLogic::ShowPicture() {
    if (soundbutton) soundbutton->sprite = soundImage[active ? 0 : 1];
}
