#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform/Files.h"

namespace engine {

WindowRect WindowPlacement::Largest(const WindowRect& usable, int frameW, int frameH) {
    int roomW = usable.w - frameW, roomH = usable.h - frameH;
    // Width and height in steps of 9 by 16, so the canvas scales without a fraction of a bar.
    int steps = std::min(roomW / 9, roomH / 16);
    int w = std::max(steps * 9, kMinWidth), h = std::max(steps * 16, kMinHeight);
    WindowRect r;
    r.w = w;
    r.h = h;
    r.x = usable.x + std::max(0, (usable.w - frameW - w) / 2);
    r.y = usable.y + std::max(0, (usable.h - frameH - h) / 2);
    return r;
}

std::optional<WindowRect> WindowPlacement::Restore(const WindowRect& saved,
                                                   const std::vector<WindowRect>& usableAreas,
                                                   int frameW, int frameH) {
    if (saved.w <= 0 || saved.h <= 0) return std::nullopt;
    const int cx = saved.x + saved.w / 2, cy = saved.y + saved.h / 2;
    for (const WindowRect& a : usableAreas) {
        if (cx < a.x || cy < a.y || cx >= a.x + a.w || cy >= a.y + a.h) continue;
        WindowRect r = saved;
        r.w = std::clamp(r.w, kMinWidth, std::max(kMinWidth, a.w - frameW));
        r.h = std::clamp(r.h, kMinHeight, std::max(kMinHeight, a.h - frameH));
        // Kept inside the area, so that the title bar can always be reached.
        r.x = std::clamp(r.x, a.x, std::max(a.x, a.x + a.w - frameW - r.w));
        r.y = std::clamp(r.y, a.y, std::max(a.y, a.y + a.h - frameH - r.h));
        return r;
    }
    return std::nullopt;
}

std::optional<WindowRect> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream fields(line);
    WindowRect r;
    std::string rest;
    if (!(fields >> r.x >> r.y >> r.w >> r.h) || (fields >> rest)) return std::nullopt;
    if (r.w <= 0 || r.h <= 0 || r.w > 100000 || r.h > 100000) return std::nullopt;
    return r;
}

bool WindowPlacement::Save(const std::string& path, const WindowRect& rect) {
    std::ostringstream line;
    line << rect.x << ' ' << rect.y << ' ' << rect.w << ' ' << rect.h << '\n';
    return platform::Files::Replace(path, line.str()).Ok();
}

}  // namespace engine
