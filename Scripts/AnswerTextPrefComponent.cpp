/*
 * Turns a hidden word into the label text for each state of its row. FreshForm adds its own
 * spacing, while the solved and revealed forms get theirs from Translation::StringEmpty as the
 * last step.
 */
#include "Scripts/AnswerTextPrefComponent.h"

#include <vector>

#include "Scripts/CreateButtonWithText.h"
#include "Scripts/Translation.h"

using engine::String16;

namespace {
constexpr char16_t kMask = u'\u25CF';
}

String16 AnswerTextPrefComponent::FreshForm(const String16& answer) {
    String16 out;
    for (char16_t c : answer) {
        if (c == u' ')
            out += u"  ";
        else if (c == u'-')
            out += u"- ";
        else {
            out += kMask;
            out += u' ';
        }
    }
    return out;
}

String16 AnswerTextPrefComponent::SolvedForm(const String16& answer) {
    return Translation::StringEmpty(engine::ToUpper(answer));
}

String16 AnswerTextPrefComponent::RevealedForm(const String16& answer, const String16& prefix) {
    String16 out = prefix;
    // The prefix covers as many characters as it is long: "AB" over "ab-cd" gives "AB-" and two
    // masks before spacing. A prefix as long as the word leaves nothing to mask.
    for (size_t i = prefix.size(); i < answer.size(); ++i) {
        char16_t c = answer[i];
        out += c == u' ' || c == u'-' ? c : kMask;
    }
    return Translation::StringEmpty(out);
}

String16 AnswerTextPrefComponent::RevealedForm(const String16& answer, int k) {
    std::vector<String16> slices = CreateButtonWithText::SliceWords(engine::ToUpper(answer), -1);
    String16 prefix;
    // A k of 0 or less reveals nothing, and one above the slice count takes all slices.
    for (size_t i = 0; i < slices.size() && int(i) < k; ++i) prefix += slices[i];
    return RevealedForm(answer, prefix);
}
