/*
 * Turns the live object tree into one JSON text by recursion: a scene's root objects lead to their
 * components and children, and the finished tree is serialised in one go. The ordered JSON type
 * keeps keys in the order they are set here, so reordering assignments changes the output. Writing
 * to disk reuses the same text and adds a final newline.
 */
#include "engine/runtime/SceneDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sketch.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using JsonValue = nlohmann::ordered_json;

// The first cast that succeeds decides the extra fields; a component that matches none of them is
// listed with its type alone.
JsonValue ComponentJson(const Component& c) {
    JsonValue j;
    j["type"] = c.TypeName();
    if (auto* t = dynamic_cast<const Text*>(&c)) {
        j["text"] = t->text;
    } else if (auto* b = dynamic_cast<const Button*>(&c)) {
        j["interactable"] = b->interactable;
    } else if (auto* s = dynamic_cast<const Slider*>(&c)) {
        j["min"] = s->minValue.Get();
        j["max"] = s->maxValue.Get();
        j["value"] = s->Value();
    } else if (auto* sk = dynamic_cast<const Sketch*>(&c)) {
        // What it shows, as the objects it stands for would have: its marks and pictures.
        std::vector<Sketch::Part> parts;
        sk->Parts(parts);
        JsonValue labels = JsonValue::array(), pictures = JsonValue::array();
        for (const Sketch::Part& p : parts) {
            if (p.kind == Sketch::Part::Kind::Glyph) labels.push_back(std::string(p.text));
            if (p.picture && *p.picture) pictures.push_back((*p.picture)->name);
        }
        j["labels"] = std::move(labels);
        // "labels" is written even when empty, but "sprites" appears only when a part has a
        // picture.
        if (!pictures.empty()) j["sprites"] = std::move(pictures);
    } else if (auto* i = dynamic_cast<const Image*>(&c)) {
        j["color"] = {i->color.r, i->color.g, i->color.b, i->color.a};
        if (i->sprite) j["sprite"] = i->sprite->name;
    }
    return j;
}

JsonValue ObjectJson(const GameObject& o) {
    JsonValue j;
    j["name"] = o.Name();
    j["active"] = o.ActiveSelf();
    Vector3 p = o.Position();
    j["position"] = {p.x, p.y, p.z};
    JsonValue comps = JsonValue::array();
    for (const auto& c : o.Components()) comps.push_back(ComponentJson(*c));
    j["components"] = std::move(comps);
    JsonValue children = JsonValue::array();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        // Destroys are queued until the end of the frame, so an object already marked destroyed
        // can still be in the tree; it is left out with its whole subtree.
        if (!o.Child(i)->IsDestroyed()) children.push_back(ObjectJson(*o.Child(i)));
    }
    j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string SceneDump::Json(SceneManager& scenes, int indent) {
    JsonValue root;
    root["scene"] = SceneManager::ActiveSceneIndex();
    JsonValue roots = JsonValue::array();
    // Either scene may be null and is then skipped, which leaves "roots" an empty array if both
    // are.
    for (Scene* s : {scenes.KeptScene(), scenes.ActiveScene()}) {
        if (!s) continue;
        for (GameObject* r : s->Roots()) {
            if (!r->IsDestroyed()) roots.push_back(ObjectJson(*r));
        }
    }
    root["roots"] = std::move(roots);
    // Labels may hold bytes that are not UTF-8 (content is never trusted): replace them.
    return root.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The result is false when the file could not be replaced.
bool SceneDump::Write(SceneManager& scenes, const std::string& path) {
    return platform::Files::Replace(path, Json(scenes) + "\n").Ok();
}

}  // namespace engine
