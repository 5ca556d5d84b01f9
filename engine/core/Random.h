// The one seedable random generator of the process. Every random choice of the game draws from it,
// so a seeded run (tests, `--seed N`) repeats exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // A whole number from min to maxExclusive - 1; min itself when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float from min to max, both included.
    static float Range(float min, float max);
    static float Value();
};

}  // namespace engine
