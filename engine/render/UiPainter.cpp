#include "engine/render/UiPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/PendingPictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sketch.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Rounds instead of truncating and clamps out of range values: 0.5 becomes 128, 1.2 becomes 255.
Uint8 Byte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Colours and steady alphas are baked into the textures: modulating a copy costs several times a
// plain blended copy in software, so only fades modulate.
uint32_t PackRgba(Color c) {
    // Red sits in the top byte and alpha in the lowest, so white at half alpha is 0xffffff80.
    return uint32_t(Byte(c.r)) << 24 | uint32_t(Byte(c.g)) << 16 | uint32_t(Byte(c.b)) << 8 |
           Byte(c.a);
}
constexpr uint32_t kWhite = 0xffffffff;

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Anti-aliased coverage of pixel (x, y) by a w x h rectangle with corners of radius r.
float RoundedCoverage(int x, int y, int w, int h, float r) {
    // Measures from the pixel's centre to the nearest point of the rectangle inset by r. With r =
    // 10, pixel (3, 2) lies 6.5 and 7.5 from the corner's centre, a distance of 9.92, so its
    // coverage is 10 - 9.92 + 0.5 = 0.58. Pixels inside the inset return 1 at once.
    float px = x + 0.5f, py = y + 0.5f;
    float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    float dx = px - cx, dy = py - cy;
    if (dx == 0 && dy == 0) return 1;
    return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

// The modulation of a baked texture's copy faded by `fade`.
uint32_t Faded(float fade) {
    // White leaves the baked colours as they are, so only alpha is modulated.
    return 0xffffff00u | Byte(fade);
}
// An opaque picture is copied without blending when nothing fades it.
bool Blended(float fade, bool opaque) {
    // Compares the rounded byte, so a fade of 0.999 still counts as none.
    return !opaque || Byte(fade) != 255;
}

// A cached picture made from RGBA pixels.
SDL_Texture* MakeTexture(SDL_Renderer* r, const uint8_t* rgba, int w, int h, int pitch = 0) {
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, rgba, pitch ? pitch : w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// A filled, locked surface as a blended texture; the surface is freed either way.
SDL_Texture* UploadSurface(SDL_Renderer* r, SDL_Surface* surf) {
    SDL_UnlockSurface(surf);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// The sprite's pixels with its corners rounded off at `radius`.
std::vector<uint8_t> RoundedPixels(const Sprite& s, int radius) {
    std::vector<uint8_t> px(s.rgba.begin(), s.rgba.begin() + ptrdiff_t(s.width) * s.height * 4);
    if (radius <= 0) return px;
    for (int y = 0; y < s.height; ++y) {
        // Away from the corners only the pixels by the left and right edges can lose alpha.
        const bool band = y >= radius && y < s.height - radius;
        for (int x = 0; x < s.width; ++x) {
            if (band && x == radius && s.width - radius > x) x = s.width - radius;
            float a = RoundedCoverage(x, y, s.width, s.height, float(radius));
            uint8_t& alpha = px[(size_t(y) * s.width + x) * 4 + 3];
            alpha = uint8_t(std::lround(alpha * a));
        }
    }
    return px;
}

bool Opaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

SDL_FRect F(const ScreenRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The tint of a graphic's button, when the graphic is what the button shows.
Color ButtonTint(const Graphic& g) {
    // Walks from the graphic up through its parents. The first button found on a parent decides:
    // if it targets another graphic, the walk ends and there is no tint. A button on the graphic's
    // own object that targets something else does not end it.
    for (const GameObject* o = g.Owner(); o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>()) {
            if (b->targetGraphic == &g) return b->CurrentTint();
            if (o != g.Owner()) break;
        }
    }
    return Color::White();
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

UiPainter::~UiPainter() {
    for (auto& [k, e] : sprites_) Destroy(e);
    for (auto& [k, t] : shapes_) Drop(t.texture);
    for (auto& [k, t] : layered_) Drop(t.texture);
    for (auto& [k, t] : lines_) Drop(t.texture);
    if (layer_) SDL_DestroyTexture(layer_);
}

size_t UiPainter::CachedTextures() const {
    size_t n = shapes_.size() + layered_.size() + lines_.size();
    for (const auto& [k, e] : sprites_) {
        n += e.tex.texture ? 1 : 0;
        for (const auto& [size, st] : e.sizes) n += st.tex.texture ? 1 : 0;
    }
    return n;
}

// Frees the textures but leaves the entry itself in sprites_; callers erase it or are being
// destroyed.
void UiPainter::Destroy(SpriteEntry& e) {
    Drop(e.tex.texture);
    for (auto& [k, st] : e.sizes) {
        Drop(st.tex.texture);
    }
    e.sizes.clear();
}

void UiPainter::SetScale(float scale) {
    if (scale <= 0 || scale == scale_) return;
    scale_ = scale;
    for (auto& [k, e] : sprites_) {
        for (auto& [size, st] : e.sizes) Drop(st.tex.texture);
        e.sizes.clear();
    }
    DropMadeShapesAndLines();
    dropped_ = true;
}

// From canvas units to output pixels: at scale 1.5, x = 10 and w = 100 become 15 and 150.
ScreenRect UiPainter::Out(const ScreenRect& r) const {
    return {r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_};
}

bool UiPainter::MayMake(bool needed) {
    // With no picture on the target yet there is nothing to keep showing: all is made at once.
    // A texture the frame can do without waits for a frame with time to spare.
    if (makingBudget_ > 0 && (madeThisFrame_ > 0 || !needed) && painted_.Size() > 0 &&
        double(SDL_GetPerformanceCounter() - prepareStart_) >
            makingBudget_ * double(SDL_GetPerformanceFrequency()) * (needed ? 1 : 0.5)) {
        if (needed) short_ = true;
        return false;
    }
    ++madeThisFrame_;
    return true;
}

bool UiPainter::Prepare(const std::vector<DrawItem>& items) {
    ++frame_;
    recorded_.Clear();
    prepareStart_ = SDL_GetPerformanceCounter();
    madeThisFrame_ = 0;
    short_ = false;
    const ScreenRect canvas{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
    ScreenRect clip = canvas;
    for (const DrawItem& item : items) {
        if (item.alpha <= 0.001f) continue;
        if (!(item.clip == clip)) {
            clip = item.clip;
            if (clip == canvas) {
                recorded_.Clip(nullptr);
            } else {
                ScreenRect o = Out(clip);
                SDL_Rect c{int(std::floor(o.x)), int(std::floor(o.y)), int(std::ceil(o.w)),
                           int(std::ceil(o.h))};
                recorded_.Clip(&c);
            }
        }
        Color tint = ButtonTint(*item.graphic);
        if (auto* img = ComponentCast<Image>(item.graphic))
            PaintImage(item, *img, tint);
        else if (auto* txt = ComponentCast<Text>(item.graphic))
            PaintText(item, *txt, tint);
        else if (auto* sketch = ComponentCast<Sketch>(item.graphic))
            PaintSketch(item, *sketch, tint);
    }
    bool changed = dropped_ || !(recorded_ == painted_);
    if (frame_ % 120 == 0) Evict();
    return changed;
}

void UiPainter::Replay(bool whole) {
    if (direct_ || !ReplayLayered(whole)) {
        SDL_SetRenderDrawColor(renderer_, Uint8(backdrop_ >> 24), Uint8(backdrop_ >> 16),
                               Uint8(backdrop_ >> 8), 255);
        SDL_RenderClear(renderer_);
        recorded_.Replay(renderer_);
        layerHolds_ = false;
    }
    std::swap(painted_, recorded_);
    dropped_ = false;
}

bool UiPainter::ReplayLayered(bool whole) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (targetIsLayer_) {
        if (!target) return false;
        if (layer_) {
            SDL_DestroyTexture(layer_);
            layer_ = nullptr;
        }
        if (target != layerTarget_ || layerW_ != w || layerH_ != h) layerHolds_ = false;
        layerTarget_ = target;
        layerW_ = w;
        layerH_ = h;
    } else if (!layer_ || layerW_ != w || layerH_ != h) {
        if (layer_) SDL_DestroyTexture(layer_);
        layer_ = SDL_CreateTexture(renderer_, canvasFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer_) return false;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        layerTarget_ = nullptr;
        layerW_ = w;
        layerH_ = h;
        layerHolds_ = false;
    }
    // What changed since the picture the layer holds; all of it when that picture is not known
    // (a texture freed may have come back at its address with another picture).
    std::vector<SDL_Rect> changed;
    if (layerHolds_ && !dropped_)
        changed = recorded_.ChangedSince(layerList_, w, h);
    else
        changed = {SDL_Rect{0, 0, w, h}};
    if (!changed.empty()) {
        if (!targetIsLayer_ && SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
        for (const SDL_Rect& r : changed) recorded_.ReplayWithin(renderer_, r, backdrop_);
        if (!targetIsLayer_) SDL_SetRenderTarget(renderer_, target);
    }
    layerList_ = recorded_;
    layerHolds_ = true;
    lastChanged_ = changed;
    if (targetIsLayer_) return true;
    if (whole) {
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    } else {
        for (const SDL_Rect& r : changed) SDL_RenderCopy(renderer_, layer_, &r, &r);
    }
    return true;
}

bool UiPainter::ReplayWhole() {
    int w = 0, h = 0;
    if (dropped_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    painted_.ReplayWithin(renderer_, SDL_Rect{0, 0, w, h}, backdrop_);
    return true;
}

void UiPainter::SetCanvas(uint32_t pixelFormat, uint32_t backdrop) {
    if (pixelFormat != canvasFormat_ && layer_) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    canvasFormat_ = pixelFormat;
    if (backdrop != backdrop_) layerHolds_ = false;
    backdrop_ = backdrop;
}

void UiPainter::SetDirect(bool direct) {
    direct_ = direct;
}

void UiPainter::LayerLost() {
    layerHolds_ = false;
}

void UiPainter::TexturesLost() {
    for (auto& [k, e] : sprites_) Destroy(e);
    sprites_.clear();
    DropMadeShapesAndLines();
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerTarget_ = nullptr;
    layerHolds_ = false;
    dropped_ = true;
}

// Shapes, shadow layers and text lines are made for one scale and one renderer: made again on
// their next draw.
void UiPainter::DropMadeShapesAndLines() {
    for (auto& [k, t] : shapes_) Drop(t.texture);
    shapes_.clear();
    for (auto& [k, t] : layered_) Drop(t.texture);
    layered_.clear();
    for (auto& [k, t] : lines_) Drop(t.texture);
    lines_.clear();
}

void UiPainter::Drop(SDL_Texture* t) {
    if (!t) return;
    // A new texture may come at its address with another picture, and a list that still named it
    // would take the new one for the old: such a list is no longer a picture to compare with.
    if (painted_.Uses(t) || layerList_.Uses(t)) dropped_ = true;
    SDL_DestroyTexture(t);
}

void UiPainter::PaintImage(const DrawItem& item, const Image& image, Color tint) {
    ScreenRect r = item.rect;
    // Shapes are made at the image's own size and stretched to where it is drawn, so a tile that
    // pops or a dialog that scales in reuses one texture.
    Vector2 natural = image.Rect()->Size();
    float radius = image.cornerRadius;
    float kx = natural.x > 0 ? r.w / natural.x : 1, ky = natural.y > 0 ? r.h / natural.y : 1;
    // The item's alpha is the image's own times the canvas groups' above it, which fade.
    float fade = image.color.a > 0 ? item.alpha / image.color.a : 0;
    Color c = Mul(image.color, tint);
    // The shadow and the outline under the image, and the image itself when it is a plain shape,
    // are one picture: baked into one texture, they cost one copy instead of two or three.
    std::vector<ShapeLayer>& layers = layerScratch_;
    layers.clear();
    if (auto* shadow = image.Owner()->GetComponent<Shadow>(); shadow && shadow->Enabled()) {
        Color sc = shadow->effectColor;
        sc.a *= image.color.a;
        layers.push_back({shadow->effectDistance, natural, radius, sc});
    }
    if (auto* outline = image.Owner()->GetComponent<Outline>(); outline && outline->Enabled()) {
        float dx = std::fabs(outline->effectDistance.x), dy = std::fabs(outline->effectDistance.y);
        Color oc = outline->effectColor;
        oc.a *= image.color.a;
        layers.push_back(
            {{-dx, -dy}, {natural.x + 2 * dx, natural.y + 2 * dy}, radius + std::max(dx, dy), oc});
    }
    const bool plainShape = !image.sprite && image.type != Image::Type::Filled;
    if (plainShape) layers.push_back({{0, 0}, natural, radius, c});
    PaintShapes(layers, r, kx, ky, fade);
    if (plainShape) return;
    if (image.type == Image::Type::Filled) {
        float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            r.w *= f;
            natural.x *= f;
        } else {
            r.y += r.h * (1 - f);
            r.h *= f;
            natural.y *= f;
        }
        if (r.w <= 0 || r.h <= 0) return;
    }
    if (!image.sprite) {
        FillRounded(r, natural, radius, c, fade);
        return;
    }
    PaintPicture(image.sprite, r, natural, radius, c, fade, image.preserveAspect, kx, ky);
}

void UiPainter::PaintShapes(const std::vector<ShapeLayer>& layers, const ScreenRect& r, float kx,
                            float ky, float fade) {
    // While a group fades, each shape fades on its own and lets the one under it show through,
    // which one faded texture would not; and while it scales, each shape is stretched on its own
    // to its own rounded edges. The shapes are drawn apart then, as they always look the same.
    const bool still = Byte(fade) == 255 && std::fabs(kx - 1) < 1e-4f && std::fabs(ky - 1) < 1e-4f;
    if (layers.size() > 1 && !direct_ && still) {
        PaintLayers(layers, r, kx, ky, fade);
        return;
    }
    for (const ShapeLayer& l : layers) {
        FillRounded({r.x + l.offset.x * kx, r.y + l.offset.y * ky, l.size.x * kx, l.size.y * ky},
                    l.size, l.radius, l.color, fade);
    }
}

void UiPainter::PaintPicture(const SpritePtr& sprite, ScreenRect r, Vector2 natural, float radius,
                             Color c, float fade, bool preserveAspect, float kx, float ky) {
    // A picture whose pixels are not there (still waiting for its turn, or let go once its
    // textures were made) is decoded when a texture has to be made of it.
    const Sprite& s = *sprite;
    if (s.width <= 0 || s.height <= 0) return;
    if (preserveAspect) {
        float k = std::min(r.w / s.width, r.h / s.height);
        float w = s.width * k, h = s.height * k;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        natural = {w / kx, h / ky};
    }
    int spriteRadius = natural.x > 0 ? int(std::lround(radius * s.width / natural.x)) : 0;
    CopySprite(sprite, spriteRadius, r, c, fade);
}

void UiPainter::PaintSketch(const DrawItem& item, const Sketch& sketch, Color tint) {
    Vector2 own = sketch.Rect()->Size();
    const ScreenRect& at = item.rect;
    float kx = own.x > 0 ? at.w / own.x : 1, ky = own.y > 0 ? at.h / own.y : 1;
    float fade = sketch.color.a > 0 ? item.alpha / sketch.color.a : 0;
    std::vector<Sketch::Part>& parts = partScratch_;
    parts.clear();
    sketch.Parts(parts);
    std::vector<ShapeLayer>& layers = layerScratch_;
    for (const Sketch::Part& p : parts) {
        // Each part is drawn as an Image or a label of its size would be at its place.
        const ScreenRect r{at.x + p.rect.x * kx, at.y + p.rect.y * ky, p.rect.w * kx,
                           p.rect.h * ky};
        const Vector2 natural{p.rect.w, p.rect.h};
        Color c = p.color;
        c.a *= sketch.color.a;
        if (p.tinted) c = Mul(c, tint);
        if (p.kind == Sketch::Part::Kind::Glyph) {
            PaintGlyph(p.text, p.fontSize, p.bold, c, r, natural, kx, ky, fade);
            continue;
        }
        const bool picture =
            p.kind == Sketch::Part::Kind::Picture && p.picture && *p.picture != nullptr;
        layers.clear();
        if (p.shadow) {
            Color sc = Shadow::kSoftColor;
            sc.a *= c.a;
            layers.push_back({Shadow::kSoftDistance, natural, p.radius, sc});
        }
        if (!picture) layers.push_back({{0, 0}, natural, p.radius, c});
        PaintShapes(layers, r, kx, ky, fade);
        if (picture) PaintPicture(*p.picture, r, natural, p.radius, c, fade, false, kx, ky);
    }
}

void UiPainter::PaintGlyph(std::string_view text, int fontSize, bool bold, Color c,
                           const ScreenRect& r, Vector2 natural, float kx, float ky, float fade) {
    TTF_Font* font = fonts_.Font(fontSize, bold);
    if (!font || text.empty()) return;
    // Placed as a centred label of one line: the line's height centred, the texture's width too.
    float y = (natural.y - float(TTF_FontLineSkip(font))) * 0.5f;
    const int px = scale_ == 1 ? fontSize : std::max(1, int(std::lround(fontSize * scale_)));
    auto snap = [this](float v) { return scale_ == 1 ? v : std::round(v * scale_); };
    Tex* t = LineTexture(text, px, bold, PackRgba(c));
    if (!t) return;
    float x = (natural.x - float(t->w) / scale_) * 0.5f;
    SDL_FRect dst{snap(r.x + x * kx), snap(r.y + y * ky), t->w * kx, t->h * ky};
    recorded_.Copy(t->texture, dst, Faded(fade), true);
}

void UiPainter::CopySprite(const SpritePtr& sprite, int radius, const ScreenRect& r, Color c,
                           float fade) {
    SpriteEntry& e = Entry(sprite, radius);
    e.lastDrawn = frame_;
    const ScreenRect o = Out(r);
    // Where the software renderer would put the copy: its rectangle cut to whole pixels.
    int w = int(o.w), h = int(o.h);
    uint32_t rgba = PackRgba(c);
    if (w != sprite->width || h != sprite->height || rgba != kWhite) {
        if (Tex* st = StretchedTexture(e, *sprite, w, h, rgba)) {
            SDL_Rect dst{int(o.x), int(o.y), w, h};
            recorded_.Copy(st->texture, dst, Faded(fade),
                           Blended(fade, e.opaque && (rgba & 255) == 255));
            return;
        }
        if (Tex* t = SpriteTexture(e, *sprite)) {
            recorded_.Copy(t->texture, F(o), (rgba & 0xffffff00u) | Byte(c.a * fade),
                           Blended(c.a * fade, e.opaque));
        }
        return;
    }
    if (Tex* t = SpriteTexture(e, *sprite))
        recorded_.Copy(t->texture, F(o), Faded(fade), Blended(fade, e.opaque));
}

bool UiPainter::Pixels(const Sprite& s) {
    if (s.rgba.empty()) PendingPictures::Finish(&s);
    return s.width > 0 && s.height > 0 && s.rgba.size() >= size_t(s.width) * s.height * 4;
}

UiPainter::Tex* UiPainter::StretchedTexture(SpriteEntry& e, const Sprite& s, int w, int h,
                                            uint32_t rgba) {
    if (w <= 0 || h <= 0 || int64_t(w) * h > int64_t(4096) * 4096) return nullptr;
    Stretched& st = e.sizes[{w, h, rgba}];
    if (st.tex.texture) {
        st.tex.lastUsed = frame_;
        return &st.tex;
    }
    if (st.firstSeen == 0) st.firstSeen = frame_;
    st.tex.lastUsed = frame_;
    if (st.firstSeen == frame_) return nullptr;
    // Without it the copy stretches the sprite's own texture: the same picture, made later.
    if (!MayMake(false) || !Pixels(s)) return nullptr;
    std::vector<uint8_t> px = RoundedPixels(s, e.radius);
    e.opaque = Opaque(px);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), s.width, s.height, 32,
                                                           s.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_Texture* tex = nullptr;
    if (ok && rgba == kWhite) {
        SDL_LockSurface(to);
        tex = MakeTexture(renderer_, static_cast<const uint8_t*>(to->pixels), w, h, to->pitch);
        SDL_UnlockSurface(to);
    } else if (ok) {
        const int tint[4] = {int(rgba >> 24), int(rgba >> 16 & 255), int(rgba >> 8 & 255),
                             int(rgba & 255)};
        std::vector<uint8_t> out(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const uint8_t*>(to->pixels) + y * to->pitch;
            for (int i = 0; i < w * 4; ++i)
                out[size_t(y) * w * 4 + i] = uint8_t((row[i] * tint[i % 4] + 127) / 255);
        }
        tex = MakeTexture(renderer_, out.data(), w, h);
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    if (!tex) return nullptr;
    st.tex = {tex, w, h, frame_};
    return &st.tex;
}

// Draws a rectangle of one colour. The texture's size comes from natural and the place from r, so
// an object that scales keeps using the same texture.
void UiPainter::FillRounded(const ScreenRect& r, Vector2 natural, float radius, Color c,
                            float fade) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0 || fade <= 0) return;
    int w = std::max(1, int(std::lround(natural.x * scale_)));
    int h = std::max(1, int(std::lround(natural.y * scale_)));
    // At most half the shorter side, so opposite corners do not overlap: radius 12 at scale 1.5 is
    // 18, but a shape 20 wide gets 10.
    int rad = std::clamp(int(std::lround(radius * scale_)), 0, std::min(w, h) / 2);
    SDL_FRect dst = F(Out(r));
    if (rad == 0) {
        // Square corners: a plain fill, much cheaper than stretching a texture in software, and
        // without blending when nothing shows through.
        recorded_.Fill(dst, (PackRgba(c) & 0xffffff00u) | Byte(c.a * fade));
        return;
    }
    Tex* t = ShapeTexture(w, h, rad, PackRgba(c));
    if (!t) return;
    // Always blended, since the rounded corners are partly see-through even in an opaque colour.
    recorded_.Copy(t->texture, dst, Faded(fade), true);
}

void UiPainter::PaintLayers(const std::vector<ShapeLayer>& layers, const ScreenRect& r, float kx,
                            float ky, float fade) {
    if (r.w <= 0 || r.h <= 0 || fade <= 0) return;
    // Each shape at the size, corners and place (in target pixels) it had as a texture of its own.
    std::vector<int>& key = keyScratch_;
    key.clear();
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const ShapeLayer& l : layers) {
        if (l.color.a <= 0) continue;
        const int w = std::max(1, int(std::lround(l.size.x * scale_)));
        const int h = std::max(1, int(std::lround(l.size.y * scale_)));
        const int rad = std::clamp(int(std::lround(l.radius * scale_)), 0, std::min(w, h) / 2);
        const int ox = int(std::lround(l.offset.x * scale_));
        const int oy = int(std::lround(l.offset.y * scale_));
        key.insert(key.end(), {ox, oy, w, h, rad, int(PackRgba(l.color))});
        x0 = std::min(x0, ox);
        y0 = std::min(y0, oy);
        x1 = std::max(x1, ox + w);
        y1 = std::max(y1, oy + h);
    }
    if (key.empty()) return;
    Tex* t = LayersTexture(key, x0, y0, x1 - x0, y1 - y0);
    if (!t) return;
    const ScreenRect o = Out(r);
    recorded_.Copy(t->texture, SDL_FRect{o.x + x0 * kx, o.y + y0 * ky, t->w * kx, t->h * ky},
                   Faded(fade), true);
}

UiPainter::Tex* UiPainter::LayersTexture(const std::vector<int>& key, int x0, int y0, int w,
                                         int h) {
    auto it = layered_.find(key);
    if (it != layered_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (int64_t(w) * h > int64_t(4096) * 4096 || !MayMake()) return nullptr;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return nullptr;
    SDL_LockSurface(surf);
    // A row that crosses every shape away from its corners (or misses it) is like the last such
    // row that crosses the same shapes: copied from it instead of worked out pixel by pixel.
    std::vector<int> likeRow(size_t(1) << std::min<size_t>(key.size() / 6, 16), -1);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surf->pixels) + y * surf->pitch;
        size_t crossed = 0;
        bool plain = key.size() / 6 <= 16;
        for (size_t i = 0; plain && i < key.size(); i += 6) {
            const int oy = key[i + 1] - y0, lh = key[i + 3], rad = key[i + 4];
            if (y < oy || y >= oy + lh) continue;
            if (y < oy + rad || y >= oy + lh - rad) plain = false;
            crossed |= size_t(1) << (i / 6);
        }
        if (plain && likeRow[crossed] >= 0) {
            std::memcpy(row,
                        reinterpret_cast<Uint8*>(surf->pixels) + likeRow[crossed] * surf->pitch,
                        size_t(w) * 4);
            continue;
        }
        if (plain) likeRow[crossed] = y;
        for (int x = 0; x < w; ++x) {
            // Each shape over those before it, as blending them one after another would leave it.
            // A clear pixel keeps the top shape's colour, so that stretching blends no dark edge
            // in.
            const uint32_t top = uint32_t(key[key.size() - 1]);
            float cr = float(top >> 24), cg = float(top >> 16 & 255), cb = float(top >> 8 & 255);
            float ca = 0;
            for (size_t i = 0; i < key.size(); i += 6) {
                const int ox = key[i] - x0, oy = key[i + 1] - y0;
                if (x < ox || y < oy || x >= ox + key[i + 2] || y >= oy + key[i + 3]) continue;
                const uint32_t rgba = uint32_t(key[i + 5]);
                const float a =
                    RoundedCoverage(x - ox, y - oy, key[i + 2], key[i + 3], float(key[i + 4])) *
                    float(rgba & 255) / 255;
                if (a <= 0) continue;
                const float out = a + ca * (1 - a);
                const float under = ca * (1 - a);
                cr = (float(rgba >> 24) * a + cr * under) / out;
                cg = (float(rgba >> 16 & 255) * a + cg * under) / out;
                cb = (float(rgba >> 8 & 255) * a + cb * under) / out;
                ca = out;
            }
            row[x * 4 + 0] = Uint8(std::lround(std::clamp(cr, 0.0f, 255.0f)));
            row[x * 4 + 1] = Uint8(std::lround(std::clamp(cg, 0.0f, 255.0f)));
            row[x * 4 + 2] = Uint8(std::lround(std::clamp(cb, 0.0f, 255.0f)));
            row[x * 4 + 3] = Byte(ca);
        }
    }
    SDL_Texture* tex = UploadSurface(renderer_, surf);
    if (!tex) return nullptr;
    Tex& t = layered_[key];
    t = {tex, w, h, frame_};
    return &t;
}

UiPainter::Tex* UiPainter::ShapeTexture(int w, int h, int radius, uint32_t rgba) {
    auto key = std::make_tuple(w, h, radius, rgba);
    auto it = shapes_.find(key);
    if (it != shapes_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (!MayMake()) return nullptr;
    int tw = w, th = h;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return nullptr;
    SDL_LockSurface(surf);
    for (int y = 0; y < th; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surf->pixels) + y * surf->pitch;
        // Rows between the corners are all alike: the first of them is copied.
        if (y > radius && y < th - radius) {
            std::memcpy(row, reinterpret_cast<Uint8*>(surf->pixels) + radius * surf->pitch,
                        size_t(tw) * 4);
            continue;
        }
        for (int x = 0; x < tw; ++x) {
            float a = RoundedCoverage(x, y, tw, th, float(radius)) * float(rgba & 255) / 255;
            row[x * 4 + 0] = Uint8(rgba >> 24);
            row[x * 4 + 1] = Uint8(rgba >> 16);
            row[x * 4 + 2] = Uint8(rgba >> 8);
            row[x * 4 + 3] = Byte(a);
        }
    }
    SDL_Texture* tex = UploadSurface(renderer_, surf);
    if (!tex) return nullptr;
    Tex& t = shapes_[key];
    t = {tex, tw, th, frame_};
    return &t;
}

UiPainter::SpriteEntry& UiPainter::Entry(const SpritePtr& sprite, int radius) {
    auto key = std::make_pair(sprite.get(), radius);
    auto it = sprites_.find(key);
    if (it != sprites_.end()) {
        if (it->second.sprite.lock() == sprite) return it->second;
        Destroy(it->second);  // a new sprite at a freed one's address
        sprites_.erase(it);
    }
    SpriteEntry& e = sprites_[key];
    e.sprite = sprite;
    e.radius = radius;
    return e;
}

UiPainter::Tex* UiPainter::SpriteTexture(SpriteEntry& e, const Sprite& s) {
    if (e.tex.texture) {
        e.tex.lastUsed = frame_;
        return &e.tex;
    }
    if (!MayMake() || !Pixels(s)) return nullptr;
    std::vector<uint8_t> px = RoundedPixels(s, e.radius);
    SDL_Texture* tex = MakeTexture(renderer_, px.data(), s.width, s.height);
    if (!tex) return nullptr;
    e.tex = {tex, s.width, s.height, frame_};
    e.opaque = Opaque(px);
    return &e.tex;
}

UiPainter::Tex* UiPainter::LineTexture(std::string_view line, int size, bool bold, uint32_t rgba) {
    auto it = lines_.find(LineProbe{line, size, bold, rgba});
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.Font(size, bold);
    if (!font || line.empty() || !MayMake()) return nullptr;
    const std::string owned(line);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(
        font, owned.c_str(),
        SDL_Color{Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)});
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    Tex t{tex, surf->w, surf->h, frame_};
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // smooth while a label scales in
    return &(lines_[LineKey{owned, size, bold, rgba}] = t);
}

