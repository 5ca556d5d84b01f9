// The scripts' way of naming things on screen: `text=LABEL` (a button by any of its labels, as
// shown, but not by those of a button inside it), `name=OBJECT`, `path=A/B/C` (names from a scene
// root); `#N` at the end takes the N-th match from 1 in hierarchy order. Used by the runner's Tap,
// TextOf and Find.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneManager;

struct Selector {
    enum class Kind { Text, Name, Path };
    Kind kind = Kind::Name;
    std::string value;
    int index = 1;

    // Null when `s` is not one of the three forms (or #N is not a positive number).
    static std::optional<Selector> Parse(const std::string& s);
    std::string ToString() const;
    // The path selector of `o` ("path=Canvas/HintPanel/Dim"), to name an object in a message.
    static std::string PathOf(const GameObject& o);

    // Every object that matches, in hierarchy order (kept objects first), active ones only when
    // `activeOnly`; the #N is not applied.
    std::vector<GameObject*> Matches(SceneManager& scenes, bool activeOnly) const;
};

}  // namespace engine
