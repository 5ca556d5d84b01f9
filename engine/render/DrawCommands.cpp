#include "engine/render/DrawCommands.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {
namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Cut(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Touching or overlapping: drawing two such areas as one costs no more pixels than apart.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

int64_t Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : int64_t(r.w) * r.h;
}

// Rectangles merged until they are few: touching ones always, then the pair that grows least.
void Merge(std::vector<SDL_Rect>& rects, size_t most) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                if (!Near(rects[i], rects[j])) continue;
                rects[i] = Join(rects[i], rects[j]);
                rects.erase(rects.begin() + ptrdiff_t(j));
                merged = true;
            }
        }
    }
    while (rects.size() > most) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t grow = Area(Join(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects[bi] = Join(rects[bi], rects[bj]);
        rects.erase(rects.begin() + ptrdiff_t(bj));
    }
}

}  // namespace

bool DrawCommands::Uses(const SDL_Texture* t) const {
    return std::any_of(list_.begin(), list_.end(),
                       [t](const Command& c) { return c.texture == t; });
}

bool DrawCommands::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && rgba == o.rgba && texture == o.texture &&
           x == o.x && y == o.y && w == o.w && h == o.h && Same(clip, o.clip);
}

void DrawCommands::Clip(const SDL_Rect* r) {
    clip_ = r ? *r : kNoClip;
}

void DrawCommands::Fill(const SDL_FRect& r, uint32_t rgba) {
    list_.push_back(
        {Command::Kind::Fill, (rgba & 255) != 255, rgba, nullptr, r.x, r.y, r.w, r.h, clip_});
}

void DrawCommands::Copy(SDL_Texture* t, const SDL_FRect& dst, uint32_t rgba, bool blend) {
    list_.push_back({Command::Kind::Copy, blend, rgba, t, dst.x, dst.y, dst.w, dst.h, clip_});
}

void DrawCommands::Copy(SDL_Texture* t, const SDL_Rect& dst, uint32_t rgba, bool blend) {
    list_.push_back({Command::Kind::CopyWhole, blend, rgba, t, float(dst.x), float(dst.y),
                     float(dst.w), float(dst.h), clip_});
}

SDL_Rect DrawCommands::Bounds(const Command& c) {
    const int x0 = int(std::floor(c.x)) - 1, y0 = int(std::floor(c.y)) - 1;
    const int x1 = int(std::ceil(c.x + c.w)) + 1, y1 = int(std::ceil(c.y + c.h)) + 1;
    return Cut({x0, y0, x1 - x0, y1 - y0}, c.clip);
}

bool DrawCommands::Covers(const Command& c, const SDL_Rect& area) {
    if (c.blend || (c.rgba & 255) != 255) return false;
    // The pixels both a software renderer (which cuts the rectangle to whole pixels) and a GPU
    // (which fills the pixels whose centres it holds) paint.
    auto span = [](float at, float size, int& lo, int& hi) {
        lo = int(std::ceil(at));
        hi = std::min(int(std::floor(at + size)), int(at) + int(size));
    };
    int x0, x1, y0, y1;
    span(c.x, c.w, x0, x1);
    span(c.y, c.h, y0, y1);
    if (x1 <= x0 || y1 <= y0) return false;
    return Inside(area, Cut({x0, y0, x1 - x0, y1 - y0}, c.clip));
}

void DrawCommands::Widen(SDL_Rect& area) const {
    for (bool grown = true; grown;) {
        grown = false;
        for (const Command& c : list_) {
            if (c.kind == Command::Kind::Fill) continue;
            const SDL_Rect b = Bounds(c);
            if (!SDL_HasIntersection(&b, &area) || Inside(b, area)) continue;
            int tw = 0, th = 0;
            SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
            if (int(c.w) == tw && int(c.h) == th) continue;
            area = Join(area, b);
            grown = true;
        }
    }
}

bool DrawCommands::Command::operator<(const Command& o) const {
    auto key = [](const Command& c) {
        return std::make_tuple(c.kind, c.blend, c.rgba, c.texture, c.x, c.y, c.w, c.h, c.clip.x,
                               c.clip.y, c.clip.w, c.clip.h);
    };
    return key(*this) < key(o);
}

