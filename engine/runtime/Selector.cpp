#include "engine/runtime/Selector.h"

#include <cctype>
#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sketch.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool SketchShows(const Sketch& sketch, const std::string& label) {
    std::vector<Sketch::Part> parts;
    sketch.Parts(parts);
    for (const Sketch::Part& p : parts) {
        if (p.kind == Sketch::Part::Kind::Glyph && p.text == label) return true;
    }
    return false;
}

}  // namespace

std::optional<Selector> Selector::Parse(const std::string& s) {
    Selector sel;
    size_t eq = s.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string kind = s.substr(0, eq);
    if (kind == "text")
        sel.kind = Kind::Text;
    else if (kind == "name")
        sel.kind = Kind::Name;
    else if (kind == "path")
        sel.kind = Kind::Path;
    else
        return std::nullopt;
    sel.value = s.substr(eq + 1);
    // "#N" at the very end picks the N-th match; a '#' followed by anything else is part of the
    // name.
    size_t hash = sel.value.rfind('#');
    if (hash != std::string::npos && hash + 1 < sel.value.size()) {
        std::string digits = sel.value.substr(hash + 1);
        bool allDigits = digits.size() <= 6;
        for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
        if (allDigits) {
            sel.index = std::stoi(digits);
            if (sel.index < 1) return std::nullopt;
            sel.value.erase(hash);
        }
    }
    if (sel.value.empty()) return std::nullopt;
    return sel;
}

std::string Selector::ToString() const {
    std::string k = kind == Kind::Text ? "text=" : kind == Kind::Name ? "name=" : "path=";
    return k + value + (index != 1 ? "#" + std::to_string(index) : "");
}

std::string Selector::PathOf(const GameObject& o) {
    std::string path = o.Name();
    for (const GameObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return "path=" + path;
}

std::vector<GameObject*> Selector::Matches(SceneManager& scenes, bool activeOnly) const {
    std::vector<GameObject*> out;
    auto usable = [&](GameObject& o) {
        return !o.IsDestroyed() && (!activeOnly || o.ActiveInHierarchy());
    };
    if (kind == Kind::Path) {
        // Every object at that path: siblings may share a name (tiles), so each step fans out.
        std::vector<std::string> parts;
        for (size_t start = 0;;) {
            size_t slash = value.find('/', start);
            parts.push_back(value.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        std::function<void(GameObject*, size_t)> walk = [&](GameObject* o, size_t depth) {
            if (o->Name() != parts[depth] || !usable(*o)) return;
            if (depth + 1 == parts.size()) {
                out.push_back(o);
                return;
            }
            for (GameObject* c : o->Children()) walk(c, depth + 1);
        };
        for (Scene* s : {scenes.KeptScene(), scenes.ActiveScene()}) {
            if (!s) continue;
            for (GameObject* r : s->Roots()) walk(r, 0);
        }
        return out;
    }
    scenes.VisitAll([&](GameObject& o) {
        if (!usable(o)) return;
        if (kind == Kind::Name) {
            if (o.Name() == value) out.push_back(&o);
            return;
        }
        // text=: a button by any label it shows (a level button's check mark comes before its
        // name), but not by the labels of a button inside it, which is a button of its own.
        auto* button = o.GetComponent<Button>();
        if (!button) return;
        for (Text* label : o.GetComponentsInChildren<Text>(!activeOnly)) {
            if (label->text != value) continue;
            if (label->Owner()->GetComponentInParent<Button>() != button) continue;
            out.push_back(&o);
            return;
        }
        // The marks a sketch draws are labels it shows too.
        for (Sketch* sketch : o.GetComponentsInChildren<Sketch>(!activeOnly)) {
            if (sketch->Owner()->GetComponentInParent<Button>() != button) continue;
            if (SketchShows(*sketch, value)) {
                out.push_back(&o);
                return;
            }
        }
    });
    return out;
}

}  // namespace engine
