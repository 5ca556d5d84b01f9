// The rectangle of a UI object: anchors in its parent's rectangle, a pivot and a size, in canvas
// pixels. Every UI element (Image, Text, Button, layout groups) keeps one on its object; scene
// builders set it up through RectTransform::Of(object).
//
// Units. The object's own position (GameObject::LocalPosition/Position) stays the truth, in world
// units: one world unit is 128 canvas pixels, and the canvas root sits at world (0,0,0) with its
// centre in the middle of the screen. Position() is where the pivot is drawn, so game code that
// moves objects by world position moves what is drawn. Inside a rectangle, x grows to the right
// and y grows UP (as world y does); only screen coordinates (ScreenRect, taps, screenshots) have
// y growing DOWN from the top-left corner of the 720x1280 canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Watched.h"

namespace engine {

class LayoutGroup;
class LayoutPass;
class VerticalLayoutGroup;

// A rectangle in canvas pixels on screen: top-left corner, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vector2 Center() const { return {x + w / 2, y + h / 2}; }
    ScreenRect Intersect(const ScreenRect& o) const;
    bool operator==(const ScreenRect&) const = default;
};

class RectTransform : public Component {
public:
    static constexpr float kPixelsPerUnit = 128.0f;
    static constexpr float kCanvasWidth = 720.0f;
    static constexpr float kCanvasHeight = 1280.0f;

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    std::string TypeName() const override { return "RectTransform"; }
    void Awake() override;

    // The fields below tell the layout when they change (see Watched): write them whole.
    // Anchors: fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right). Equal anchors
    // pin a point; different anchors stretch the size with the parent.
    Watched<Vector2, RectTransform> anchorMin{*this, {0.5f, 0.5f}};
    Watched<Vector2, RectTransform> anchorMax{*this, {0.5f, 0.5f}};
    // The pivot as a fraction of the own rectangle (0.5,0.5 the centre; 0,1 top-left).
    Watched<Vector2, RectTransform> pivot{*this, {0.5f, 0.5f}};
    // Pixels added to the anchored span; the whole size when the anchors are equal.
    Watched<Vector2, RectTransform> sizeDelta{*this, {100, 100}};
    // Layout groups pass over it (a tile sliding on its own above the grid).
    Watched<bool, RectTransform, 1> ignoreLayout{*this, false};

    // Whether its size follows its parent's (the anchors differ on an axis).
    bool Stretches() const;

    // The rectangle's size in pixels, before scale.
    Vector2 Size() const;
    // Its size inside a parent of `parentSize` (a layout that knows it spares the walk up).
    Vector2 SizeIn(Vector2 parentSize) const {
        return {parentSize.x * (anchorMax.Get().x - anchorMin.Get().x) + sizeDelta.Get().x,
                parentSize.y * (anchorMax.Get().y - anchorMin.Get().y) + sizeDelta.Get().y};
    }
    void SetSize(Vector2 size);  // sizeDelta so that Size() becomes `size`
    // Convenience setters that keep the object's position in step.
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    // Stretches over the whole parent with the given insets (left, bottom, right, top) in pixels.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Offset in pixels of the pivot from the anchor reference point in the parent's rectangle; it
    // reads and writes the object's local position.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 px);

    // Where it is drawn: the world position of the pivot and the lossy scale, in canvas pixels.
    // Kept, with Size(), until something it depends on changes (GameObject::TransformVersion).
    ScreenRect Screen() const;
    // The parent's size in pixels: its RectTransform's, else the canvas size.
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    // World position to canvas screen pixels (y down) and back.
    static Vector2 WorldToScreen(Vector3 world);
    static Vector3 ScreenToWorld(Vector2 screen, float z = 0);

    // A watched field changed (tag 1: ignoreLayout).
    void FieldChanged(int tag);

private:
    friend class LayoutGroup;
    friend class LayoutPass;
    friend class VerticalLayoutGroup;

    // Its place among the children its parent's layout placed last; -1 when none.
    int layoutSlot_ = -1;

    mutable uint64_t sizeAt_ = 0, screenAt_ = 0;  // TransformVersion of the two below
    mutable Vector2 size_;
    mutable ScreenRect screen_;
};

}  // namespace engine
