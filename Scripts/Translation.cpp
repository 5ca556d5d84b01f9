/*
 * Two stateless text and number helpers for the shared game state.
 */
#include "Scripts/Translation.h"

int Translation::PlusIm(int num1) {
    switch (num1) {
        case 4:
            return 1;
        case 8:
            return 2;
        case 12:
            return 3;
        case 16:
            return 4;
        default:
            return 0;
    }
}

Translation::String16 Translation::StringEmpty(const String16& word) {
    String16 out;
    out.reserve(word.size() * 2);
    for (size_t i = 0; i < word.size(); ++i) {
        out.push_back(word[i]);
        // No blank follows the last unit, so n units become 2n - 1: "cat" gives "c a t", and an
        // empty word stays empty.
        if (i + 1 < word.size()) out.push_back(u' ');
    }
    return out;
}
