/*
 * Builds the object that holds the click and shuffle sources, and turns a sound's name into its
 * file path: "click" ends in /Sounds/click.ogg.
 */
#include "Scenes/SoundObjectBuilder.h"

#include "Scripts/Sound/SoundMain.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

std::string SoundPath(const std::string& name) {
    return engine::Application::DataPath() + "/Sounds/" + name + ".ogg";
}

engine::GameObject* BuildSoundObject(engine::Scene& scene) {
    engine::GameObject* holder = scene.CreateRoot("soundgameobj");
    holder->AddComponent<SoundMain>();
    auto* click = holder->AddComponent<engine::AudioSource>();
    click->clip = engine::AudioClip::Load(SoundPath("click"));
    // This source sits on a child, added after the click to match the order 0, 1.
    auto* shuffle = holder->AddChild("shuffle")->AddComponent<engine::AudioSource>();
    shuffle->clip = engine::AudioClip::Load(SoundPath("shuffle"));
    return holder;
}
