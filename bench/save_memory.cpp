// The save file's heap use, with every allocation counted: allocations per in-memory round trip
// (read and write) of the record, and the reader's peak memory on hostile input against its
// limit of 4 times the input plus 64 KiB. Kept apart from bench_save_roundtrip, whose timings
// the counting would slow.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "engine/core/Log.h"
#include "engine/nrbf/NrbfReader.h"

// Live and peak heap bytes and the number of allocations.
static std::atomic<size_t> gLive{0}, gPeak{0}, gAllocations{0};
// Stores the requested size in a 16-byte header before the block, so Uncounted can later subtract
// exactly what was added here. It uses malloc because operator new would come straight back to
// this function. The header stays out of the figures: a request for 100 bytes takes 116 from
// malloc and adds 100 to gLive.
static void* Counted(size_t n) {
    void* p = std::malloc(n + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    ++gAllocations;
    // The atomic += returns the new total, so live is the sum this call produced even if another
    // thread allocates at the same moment.
    size_t live = gLive += n;
    size_t peak = gPeak.load();
    // A failed exchange reloads peak, so the loop ends once this figure is stored or another
    // thread has stored one at least as large.
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + 16;
}
static void Uncounted(void* p) noexcept {
    // Without this return a null pointer would have its header read from 16 bytes before address
    // zero.
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    gLive -= *reinterpret_cast<size_t*>(base);
    std::free(base);
}
void* operator new(size_t n) {
    return Counted(n);
}
void* operator new[](size_t n) {
    return Counted(n);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
// The size passed in is ignored: the header already holds it, so sized and unsized forms subtract
// the same number.
void operator delete(void* p, size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, size_t) noexcept {
    Uncounted(p);
}

namespace {

// Sets the same values as AfterFullLevel in the round-trip bench, so the allocation counts and the
// timings describe the same record.
SaveValue AfterFullLevel() {
    SaveValue s;
    s.lanindex = 2;
    s.coins = 210 + 60;
    for (int w = 0; w < 20; ++w) {
        s.indexSolvedWords[2].Add(w);
        s.dopsmall[2].Set(w, -1);
    }
    for (int w : {3, 7, 11}) s.smallhint[2].Add(w);
    for (int w : {7, 15}) s.bighint[2].Add(w);
    s.etap[2] = 16;
    return s;
}

void Allocations() {
    std::printf("\nAllocations per in-memory round trip (read + write):\n");
    std::printf("%-30s %10s %12s\n", "record", "bytes", "allocations");
    const std::pair<const char*, SaveValue> records[] = {{"new", SaveValue()},
                                                         {"after full level", AfterFullLevel()}};
    for (const auto& [name, record] : records) {
        auto bytes = SavesValuesData(record).Serialize();
        std::string error;
        SavesValuesData::Deserialize(bytes, error)->Serialize();  // first use builds what is kept
        const int n = 1000;
        size_t before = gAllocations.load();
        for (int i = 0; i < n; ++i) {
            auto again = SavesValuesData::Deserialize(bytes, error)->Serialize();
            if (again != bytes) std::printf("%s: the round trip changed the bytes\n", name);
        }
        // The difference covers all 1000 passes, so 52000 allocations print as 52.0 per round
        // trip.
        std::printf("%-30s %10zu %12.1f\n", name, bytes.size(),
                    double(gAllocations.load() - before) / n);
    }
}

void PeakMemory() {
    using Bytes = std::vector<uint8_t>;
    // Appends the lowest byte first: 60000, which is 0xEA60, becomes 60 EA 00 00. The cast to
    // unsigned makes -1 come out as four FF bytes.
    auto le = [](Bytes& b, int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    auto stream = [&](auto body) {
        Bytes b{0};
        le(b, 1);
        le(b, -1);
        le(b, 1);
        le(b, 0);
        body(b);
        b.push_back(11);
        return b;
    };
    std::vector<std::pair<const char*, Bytes>> inputs;
    inputs.push_back({"save after full level", SavesValuesData(AfterFullLevel()).Serialize()});
    // The whole input is 32 bytes, so its limit is 65664 bytes. A reader that reserved room by the
    // claimed count would pass that at once.
    inputs.push_back({"array claiming 2^31-1 nulls", stream([&](Bytes& b) {
                          b.push_back(16);
                          le(b, 1);
                          le(b, 0x7fffffff);
                          b.push_back(14);
                          le(b, 0x7fffffff);
                      })});
    inputs.push_back({"60000 nulls, runs of 255", stream([&](Bytes& b) {
                          b.push_back(16);
                          le(b, 1);
                          le(b, 60000);
                          // 235 full runs cover 59925 elements and the last pair covers the other
                          // 75.
                          for (int i = 0; i < 60000 / 255; ++i) b.insert(b.end(), {13, 255});
                          b.insert(b.end(), {13, 60000 % 255});
                      })});
    inputs.push_back({"100000 references", stream([&](Bytes& b) {
                          b.push_back(16);
                          le(b, 1);
                          le(b, 100000);
                          // Each reference names id 2, which is defined only after the array, so
                          // none can be resolved at the point where it is read.
                          for (int i = 0; i < 100000; ++i) {
                              b.push_back(9);
                              le(b, 2);
                          }
                          b.push_back(6);
                          le(b, 2);
                          b.insert(b.end(), {1, 'x'});
                      })});
    inputs.push_back({"20000 small objects", stream([&](Bytes& b) {
                          b.push_back(16);
                          le(b, 1);
                          le(b, 20000);
                          for (int i = 0; i < 20000; ++i) {
                              b.push_back(6);
                              // Ids start at 2 because the array itself has id 1.
                              le(b, i + 2);
                              b.insert(b.end(), {1, 'x'});
                          }
                      })});
    std::printf("\nReader peak heap (limit: 4 x input + 64 KiB, the input itself included):\n");
    std::printf("%-30s %10s %12s %12s %s\n", "input", "bytes", "peak", "limit", "result");
    for (const auto& [name, in] : inputs) {
        size_t base = gLive.load();
        // The peak never falls by itself, so it is set back to the current level; otherwise an
        // earlier, larger input would hide this one's figure.
        gPeak = base;
        bool ok;
        {
            auto read = engine::NrbfReader::Read(in);
            ok = bool(read);
        }
        // The input was allocated before base was taken, so the subtraction removes it and its
        // size is added back to match what the limit counts.
        size_t peak = gPeak.load() - base + in.size();
        size_t limit = 4 * in.size() + 64 * 1024;
        std::printf("%-30s %10zu %12zu %12zu %s%s\n", name, in.size(), peak, limit,
                    ok ? "read" : "refused", peak <= limit ? "" : "  OVER THE LIMIT");
    }
}

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    Allocations();
    PeakMemory();
    return 0;
}
