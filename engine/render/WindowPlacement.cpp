#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform/Files.h"

namespace engine {

WindowRect WindowPlacement::Largest(const WindowRect& usable, const WindowFrame& frame) {
    int roomW = usable.w - frame.Width(), roomH = usable.h - frame.Height();
    // Width and height in steps of 9 by 16, so the canvas scales without a fraction of a bar.
    int steps = std::max(0, std::min(roomW / 9, roomH / 16));
    int w = std::max(steps * 9, kMinWidth), h = std::max(steps * 16, kMinHeight);
    WindowRect r;
    r.w = w;
    r.h = h;
    r.x = usable.x + frame.left + std::max(0, (roomW - w) / 2);
    r.y = usable.y + frame.top + std::max(0, (roomH - h) / 2);
    return r;
}

WindowRect WindowPlacement::Fit(const WindowRect& inside, const WindowRect& usable,
                                const WindowFrame& frame) {
    WindowRect r = inside;
    if (r.w + frame.Width() > usable.w || r.h + frame.Height() > usable.h) {
        // Too large for this screen (left on a larger one): the largest that fits here.
        WindowRect largest = Largest(usable, frame);
        r.w = largest.w;
        r.h = largest.h;
    }
    r.w = std::max(r.w, kMinWidth);
    r.h = std::max(r.h, kMinHeight);
    // The frame's top left corner on the area first: the title bar is what moves the window.
    const int minX = usable.x + frame.left, minY = usable.y + frame.top;
    r.x = std::max(minX, std::min(r.x, usable.x + usable.w - frame.right - r.w));
    r.y = std::max(minY, std::min(r.y, usable.y + usable.h - frame.bottom - r.h));
    return r;
}

const WindowRect* WindowPlacement::AreaOf(const WindowRect& inside,
                                          const std::vector<WindowRect>& usableAreas,
                                          const WindowFrame& frame) {
    const int cx = inside.x - frame.left + (inside.w + frame.Width()) / 2;
    const int cy = inside.y - frame.top + (inside.h + frame.Height()) / 2;
    for (const WindowRect& a : usableAreas) {
        if (cx >= a.x && cy >= a.y && cx < a.x + a.w && cy < a.y + a.h) return &a;
    }
    return nullptr;
}

std::optional<WindowRect> WindowPlacement::Restore(const WindowRect& saved,
                                                   const std::vector<WindowRect>& usableAreas,
                                                   const WindowFrame& frame) {
    if (saved.w <= 0 || saved.h <= 0) return std::nullopt;
    const WindowRect* area = AreaOf(saved, usableAreas, frame);
    if (!area) return std::nullopt;
    return Fit(saved, *area, frame);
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
    // A window closed where it opened: the file says so already, and writing it again durably
    // would wait for the disk at every quit.
    if (Load(path) == rect) return true;
    std::ostringstream line;
    line << rect.x << ' ' << rect.y << ' ' << rect.w << ' ' << rect.h << '\n';
    return platform::Files::Replace(path, line.str()).Ok();
}

}  // namespace engine
