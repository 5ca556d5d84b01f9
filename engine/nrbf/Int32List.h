// The runtime's generic list of 32-bit integers, kept exactly as the .NET runtime keeps it,
// because its inner state (backing array, count, change counter) is stored in the save file and
// must come back byte for byte. The save record and everything that changes a saved list use it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Int32List {
public:
    // A new list: capacity 0 (the shared empty array), count 0, change counter 0.
    Int32List() = default;
    // A list in a given inner state, as read from a file. `backing` is the whole backing array
    // (its length is the capacity); `size` must be 0..backing.size() and is not checked here.
    static Int32List FromState(std::vector<int32_t> backing, int32_t size, int32_t version);

    int32_t Count() const { return size_; }
    // The backing array's length: 0, then 4, then doubling.
    int32_t Capacity() const { return int32_t(items_.size()); }
    // The change counter: moves on every Add, Set, RemoveAt, successful Remove and Clear.
    int32_t Version() const { return version_; }

    // Element i (0 <= i < Count()); reading does not move the counter.
    int32_t operator[](int32_t i) const { return items_[size_t(i)]; }
    // The elements, without the stale entries after them.
    std::span<const int32_t> Items() const { return {items_.data(), size_t(size_)}; }
    // The whole backing array, stale entries after Count() included.
    const std::vector<int32_t>& Backing() const { return items_; }

    void Add(int32_t value);
    // The indexer's setter. Out of range indices are ignored and return false (the runtime would
    // throw); the counter moves only on a real change of slot.
    bool Set(int32_t index, int32_t value);
    // Removes element `index`, moving the later ones down; the old last entry stays behind the
    // count, as the runtime leaves it. Returns false for an index out of range.
    bool RemoveAt(int32_t index);
    // Removes the first element equal to `value`; false (and no counter move) when there is none.
    bool Remove(int32_t value);
    // Count to 0; the backing array keeps its length and its old values.
    void Clear();

    bool Contains(int32_t value) const { return IndexOf(value) >= 0; }
    int32_t IndexOf(int32_t value) const;

    // Same inner state: backing array (stale entries too), count and counter.
    bool operator==(const Int32List&) const = default;

private:
    // The runtime's counter is unchecked: from the largest value it wraps to the smallest.
    void Touch() { version_ = int32_t(uint32_t(version_) + 1u); }

    std::vector<int32_t> items_;
    int32_t size_ = 0;
    int32_t version_ = 0;
};

}  // namespace engine