const TextLayoutResult& UiPainter::Layout(const Text& text) {
    Vector2 size = text.AreaSize();
    const int w = int(size.x), h = int(size.y);
    auto found = layouts_.find(&text);
    if (found != layouts_.end()) {
        const LaidOut& l = found->second;
        if (l.w == w && l.h == h && l.fontSize == text.fontSize && l.minSize == text.minSize &&
            l.bold == text.bold && l.bestFit == text.bestFit && l.wrap == text.wrap &&
            l.lineSpacing == text.lineSpacing && l.text == text.text)
            return l.result;
    }
    bool bold = text.bold;
    auto measure = [&](const std::string& s, int sz) {
        int w = 0, h = 0;
        TTF_Font* f = fonts_.Font(sz, bold);
        if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return float(w);
    };
    auto lineHeight = [&](int sz) {
        TTF_Font* f = fonts_.Font(sz, bold);
        return f ? float(TTF_FontLineSkip(f)) : float(sz);
    };
    // Labels freed since stay until there are many.
    if (found == layouts_.end() && layouts_.size() > 4096) layouts_.clear();
    LaidOut& l = layouts_[&text];
    l.text = text.text;
    l.w = w;
    l.h = h;
    l.fontSize = text.fontSize;
    l.minSize = text.minSize;
    l.bold = text.bold;
    l.bestFit = text.bestFit;
    l.wrap = text.wrap;
    l.lineSpacing = text.lineSpacing;
    // Laid out at the size as the key had it, as before.
    l.result = TextLayout::Fit(text.text, size.x, size.y, text.fontSize, text.minSize, text.bestFit,
                               text.wrap, text.lineSpacing, measure, lineHeight);
    return l.result;
}

