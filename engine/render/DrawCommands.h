// The SDL calls of one frame, recorded before they are made. Cached textures never change, so a
// frame whose calls equal the last painted frame's draws the same picture and need not be drawn
// again. UiPainter records a frame into one and replays it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class DrawCommands {
public:
    void Clear() { list_.clear(); }
    // Limits what follows to `r`; null lifts the limit.
    void Clip(const SDL_Rect* r);
    // A plain fill, blended unless it is opaque.
    void Fill(const SDL_FRect& r, uint32_t rgba);
    // A copy of the whole texture, modulated by `rgba` (255s: not at all), blended or not.
    void Copy(SDL_Texture* t, const SDL_FRect& dst, uint32_t rgba, bool blend);
    void Copy(SDL_Texture* t, const SDL_Rect& dst, uint32_t rgba, bool blend);

    void Replay(SDL_Renderer* r) const;
    bool operator==(const DrawCommands& o) const { return list_ == o.list_; }

private:
    struct Command {
        enum class Kind : uint8_t { Clip, NoClip, Fill, Copy, CopyWhole } kind;
        bool blend = true;
        uint32_t rgba = 0;
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> list_;
};

}  // namespace engine
