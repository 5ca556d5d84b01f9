#include "engine/core/PendingPictures.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Entry {
    std::weak_ptr<Sprite> sprite;
    PendingPictures::Decode decode;
    bool waiting = false;
};

struct Pictures {
    std::unordered_map<const Sprite*, Entry> known;
    // The waiting ones in their turn; a sprite freed (or finished out of turn) is passed over.
    std::deque<const Sprite*> queue;
    // Sprites freed since leave their entry behind; swept once they may be many.
    size_t sweepAt = 64;
};

Pictures& All() {
    static Pictures pictures;
    return pictures;
}

// The live entry of `sprite`: an entry whose sprite is gone belongs to no sprite at that address.
Entry* Find(const Sprite* sprite) {
    auto& known = All().known;
    auto it = known.find(sprite);
    if (it == known.end()) return nullptr;
    if (it->second.sprite.expired()) {
        known.erase(it);
        return nullptr;
    }
    return &it->second;
}

void Sweep() {
    Pictures& p = All();
    if (p.known.size() < p.sweepAt) return;
    std::erase_if(p.known, [](const auto& kv) { return kv.second.sprite.expired(); });
    p.sweepAt = std::max<size_t>(64, p.known.size() * 2);
}

// A decoder may look at the pictures (and add some), so nothing is held across it.
void Run(const Sprite* at) {
    Entry* e = Find(at);
    if (!e) return;
    e->waiting = false;
    std::shared_ptr<Sprite> sprite = e->sprite.lock();
    PendingPictures::Decode decode = e->decode;
    decode(*sprite);
    // Bytes that do not decode will not decode the next time either.
    if (sprite->width <= 0 || sprite->height <= 0) All().known.erase(at);
}

void Put(const std::shared_ptr<Sprite>& sprite, PendingPictures::Decode decode, bool waiting) {
    if (!sprite || !decode) return;
    Sweep();
    All().known[sprite.get()] = Entry{sprite, std::move(decode), waiting};
    if (waiting) All().queue.push_back(sprite.get());
}

}  // namespace

void PendingPictures::Add(const std::shared_ptr<Sprite>& sprite, Decode decode) {
    Put(sprite, std::move(decode), true);
}

void PendingPictures::Keep(const std::shared_ptr<Sprite>& sprite, Decode decode) {
    Put(sprite, std::move(decode), false);
}

bool PendingPictures::DecodeNext() {
    auto& q = All().queue;
    while (!q.empty()) {
        const Sprite* at = q.front();
        q.pop_front();
        Entry* e = Find(at);
        if (!e || !e->waiting) continue;
        Run(at);
        return true;
    }
    return false;
}

bool PendingPictures::Finish(const Sprite* sprite) {
    Entry* e = Find(sprite);
    if (!e || (!e->waiting && !sprite->rgba.empty())) return false;
    Run(sprite);
    return true;
}

bool PendingPictures::Release(const Sprite* sprite) {
    Entry* e = Find(sprite);
    if (!e || e->waiting || sprite->rgba.empty()) return false;
    std::shared_ptr<Sprite> s = e->sprite.lock();
    std::vector<uint8_t>().swap(s->rgba);
    return true;
}

bool PendingPictures::Waiting(const Sprite* sprite) {
    const Entry* e = Find(sprite);
    return e && e->waiting;
}

bool PendingPictures::Known(const Sprite* sprite) {
    return Find(sprite) != nullptr;
}

size_t PendingPictures::Count() {
    return All().queue.size();
}

void PendingPictures::Clear() {
    All().known.clear();
    All().queue.clear();
}

}  // namespace engine
