/*
 * Turns anchors, pivot and sizeDelta into a pixel size, a local position and a screen rectangle.
 * Sizes are worked out by asking up the parent chain, ending at the canvas size where a parent has
 * no RectTransform. Size() and Screen() keep their results for as long as
 * GameObject::TransformVersion stays the same. The setters that change anchors or pivot set the
 * position last, because the point it is measured from depends on those fields.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    // Rectangles that don't meet give zero width or height, never negative: spans 0..10 and 20..30
    // give l = 20, r = 10, so w = 0.
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
}

void RectTransform::Awake() {
    // A new rectangle puts its object into its parent's layout.
    Owner()->NoticeLayout(GameObject::kNoticeRect | GameObject::kNoticeMembership);
}

void RectTransform::FieldChanged(int tag) {
    GameObject::TransformChanged();
    // Without an owner there is no object to give notice for.
    if (!Owner()) return;
    Owner()->NoticeLayout(tag == 1 ? GameObject::kNoticeMembership : GameObject::kNoticeRect);
    // LayoutPass::Resized goes down only into children with this flag, so it must follow every
    // anchor change.
    Owner()->SetFollowsParentSize(Stretches());
}

bool RectTransform::Stretches() const {
    const Vector2 &lo = anchorMin.Get(), &hi = anchorMax.Get();
    return lo.x != hi.x || lo.y != hi.y;
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

static RectTransform* ParentRect(const GameObject* o) {
    GameObject* p = o->Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect(Owner())) return p->Size();
    return {kCanvasWidth, kCanvasHeight};
}

Vector2 RectTransform::ParentPivot() const {
    if (auto* p = ParentRect(Owner())) return p->pivot;
    return {0.5f, 0.5f};
}

Vector2 RectTransform::Size() const {
    if (sizeAt_ != GameObject::TransformVersion()) {
        size_ = SizeIn(ParentSize());
        sizeAt_ = GameObject::TransformVersion();
    }
    return size_;
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 ps = ParentSize();
    // SizeIn solved for sizeDelta: 600 wide in a 720 parent with anchors 0 and 1 gives -120.
    sizeDelta = {size.x - ps.x * (anchorMax.Get().x - anchorMin.Get().x),
                 size.y - ps.y * (anchorMax.Get().y - anchorMin.Get().y)};
}

// The anchor reference point in the parent's rectangle, in pixels from the parent's pivot.
static Vector2 AnchorReference(const RectTransform& rt) {
    Vector2 ps = rt.ParentSize(), pp = rt.ParentPivot();
    // With equal anchors the pivot drops out of the Lerp; with stretched ones it picks the point
    // between them.
    float ax = Lerp(rt.anchorMin.Get().x, rt.anchorMax.Get().x, rt.pivot.Get().x);
    float ay = Lerp(rt.anchorMin.Get().y, rt.anchorMax.Get().y, rt.pivot.Get().y);
    return {ps.x * (ax - pp.x), ps.y * (ay - pp.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 lp = Owner()->LocalPosition();
    Vector2 ref = AnchorReference(*this);
    return {lp.x * kPixelsPerUnit - ref.x, lp.y * kPixelsPerUnit - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 px) {
    Vector2 ref = AnchorReference(*this);
    Vector3 lp = Owner()->LocalPosition();
    Owner()->SetLocalPosition(
        {(ref.x + px.x) / kPixelsPerUnit, (ref.y + px.y) / kPixelsPerUnit, lp.z});
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both are read before the anchors change, since both depend on them. The size is restored
    // only for equal anchors; stretched ones keep sizeDelta and take a new size.
    Vector2 ap = AnchoredPosition();
    Vector2 size = Size();
    anchorMin = min;
    anchorMax = max;
    if (min == max) SetSize(size);
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vector2 p) {
    Vector2 ap = AnchoredPosition();
    pivot = p;
    SetAnchoredPosition(ap);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Insets 20 left and 60 right with pivot 0.5 give 10 - 30 = -20, the middle of the inset span.
    SetAnchoredPosition({left * (1 - pivot.Get().x) - right * pivot.Get().x,
                         bottom * (1 - pivot.Get().y) - top * pivot.Get().y});
}

Vector2 RectTransform::WorldToScreen(Vector3 world) {
    return {kCanvasWidth / 2 + world.x * kPixelsPerUnit,
            kCanvasHeight / 2 - world.y * kPixelsPerUnit};
}

Vector3 RectTransform::ScreenToWorld(Vector2 screen, float z) {
    return {(screen.x - kCanvasWidth / 2) / kPixelsPerUnit,
            (kCanvasHeight / 2 - screen.y) / kPixelsPerUnit, z};
}

ScreenRect RectTransform::Screen() const {
    if (screenAt_ == GameObject::TransformVersion()) return screen_;
    Vector2 p = WorldToScreen(Owner()->Position());
    Vector3 s = Owner()->LossyScale();
    Vector2 size = Size();
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    // The pivot counts up from the bottom but screen y runs down, hence 1 - pivot.y: a pivot of
    // (0, 1) puts the corner exactly at p.
    screen_ = {p.x - pivot.Get().x * w, p.y - (1 - pivot.Get().y) * h, w, h};
    screenAt_ = GameObject::TransformVersion();
    return screen_;
}

}  // namespace engine
