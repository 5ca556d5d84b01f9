// Draws the draw list onto an SDL renderer: rounded shapes, sprites (rounded, filled, aspect kept),
// text labels and outlines, with every texture cached (sprite textures by sprite, shapes by size,
// radius and colour, text lines by string, font and colour). Owned by SdlRenderer.
//
// Drawn for a software renderer first: colours and steady alphas are baked into the cached
// textures (only a fade modulates a copy), a shape's shadow and outline are baked into one texture
// with it, opaque pictures are copied without blending, and a sprite drawn at one size frame after
// frame is stretched once, not on every frame.
//
// The finished picture is kept in a layer, a target texture of the canvas's own pixel format (in a
// window, the canvas texture itself). A frame redraws into it only the rectangles where its calls
// differ from the picture it holds (nothing that an opaque picture hides, no backdrop under an
// opaque one), then copies to the canvas the changed rectangles, or all of it when the canvas lost
// the picture: a still screen shown again costs one plain copy, a tap the few tiles it touched.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/DrawCommands.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sketch.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;
class Text;

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, FontLibrary& fonts);
    ~UiPainter();

    // Works out the frame's drawing; true when it differs from the last frame replayed (the
    // picture left on the target), false when drawing it again would change nothing.
    bool Prepare(const std::vector<DrawItem>& items);
    // Draws the prepared frame onto the renderer's current target. `whole`: the target does not
    // hold the last picture replayed (new, exposed, or drawn over), so all of it is copied.
    void Replay(bool whole = true);
    // The canvas's pixel format (SDL_PIXELFORMAT_...), which the layer takes so that copying it is
    // a plain copy of rows, and the backdrop (0xRRGGBBAA, opaque) under everything.
    void SetCanvas(uint32_t pixelFormat, uint32_t backdrop);
    // Draws every call straight onto the target with no layer, each shadow and outline a shape of
    // its own: the frame as it was drawn before the layer, to compare with.
    void SetDirect(bool direct);
    // The layer's texture lost its pixels (a driver's render targets were reset).
    void LayerLost();
    // Every texture lost its pixels (the driver's device was reset): all are made again, the
    // sprites' from their pixels, decoded again where they were let go.
    void TexturesLost();
    // The target drawn on keeps its pixels from frame to frame (a window's canvas texture): it is
    // the layer itself, redrawn where the frame changed and copied nowhere. Otherwise (a surface
    // that others draw over) the painter keeps a layer of its own and copies from it.
    void SetTargetIsLayer(bool is) { targetIsLayer_ = is; }
    // Draws the frame last replayed whole onto the renderer's current target, as a full repaint of
    // the layer would: what the partial repaints must have left. False when that frame names
    // textures freed since.
    bool ReplayWhole();
    // The rectangles (target pixels) the last frame redrew in the layer.
    const std::vector<SDL_Rect>& LastChanged() const { return lastChanged_; }
    // Target pixels per canvas pixel: a window draws the canvas at its own resolution, so that
    // shapes are made, sprites stretched and text rendered at the size they show (1: offscreen).
    // Textures made at another scale are dropped.
    void SetScale(float scale);
    float Scale() const { return scale_; }
    size_t CachedTextures() const;
    // About how long (seconds) one frame may spend making textures and decoding pictures; 0: no
    // limit. A frame that runs out before it has all it needs is not complete.
    void SetMakingBudget(double seconds) { makingBudget_ = seconds; }
    // Whether the last prepared frame had every texture it draws. One that did not is not to be
    // shown: the picture before it stays while the next frames make the rest, so that a screen
    // full of new pictures costs a few short frames instead of one long one, and shows whole.
    bool Complete() const { return !short_; }

