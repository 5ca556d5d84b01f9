// Draws the draw list onto an SDL renderer: rounded shapes, sprites (rounded, filled, aspect kept),
// text labels and outlines, with every texture cached (sprite textures by sprite, shapes by size
// and radius, text lines by string and font). Owned by SdlRenderer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;
class Text;

class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, FontLibrary& fonts);
    ~UiPainter();

    void Paint(const std::vector<DrawItem>& items);
    size_t CachedTextures() const;

private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };

    void PaintImage(const DrawItem& item, const Image& image, Color tint);
    void PaintText(const DrawItem& item, const Text& text, Color tint);
    // Draws at `r` a shape made at its own size `natural` with corners of `radius` there.
    void FillRounded(const ScreenRect& r, Vector2 natural, float radius, Color c);
    SDL_Texture* SpriteTexture(const SpritePtr& sprite, int radius);
    Tex* ShapeTexture(int w, int h, int radius, uint32_t rgb);
    Tex* LineTexture(const std::string& line, int size, bool bold, uint32_t rgb);
    const TextLayoutResult& Layout(const Text& text);
    void Evict();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    int64_t frame_ = 0;
    struct SpriteEntry {
        std::weak_ptr<const Sprite> sprite;
        Tex tex;
    };
    std::map<std::pair<const Sprite*, int>, SpriteEntry> sprites_;
    std::map<std::tuple<int, int, int, uint32_t>, Tex> shapes_;
    std::unordered_map<std::string, Tex> lines_;
    std::unordered_map<std::string, TextLayoutResult> layouts_;
};

}  // namespace engine
