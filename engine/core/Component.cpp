#include "engine/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A layout or a bar switched back on works itself out again.
    if (owner_) owner_->NoticeLayout(GameObject::kNoticeRect);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy() &&
           !owner_->IsDestroyed();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

int Component::StartRoutine(Routine routine) {
    if (!routines_) routines_ = std::make_unique<Routines>();
    int id = routines_->nextId++;
    // Run up to the first wait now; a routine that never waits is over at once.
    if (routine.Advance()) return id;
    routines_->running.push_back({id, std::move(routine)});
    GameObject::HierarchyGrew(this);  // the frame loop's list of components with routines
    return id;
}

void Component::StopRoutine(int id) {
    if (!routines_) return;
    for (auto& r : routines_->running) {
        if (r.id == id) r.stopped = true;
    }
    if (!advancing_) {
        std::erase_if(routines_->running, [](const RunningRoutine& r) { return r.stopped; });
    }
}

void Component::StopAllRoutines() {
    if (!routines_) return;
    for (auto& r : routines_->running) r.stopped = true;
    if (!advancing_) routines_->running.clear();
}

int Component::RunningRoutines() const {
    if (!routines_) return 0;
    return int(std::count_if(routines_->running.begin(), routines_->running.end(),
                             [](const RunningRoutine& r) { return !r.stopped; }));
}

void Component::AdvanceRoutines() {
    if (!HasRoutines()) return;
    std::vector<RunningRoutine>& routines = routines_->running;
    advancing_ = true;
    // Routines started while these run are appended; they have just run their first step and
    // are not advanced again in this frame (their wait began this frame).
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        if (routines[i].stopped) continue;
        if (!IsActiveAndEnabled()) break;
        // Move it out while it runs: the body may start more routines and grow the vector.
        Routine running = std::move(routines[i].routine);
        bool done = running.Advance();
        routines[i].routine = std::move(running);
        if (done) routines[i].stopped = true;
    }
    advancing_ = false;
    std::erase_if(routines, [](const RunningRoutine& r) { return r.stopped; });
}

namespace detail {

int NextTypeIndex() {
    // Two types may be met first on two threads at once.
    static std::atomic<int> next{0};
    return next++;
}

}  // namespace detail

}  // namespace engine
