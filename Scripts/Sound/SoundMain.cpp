/*
 * Plays clicks through the sources under one named object, looked up anew each time. ClickSound
 * relies on the switch as last loaded, while SoundForButton reloads it first.
 */
#include "Scripts/Sound/SoundMain.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace {
// The sound object's sources, its own first, then its descendants depth first.
std::vector<engine::AudioSource*> Sources() {
    engine::GameObject* holder = engine::GameObject::FindByName("soundgameobj");
    // The empty list leaves both callers silent.
    if (!holder) return {};
    return holder->GetComponentsInChildren<engine::AudioSource>();
}
}  // namespace

void SoundMain::Start() {
    saves.LoadSave();
    soundStatus = saves.sound;
}

void SoundMain::ClickSound(int index) {
    if (!soundStatus) return;
    std::vector<engine::AudioSource*> sources = Sources();
    // With three sources, indexes 0 to 2 play and others do nothing.
    if (index >= 0 && size_t(index) < sources.size()) sources[size_t(index)]->Play();
}

void SoundMain::SoundForButton() {
    saves.LoadSave();
    soundStatus = saves.sound;
    if (!soundStatus) return;
    std::vector<engine::AudioSource*> sources = Sources();
    if (!sources.empty()) sources.front()->Play();
}
