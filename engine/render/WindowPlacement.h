// Where the game window opens and how large: the largest portrait 9:16 window that fits the
// usable part of the display (never smaller than 360x640), or the size and place it had when the
// player last closed it, kept in a small file. SdlRenderer asks it when it opens the window and
// tells it when the window closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
public:
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 640;

    // The largest 9:16 client area that, with a frame of `frameW` x `frameH` around it, fits in
    // `usable`; centred there. Never below the minimum, even on a smaller screen.
    static WindowRect Largest(const WindowRect& usable, int frameW, int frameH);
    // The saved window when it still shows on one of the usable areas (at least its middle lies
    // on one), shrunk to fit that area and kept at least the minimum; nothing otherwise.
    static std::optional<WindowRect> Restore(const WindowRect& saved,
                                             const std::vector<WindowRect>& usableAreas, int frameW,
                                             int frameH);

    // One line "x y w h"; nothing when the file is missing or is not such a line.
    static std::optional<WindowRect> Load(const std::string& path);
    static bool Save(const std::string& path, const WindowRect& rect);
};

}  // namespace engine