private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };

    struct SpriteEntry;
    // A rounded shape under (or as) an image: offset and size in canvas units of its own, colour
    // with its alpha.
    struct ShapeLayer {
        Vector2 offset, size;
        float radius;
        Color color;
    };

    void PaintImage(const DrawItem& item, const Image& image, Color tint);
    void PaintText(const DrawItem& item, const Text& text, Color tint);
    void PaintSketch(const DrawItem& item, const Sketch& sketch, Color tint);
    // One line of `text` centred in `r` (a rectangle of `natural` size stretched by kx, ky).
    void PaintGlyph(std::string_view text, int fontSize, bool bold, Color c, const ScreenRect& r,
                    Vector2 natural, float kx, float ky, float fade);
    // The shapes, bottom first, under (or as) a graphic at `r` stretched by kx, ky: baked into one
    // texture when they hold still, drawn one by one while they fade or scale.
    void PaintShapes(const std::vector<ShapeLayer>& layers, const ScreenRect& r, float kx, float ky,
                     float fade);
    // A sprite drawn at `r` (a rectangle of `natural` size), rounded at `radius` there.
    void PaintPicture(const SpritePtr& sprite, ScreenRect r, Vector2 natural, float radius, Color c,
                      float fade, bool preserveAspect, float kx, float ky);
    // Draws at `r` a shape made at its own size `natural` with corners of `radius` there, in `c`
    // (its alpha baked into the shape), faded by `fade`.
    void FillRounded(const ScreenRect& r, Vector2 natural, float radius, Color c, float fade);
    // Draws the shapes, bottom first, as one texture baked from them, placed for the image's
    // rectangle `r` and its stretch `kx`, `ky`.
    void PaintLayers(const std::vector<ShapeLayer>& layers, const ScreenRect& r, float kx, float ky,
                     float fade);
    // `key`: per shape x, y, w, h, radius (target pixels) and 0xRRGGBBAA; the texture spans
    // x0, y0, w, h of those coordinates.
    Tex* LayersTexture(const std::vector<int>& key, int x0, int y0, int w, int h);
    // Brings the layer up to date and copies it; false when the renderer cannot keep one.
    bool ReplayLayered(bool whole);
    void CopySprite(const SpritePtr& sprite, int radius, const ScreenRect& r, Color c, float fade);
    // The cache entry of a sprite drawn with corners of `radius`, made when new.
    SpriteEntry& Entry(const SpritePtr& sprite, int radius);
    // The sprite at its own size, made when missing.
    Tex* SpriteTexture(SpriteEntry& e, const Sprite& s);
    // Whether the sprite has its pixels, decoding them again when they were let go.
    static bool Pixels(const Sprite& s);
    // The sprite stretched to w x h and tinted, once it has been drawn so in an earlier frame too
    // (a size seen only while a tile pops is stretched by the copy).
    Tex* StretchedTexture(SpriteEntry& e, const Sprite& s, int w, int h, uint32_t rgba);
    Tex* ShapeTexture(int w, int h, int radius, uint32_t rgba);
    Tex* LineTexture(std::string_view line, int size, bool bold, uint32_t rgba);
    const TextLayoutResult& Layout(const Text& text);
    void Evict();
    void Drop(SDL_Texture* t);
    void DropMadeShapesAndLines();
    // Whether a texture may be made (a picture decoded) now: always the first of a frame, then
    // until the budget is spent. `needed`: the frame is not complete without it.
    bool MayMake(bool needed = true);
    // `r` in target pixels.
    ScreenRect Out(const ScreenRect& r) const;

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    int64_t frame_ = 0;
    float scale_ = 1;
    DrawCommands recorded_, painted_;
    bool dropped_ = false;
    bool direct_ = false;
    double makingBudget_ = 0;
    uint64_t prepareStart_ = 0;
    int madeThisFrame_ = 0;
    bool short_ = false;
    uint32_t canvasFormat_ = SDL_PIXELFORMAT_RGBA32;
    uint32_t backdrop_ = 0xeeeaf6ff;
    SDL_Texture* layer_ = nullptr;
    bool targetIsLayer_ = false;
    SDL_Texture* layerTarget_ = nullptr;  // the target that is the layer, when it is
    int layerW_ = 0, layerH_ = 0;
    bool layerHolds_ = false;  // layerList_ is the picture in the layer
    DrawCommands layerList_;
    std::vector<SDL_Rect> lastChanged_;
    struct Stretched {
        Tex tex;
        int64_t firstSeen = 0;
    };
    struct SpriteEntry {
        std::weak_ptr<const Sprite> sprite;
        int radius = 0;
        Tex tex;
        bool opaque = false;
        int64_t lastDrawn = 0;
        std::map<std::tuple<int, int, uint32_t>, Stretched> sizes;
    };
    void Destroy(SpriteEntry& e);
    std::map<std::pair<const Sprite*, int>, SpriteEntry> sprites_;
    std::map<std::tuple<int, int, int, uint32_t>, Tex> shapes_;
    std::map<std::vector<int>, Tex> layered_;
    // Looked up without building a key, so that a still frame allocates nothing.
    struct LineKey {
        std::string line;
        int size;
        bool bold;
        uint32_t rgba;
    };
    struct LineProbe {
        std::string_view line;
        int size;
        bool bold;
        uint32_t rgba;
    };
    struct LineLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.bold, a.rgba, a.line) <
                   std::tie(b.size, b.bold, b.rgba, b.line);
        }
        bool operator()(const LineKey& a, const LineProbe& b) const {
            return std::make_tuple(a.size, a.bold, a.rgba, std::string_view(a.line)) <
                   std::make_tuple(b.size, b.bold, b.rgba, b.line);
        }
        bool operator()(const LineProbe& a, const LineKey& b) const {
            return std::make_tuple(a.size, a.bold, a.rgba, a.line) <
                   std::make_tuple(b.size, b.bold, b.rgba, std::string_view(b.line));
        }
    };
    std::map<LineKey, Tex, LineLess> lines_;
    // A label's layout, by label, with what it was laid out from.
    struct LaidOut {
        std::string text;
        int w = 0, h = 0, fontSize = 0, minSize = 0;
        bool bold = false, bestFit = false, wrap = false;
        float lineSpacing = 0;
        TextLayoutResult result;
    };
    std::unordered_map<const Text*, LaidOut> layouts_;
    // Kept between images, so that a still frame allocates nothing.
    std::vector<ShapeLayer> layerScratch_;
    std::vector<Sketch::Part> partScratch_;
    std::vector<int> keyScratch_;
};

}  // namespace engine
