#include "engine/core/PendingPictures.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

struct Entry {
    std::weak_ptr<Sprite> sprite;
    const Sprite* at;
    PendingPictures::Decode decode;
};

std::deque<Entry>& Queue() {
    static std::deque<Entry> queue;
    return queue;
}

// Takes the entry out before decoding: a decoder may look at the queue.
void Run(std::deque<Entry>::iterator it) {
    Entry e = std::move(*it);
    Queue().erase(it);
    if (auto s = e.sprite.lock()) e.decode(*s);
}

}  // namespace

void PendingPictures::Add(const std::shared_ptr<Sprite>& sprite, Decode decode) {
    if (!sprite || !decode) return;
    Queue().push_back({sprite, sprite.get(), std::move(decode)});
}

bool PendingPictures::DecodeNext() {
    auto& q = Queue();
    while (!q.empty()) {
        bool held = !q.front().sprite.expired();
        Run(q.begin());
        if (held) return true;
    }
    return false;
}

bool PendingPictures::Finish(const Sprite* sprite) {
    auto& q = Queue();
    auto it = std::find_if(q.begin(), q.end(), [&](const Entry& e) {
        return e.at == sprite && !e.sprite.expired();
    });
    if (it == q.end()) return false;
    Run(it);
    return true;
}

bool PendingPictures::Waiting(const Sprite* sprite) {
    const auto& q = Queue();
    return std::any_of(q.begin(), q.end(), [&](const Entry& e) {
        return e.at == sprite && !e.sprite.expired();
    });
}

size_t PendingPictures::Count() {
    return Queue().size();
}

void PendingPictures::Clear() {
    Queue().clear();
}

}  // namespace engine
