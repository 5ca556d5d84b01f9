// The record on every answer row: the hidden word, its index in the level, whether it is solved,
// and the label that shows it. Also the three ways a row writes its word: masked, partly revealed
// and solved. The answer-row panel makes rows; the play controller and the hints write them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Text.h"

namespace engine {
class Text;
}

class AnswerTextPrefComponent : public engine::Component {
public:
    using String16 = engine::String16;

    std::string TypeName() const override { return "AnswerTextPrefComponent"; }

    // One "● " per letter, "  " per blank, "- " per hyphen.
    static String16 FreshForm(const String16& answer);
    // The word in upper case, letter-spaced.
    static String16 SolvedForm(const String16& answer);
    // `prefix` (the revealed tiles' texts), then a mask per remaining letter, keeping blanks and
    // hyphens, all letter-spaced.
    static String16 RevealedForm(const String16& answer, const String16& prefix);
    // The same with the prefix made of the word's first k slices.
    static String16 RevealedForm(const String16& answer, int k);

    engine::Text* answerText = nullptr;
    // The hidden word as the level spells it, case unchanged.
    String16 answer;
    // The word's index in the level, counted over the whole level.
    int fotoind = 0;
    // Solved, or given away by a word hint.
    bool answeryes = false;
};
