#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::vector<Animation*>& Live() {
    static std::vector<Animation*> live;
    return live;
}
}  // namespace

Animation::Animation() {
    Live().push_back(this);
}

Animation::~Animation() {
    std::erase(Live(), this);
}

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::AddClip(AnimationClip c) {
    std::string name = c.name;
    clips_.insert_or_assign(name, std::move(c));
}

bool Animation::HasClip(const std::string& name) const {
    return clips_.count(name) > 0;
}

AnimationClip* Animation::GetClip(const std::string& name) {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

bool Animation::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Error("Animation on \"" + (Owner() ? Owner()->Name() : std::string()) +
                   "\" has no clip \"" + name + "\"");
        return false;
    }
    playing_ = name;
    time_ = 0;
    firstStep_ = true;
    ++generation_;
    // The first pose shows at once, so a dialog that scales in never flashes at full size.
    it->second.Sample(Owner(), 0);
    return true;
}

void Animation::Stop() {
    playing_.clear();
    time_ = 0;
    ++generation_;
}

void Animation::Advance(float dt) {
    if (playing_.empty()) return;
    auto it = clips_.find(playing_);
    if (it == clips_.end()) return;
    const AnimationClip& c = it->second;
    const uint64_t gen = generation_;
    const float len = c.Length();
    const float prev = time_;
    float now = prev + std::max(0.0f, dt);
    const bool first = firstStep_;
    firstStep_ = false;

    // Events in (from, to], and at `from` too on the first step so that an event at 0 fires.
    auto fire = [&](float from, float to, bool inclusive) {
        for (const auto& e : c.Events()) {
            bool in = (inclusive ? e.time >= from : e.time > from) && e.time <= to;
            if (!in) continue;
            if (e.fn) e.fn();
            if (generation_ != gen) return false;  // the event played or stopped a clip
        }
        return true;
    };

    if (c.loop && len > 0 && now >= len) {
        c.Sample(Owner(), len);
        if (!fire(prev, len, first)) return;
        now = std::fmod(now, len);
        time_ = now;
        c.Sample(Owner(), now);
        fire(0, now, true);
        return;
    }
    const bool ended = !c.loop && now >= len;
    if (ended) now = len;
    time_ = now;
    c.Sample(Owner(), now);
    if (!fire(prev, now, first)) return;
    if (ended && generation_ == gen) playing_.clear();
}

void Animation::AdvanceAll() {
    float dt = Time::DeltaTime();
    // Events may create or destroy animations: walk a copy, and skip any that went away. The copy
    // reuses the last frame's room, so that a still frame allocates nothing.
    static std::vector<Animation*> spare;
    std::vector<Animation*> now;
    now.swap(spare);
    now.assign(Live().begin(), Live().end());
    for (Animation* a : now) {
        if (std::find(Live().begin(), Live().end(), a) == Live().end()) continue;
        if (!a->IsPlaying() || !a->Owner() || !a->IsActiveAndEnabled()) continue;
        a->Advance(dt * a->speed);
    }
    now.swap(spare);
}

}  // namespace engine
