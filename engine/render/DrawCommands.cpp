/*
 * Packs clip, fill and copy requests into plain records and later issues them to SDL in the order
 * they came. The recording methods append to one shared list, and Replay sets the state each
 * record needs before drawing it. Textures are held as bare pointers, so they must still exist
 * when Replay runs.
 */
#include "engine/render/DrawCommands.h"

namespace engine {

void DrawCommands::Clip(const SDL_Rect* r) {
    if (!r) {
        list_.push_back({Command::Kind::NoClip});
        return;
    }
    list_.push_back({Command::Kind::Clip, false, 0, nullptr, float(r->x), float(r->y), float(r->w),
                     float(r->h)});
}

void DrawCommands::Fill(const SDL_FRect& r, uint32_t rgba) {
    // Alpha is the low byte: 0x336699FF is recorded as opaque, 0x33669980 as blended.
    list_.push_back({Command::Kind::Fill, (rgba & 255) != 255, rgba, nullptr, r.x, r.y, r.w, r.h});
}

void DrawCommands::Copy(SDL_Texture* t, const SDL_FRect& dst, uint32_t rgba, bool blend) {
    list_.push_back({Command::Kind::Copy, blend, rgba, t, dst.x, dst.y, dst.w, dst.h});
}

void DrawCommands::Copy(SDL_Texture* t, const SDL_Rect& dst, uint32_t rgba, bool blend) {
    // A separate kind, so that Replay makes the integer call for it. The coordinates survive the
    // trip through float exactly up to 16777216.
    list_.push_back({Command::Kind::CopyWhole, blend, rgba, t, float(dst.x), float(dst.y),
                     float(dst.w), float(dst.h)});
}

void DrawCommands::Replay(SDL_Renderer* r) const {
    // A clip left on the renderer would otherwise cut whatever was recorded before the first Clip.
    SDL_RenderSetClipRect(r, nullptr);
    for (const Command& c : list_) {
        // Red is the top byte: 0xEE8040FF unpacks to 238, 128, 64 with alpha 255.
        Uint8 cr = Uint8(c.rgba >> 24), cg = Uint8(c.rgba >> 16), cb = Uint8(c.rgba >> 8),
              ca = Uint8(c.rgba);
        SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (c.kind) {
            case Command::Kind::NoClip:
                SDL_RenderSetClipRect(r, nullptr);
                break;
            case Command::Kind::Clip: {
                SDL_Rect rect{int(c.x), int(c.y), int(c.w), int(c.h)};
                SDL_RenderSetClipRect(r, &rect);
                break;
            }
            case Command::Kind::Fill: {
                SDL_FRect rect{c.x, c.y, c.w, c.h};
                SDL_SetRenderDrawBlendMode(r, blend);
                SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
                SDL_RenderFillRectF(r, &rect);
                break;
            }
            case Command::Kind::Copy:
            case Command::Kind::CopyWhole: {
                // SDL keeps these settings on the texture, so each copy sets all of them; a tint
                // from an earlier copy would otherwise carry over.
                SDL_SetTextureColorMod(c.texture, cr, cg, cb);
                SDL_SetTextureAlphaMod(c.texture, ca);
                SDL_SetTextureBlendMode(c.texture, blend);
                if (c.kind == Command::Kind::Copy) {
                    SDL_FRect rect{c.x, c.y, c.w, c.h};
                    SDL_RenderCopyF(r, c.texture, nullptr, &rect);
                } else {
                    SDL_Rect rect{int(c.x), int(c.y), int(c.w), int(c.h)};
                    SDL_RenderCopy(r, c.texture, nullptr, &rect);
                }
                break;
            }
        }
    }
    // The last recorded clip must not cut what is drawn after the replay.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