std::vector<SDL_Rect> DrawCommands::ChangedSince(const DrawCommands& before, int w, int h) const {
    const SDL_Rect target{0, 0, w, h};
    const std::vector<Command>& a = before.list_;
    const std::vector<Command>& b = list_;
    // The calls both frames begin and end with draw the same.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const size_t na = a.size() - head - tail, nb = b.size() - head - tail;
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& bounds) {
        SDL_Rect r = Cut(bounds, target);
        if (!Empty(r)) rects.push_back(r);
    };
    if (na > 0 || nb > 0) {
        // Between them, a call found in both frames draws the same pixels in both: a pixel can only
        // have changed under a call found in one frame alone, or where two calls found in both
        // overlap and are drawn in the other order (a shuffled tile moves in the drawing order,
        // while the tiles it passes, drawn elsewhere, stay as they were).
        std::vector<uint32_t> ia(na), ib(nb);
        for (size_t i = 0; i < na; ++i) ia[i] = uint32_t(head + i);
        for (size_t i = 0; i < nb; ++i) ib[i] = uint32_t(head + i);
        auto byCall = [](const std::vector<Command>& l) {
            return [&l](uint32_t x, uint32_t y) { return l[x] < l[y]; };
        };
        // Stable, so that equal calls pair off in their order: the first with the first.
        std::stable_sort(ia.begin(), ia.end(), byCall(a));
        std::stable_sort(ib.begin(), ib.end(), byCall(b));
        std::vector<int64_t> match(na, -1);  // by place in `a`: the place of its pair in `b`
        std::vector<bool> paired(nb, false);
        for (size_t i = 0, j = 0; i < na && j < nb;) {
            const Command& ca = a[ia[i]];
            const Command& cb = b[ib[j]];
            if (ca == cb) {
                match[ia[i] - head] = ib[j];
                paired[ib[j] - head] = true;
                ++i;
                ++j;
            } else if (ca < cb) {
                ++i;
            } else {
                ++j;
            }
        }
        for (size_t i = 0; i < na; ++i) {
            if (match[i] < 0) add(Bounds(a[head + i]));
        }
        for (size_t j = 0; j < nb; ++j) {
            if (!paired[j]) add(Bounds(b[head + j]));
        }
        // The pairs drawn in the other order: every two are looked at, unless there are too many,
        // when every call found in both is taken as changed.
        std::vector<uint32_t> kept;  // places in `a` of the calls found in both, in order
        for (size_t i = 0; i < na; ++i) {
            if (match[i] >= 0) kept.push_back(uint32_t(i));
        }
        const bool inOrder = std::is_sorted(
            kept.begin(), kept.end(), [&](uint32_t x, uint32_t y) { return match[x] < match[y]; });
        if (!inOrder && kept.size() > 1024) {
            for (uint32_t i : kept) add(Bounds(a[head + i]));
        } else if (!inOrder) {
            for (size_t y = 1; y < kept.size(); ++y) {
                const int64_t at = match[kept[y]];
                for (size_t x = 0; x < y; ++x) {
                    if (match[kept[x]] < at) continue;
                    const SDL_Rect both = Cut(Bounds(a[head + kept[x]]), Bounds(a[head + kept[y]]));
                    if (!Empty(both)) add(both);
                }
            }
        }
    }
    // Too many to merge pair by pair: the box around them all.
    if (rects.size() > 64) {
        SDL_Rect box = rects[0];
        for (const SDL_Rect& r : rects) box = Join(box, r);
        rects = {box};
    }
    Merge(rects, 6);
    for (SDL_Rect& r : rects) {
        Widen(r);
        r = Cut(r, target);
    }
    Merge(rects, 6);
    return rects;
}

void DrawCommands::Draw(SDL_Renderer* r, const Command& c) {
    Uint8 cr = Uint8(c.rgba >> 24), cg = Uint8(c.rgba >> 16), cb = Uint8(c.rgba >> 8),
          ca = Uint8(c.rgba);
    SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    switch (c.kind) {
        case Command::Kind::Fill: {
            SDL_FRect rect{c.x, c.y, c.w, c.h};
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
            SDL_RenderFillRectF(r, &rect);
            break;
        }
        case Command::Kind::Copy:
        case Command::Kind::CopyWhole: {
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

void DrawCommands::Replay(SDL_Renderer* r) const {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_Rect clip = kNoClip;
    for (const Command& c : list_) {
        if (!Same(c.clip, clip)) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, Same(clip, kNoClip) ? nullptr : &clip);
        }
        Draw(r, c);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, nullptr);
}

void DrawCommands::ReplayWithin(SDL_Renderer* r, const SDL_Rect& area, uint32_t backdrop) const {
    if (Empty(area)) return;
    size_t from = list_.size();
    while (from > 0 && !Covers(list_[from - 1], area)) --from;
    SDL_Rect clip = area;
    SDL_RenderSetClipRect(r, &clip);
    if (from == 0) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, Uint8(backdrop >> 24), Uint8(backdrop >> 16),
                               Uint8(backdrop >> 8), Uint8(backdrop));
        SDL_RenderFillRect(r, &area);
    } else {
        --from;  // the call that covers it all is drawn, nothing under it
    }
    for (size_t i = from; i < list_.size(); ++i) {
        const Command& c = list_[i];
        const SDL_Rect b = Bounds(c);
        if (!SDL_HasIntersection(&b, &area)) continue;
        const SDL_Rect cut = Cut(c.clip, area);
        if (!Same(cut, clip)) {
            clip = cut;
            SDL_RenderSetClipRect(r, &clip);
        }
        Draw(r, c);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine
