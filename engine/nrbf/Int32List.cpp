/*
 * Changes the list so that its inner state follows the .NET list: each successful change ends in
 * Touch, and a refused one leaves everything as it was.
 */
#include "engine/nrbf/Int32List.h"

#include <algorithm>

namespace engine {

Int32List Int32List::FromState(std::vector<int32_t> backing, int32_t size, int32_t version) {
    Int32List list;
    list.items_ = std::move(backing);
    list.size_ = size;
    list.version_ = version;
    return list;
}

void Int32List::Add(int32_t value) {
    if (size_t(size_) == items_.size()) {
        // The runtime's growth rule; the stored capacity depends on it.
        size_t grown = items_.empty() ? 4 : items_.size() * 2;
        items_.resize(grown, 0);
    }
    items_[size_t(size_)] = value;
    ++size_;
    Touch();
}

bool Int32List::Set(int32_t index, int32_t value) {
    if (index < 0 || index >= size_) return false;
    // Writing the value already there still moves the counter.
    items_[size_t(index)] = value;
    Touch();
    return true;
}

bool Int32List::RemoveAt(int32_t index) {
    if (index < 0 || index >= size_) return false;
    --size_;
    // size_ is already lowered, so size_ + 1 is the old end. Removing index 0 from {5, 6, 7}
    // leaves {6, 7, 7} with count 2.
    std::copy(items_.begin() + index + 1, items_.begin() + size_ + 1, items_.begin() + index);
    Touch();
    return true;
}

bool Int32List::Remove(int32_t value) {
    int32_t i = IndexOf(value);
    if (i < 0) return false;
    return RemoveAt(i);
}

void Int32List::Clear() {
    size_ = 0;
    Touch();
}

int32_t Int32List::IndexOf(int32_t value) const {
    // The search stops at the count, so stale entries are not found.
    auto end = items_.begin() + size_;
    auto it = std::find(items_.begin(), end, value);
    return it == end ? -1 : int32_t(it - items_.begin());
}

}  // namespace engine
