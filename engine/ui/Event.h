// The event type that scene builders wire up: a button's click, an animation's end, the game's win
// event. Listeners are plain callbacks, called in the order they were added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An event with arguments (a slider's new value). Listeners may add or remove listeners, or
// destroy objects, while the event runs: Invoke works on a copy of the list.
template <class... Args>
class EventOf {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

// The argument-less event (a click, the win event). Game events derive from it.
class Event : public EventOf<> {};

}  // namespace engine
