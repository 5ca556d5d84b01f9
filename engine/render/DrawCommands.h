// The SDL calls of one frame, recorded before they are made. Cached textures never change, so a
// frame whose calls equal the last painted frame's draws the same picture and need not be drawn
// again, and where two frames differ only the pixels of the calls that differ can have changed.
// UiPainter records a frame into one and replays it, whole or within the changed rectangles.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class DrawCommands {
public:
    void Clear() {
        list_.clear();
        clip_ = kNoClip;
    }
    // Limits what follows to `r`; null lifts the limit.
    void Clip(const SDL_Rect* r);
    // A plain fill, blended unless it is opaque.
    void Fill(const SDL_FRect& r, uint32_t rgba);
    // A copy of the whole texture, modulated by `rgba` (255s: not at all), blended or not.
    void Copy(SDL_Texture* t, const SDL_FRect& dst, uint32_t rgba, bool blend);
    void Copy(SDL_Texture* t, const SDL_Rect& dst, uint32_t rgba, bool blend);

    // Every call, onto the whole target.
    void Replay(SDL_Renderer* r) const;
    // Only the pixels inside `area`: what lies under a call that covers all of `area` with opaque
    // pixels is skipped, and where nothing does, `backdrop` (0xRRGGBBAA) is filled first.
    void ReplayWithin(SDL_Renderer* r, const SDL_Rect& area, uint32_t backdrop) const;
    // The rectangles of a `w` x `h` target whose pixels may differ between the picture `before`
    // draws and the one this draws: under the calls only one of them makes, and where two calls
    // both make overlap in the other order. A few at most (nearby ones merged).
    std::vector<SDL_Rect> ChangedSince(const DrawCommands& before, int w, int h) const;

    // Whether a call copies `t`: a texture no kept list names can go without the next frame being
    // painted in full.
    bool Uses(const SDL_Texture* t) const;

    bool operator==(const DrawCommands& o) const { return list_ == o.list_; }
    size_t Size() const { return list_.size(); }

private:
    static constexpr SDL_Rect kNoClip{-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
    struct Command {
        enum class Kind : uint8_t { Fill, Copy, CopyWhole } kind;
        bool blend = true;
        uint32_t rgba = 0;
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;
        SDL_Rect clip = kNoClip;  // in force when the call is made
        bool operator==(const Command& o) const;
        // Any order that puts equal calls together.
        bool operator<(const Command& o) const;
    };
    // Every pixel the call may touch (a pixel of margin for rounding and filtering).
    static SDL_Rect Bounds(const Command& c);
    // Whether the call leaves every pixel of `area` opaque and hides what was under it.
    static bool Covers(const Command& c, const SDL_Rect& area);
    // A stretched copy cut by a clip is not pixel for pixel the uncut one in software, so an
    // area that cuts one is widened to hold it whole.
    void Widen(SDL_Rect& area) const;
    static void Draw(SDL_Renderer* r, const Command& c);
    std::vector<Command> list_;
    SDL_Rect clip_ = kNoClip;
};

}  // namespace engine