void UiPainter::PaintText(const DrawItem& item, const Text& text, Color tint) {
    if (text.text.empty()) return;
    const TextLayoutResult& lay = Layout(text);
    TTF_Font* font = fonts_.Font(lay.fontSize, text.bold);
    if (!font) return;
    // Labels are laid out at their own size and drawn scaled with their object (a popping tile).
    Vector2 whole = text.Rect()->Size(), own = text.AreaSize();
    float kx = whole.x > 0 ? item.rect.w / whole.x : 1,
          ky = whole.y > 0 ? item.rect.h / whole.y : 1;
    const float left = item.rect.x + text.padding.left * kx,
                top = item.rect.y + text.padding.top * ky;
    float lineH = float(TTF_FontLineSkip(font)) * text.lineSpacing;
    float blockH = lineH * float(lay.lines.size() - 1) + float(TTF_FontLineSkip(font));
    int col = int(text.alignment) % 3, row = int(text.alignment) / 3;
    float y = (own.y - blockH) * 0.5f * float(row);
    Color c = Mul(text.color, tint);
    float fade = text.color.a > 0 ? item.alpha / text.color.a : 0;
    const Outline* outline = text.Owner()->GetComponent<Outline>();
    if (outline && !outline->Enabled()) outline = nullptr;
    // Text is rendered at the size it shows, and put on whole target pixels so that it stays crisp.
    const int px =
        scale_ == 1 ? lay.fontSize : std::max(1, int(std::lround(lay.fontSize * scale_)));
    auto at = [this](float v) { return scale_ == 1 ? v : std::round(v * scale_); };
    for (const std::string& line : lay.lines) {
        if (Tex* t = LineTexture(line, px, text.bold, PackRgba(c))) {
            float x = (own.x - float(t->w) / scale_) * 0.5f * float(col);
            SDL_FRect dst{at(left + x * kx), at(top + y * ky), t->w * kx, t->h * ky};
            if (outline) {
                Color oc = outline->effectColor;
                oc.a *= text.color.a;
                if (Tex* o = LineTexture(line, px, text.bold, PackRgba(oc))) {
                    float dx = outline->effectDistance.x * scale_,
                          dy = outline->effectDistance.y * scale_;
                    for (auto [sx, sy] : {std::pair{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}}) {
                        SDL_FRect od{dst.x + sx, dst.y + sy, dst.w, dst.h};
                        recorded_.Copy(o->texture, od, Faded(fade), true);
                    }
                }
            }
            recorded_.Copy(t->texture, dst, Faded(fade), true);
        }
        y += lineH;
    }
}

