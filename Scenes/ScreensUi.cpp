/*
 * Builds the shared interface pieces out of engine components. A button is put together from the
 * other makers: Box places it, Fill paints it and Label hangs the text under it as a child. Box,
 * Fill and Label return the new piece, so the caller can adjust it further.
 */
#include "Scenes/ScreensUi.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace screens {

using namespace engine;

GameObject* Box(GameObject* parent, const char* name, Vector2 size, Vector2 pos, Vector2 anchor) {
    GameObject* o = parent->AddChild(name);
    RectTransform* rt = RectTransform::Of(o);
    // With both anchors on one point the box does not stretch with its parent, so sizeDelta is its
    // full size.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

Image* Fill(GameObject* o, Color c, float radius, bool shadow) {
    Image* img = o->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    if (shadow) o->AddComponent<Shadow>();
    return img;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Color color,
            bool bold, TextAnchor align, float inset) {
    GameObject* o = parent->AddChild(name);
    RectTransform::Of(o)->Stretch(inset, inset, inset, inset);
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->alignment = align;
    t->bestFit = true;
    // Best fit stops at half the size, but not under 12: 34 may shrink to 17, 20 to 12.
    t->minSize = std::max(12, size / 2);
    // Keeps the words from catching a tap meant for the button under them.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vector2 size,
                   Vector2 pos, Color fill, Color ink, Vector2 anchor, int fontSize) {
    GameObject* o = Box(parent, name, size, pos, anchor);
    // Half the shorter side rounds the ends fully: 300 by 80 gets a radius of 40.
    Fill(o, fill, std::min(size.x, size.y) / 2, true);
    Button* b = o->AddComponent<Button>();
    // The fill keeps its colour; the ink gives way when it would not read on it.
    ink = engine::Contrast::ReadableInk(fill, ink, kInk, kCard, fontSize, true);
    Label(o, "Text", label, fontSize, ink, true, TextAnchor::MiddleCenter, 14);
    return b;
}

void PrepareCanvas(GameObject* canvas) {
    if (!canvas->GetComponent<Canvas>()) canvas->AddComponent<Canvas>();
    // An Image already on the canvas keeps its look, and a second call adds nothing.
    if (!canvas->GetComponent<Image>()) Fill(canvas, kBackground, 0)->raycastTarget = false;
}

}  // namespace screens
