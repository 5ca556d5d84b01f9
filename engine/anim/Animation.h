// The animation component: clips by name, one playing at a time. Play("ReglasPanel_close") starts a
// clip from its beginning (stopping the one playing); a name it does not hold logs an error and
// does nothing. Clips advance on the game clock in the engine's Animate step
// (Animation::AdvanceAll, which the GameRunner plugs into the frame loop), while the object is
// active.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
public:
    Animation();
    ~Animation() override;
    std::string TypeName() const override { return "Animation"; }
    void Start() override;  // plays `clip` when playAutomatically

    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    AnimationClip* GetClip(const std::string& name);

    // Returns false (after logging) when there is no such clip.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    // Stops where it is: the animated values stay as they are, no more events fire.
    void Stop();
    bool IsPlaying() const { return !playing_.empty(); }
    bool IsPlaying(const std::string& name) const { return playing_ == name; }
    // Seconds into the clip playing.
    float PlayTime() const { return time_; }

    // The default clip, played on start when playAutomatically.
    std::string clip;
    bool playAutomatically = false;
    float speed = 1;

    // Advances the clip playing by `dt` seconds: samples its curves, fires the events passed.
    void Advance(float dt);
    // Every live Animation on an active object, by Time::DeltaTime().
    static void AdvanceAll();

private:
    std::map<std::string, AnimationClip> clips_;
    std::string playing_;
    float time_ = 0;
    bool firstStep_ = false;
    uint64_t generation_ = 0;  // bumped by Play and Stop, so an event can tell it was overtaken
};

}  // namespace engine