void UiPainter::Evict() {
    // Texts change (counters, words); lines unused for a while go, shapes and sprites stay longer.
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > 240) {
            Drop(it->second.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.sprite.expired()) {
            Destroy(it->second);
            it = sprites_.erase(it);
            continue;
        }
        // Sizes a sprite passed through while it moved or scaled, and stretches no longer drawn.
        SpriteEntry& e = it->second;
        std::erase_if(e.sizes, [&](auto& size) {
            if (frame_ - size.second.tex.lastUsed <= 240) return false;
            Drop(size.second.tex.texture);
            return true;
        });
        // The picture at its own size, once a stretched copy is what is drawn (or nothing is).
        if (e.tex.texture && frame_ - e.tex.lastUsed > 240) {
            Drop(e.tex.texture);
            e.tex = {};
        }
        const bool unused = frame_ - e.lastDrawn > 240;
        // Pixels that made every texture the sprite is drawn with are a second copy of them;
        // those of a sprite no longer drawn, too. They are decoded again when a texture is needed.
        const bool made = (e.tex.texture || !e.sizes.empty()) &&
                          std::all_of(e.sizes.begin(), e.sizes.end(),
                                      [](const auto& size) { return size.second.tex.texture; });
        if (unused || made) {
            if (auto sprite = e.sprite.lock()) PendingPictures::Release(sprite.get());
        }
        if (unused && !e.tex.texture && e.sizes.empty()) {
            it = sprites_.erase(it);
            continue;
        }
        ++it;
    }
    auto evictShapes = [this](auto& shapes) {
        if (shapes.size() <= 256) return;
        for (auto it = shapes.begin(); it != shapes.end();) {
            if (frame_ - it->second.lastUsed > 240) {
                Drop(it->second.texture);
                it = shapes.erase(it);
            } else {
                ++it;
            }
        }
    };
    evictShapes(shapes_);
    evictShapes(layered_);
}

}  // namespace engine
