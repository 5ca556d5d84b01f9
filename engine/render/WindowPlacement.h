// Where the game window opens and how large: the largest portrait 9:16 window that fits the
// usable part of the display with the window manager's frame around it (never smaller than
// 360x640), or the size and place it had when the player last closed it, kept in a small file.
// Places are those of the window's inside, as SDL counts them; the frame sits around that, its
// title bar above. SdlRenderer asks it when it opens the window, again once the real frame is
// known, and tells it when the window closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

// The window manager's frame around the window's inside, in pixels a side.
struct WindowFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return left + right; }
    int Height() const { return top + bottom; }
};

class WindowPlacement {
public:
    static constexpr int kMinWidth = 360;
    static constexpr int kMinHeight = 640;

    // The largest 9:16 inside that, with `frame` around it, fits in `usable`; centred there.
    // Never below the minimum, even on a smaller screen.
    static WindowRect Largest(const WindowRect& usable, const WindowFrame& frame);
    // The saved window when it still shows on one of the usable areas (its middle lies on one),
    // shrunk to fit that area and moved so that its frame, title bar included, lies on it;
    // nothing when it is off every area.
    static std::optional<WindowRect> Restore(const WindowRect& saved,
                                             const std::vector<WindowRect>& usableAreas,
                                             const WindowFrame& frame);
    // `inside` moved, and shrunk to the largest that fits when it is too large, so that it lies
    // on `usable` with its whole frame.
    static WindowRect Fit(const WindowRect& inside, const WindowRect& usable,
                          const WindowFrame& frame);
    // The usable area that the middle of `inside` with its frame lies on; null when none.
    static const WindowRect* AreaOf(const WindowRect& inside,
                                    const std::vector<WindowRect>& usableAreas,
                                    const WindowFrame& frame);

    // One line "x y w h"; nothing when the file is missing or is not such a line.
    static std::optional<WindowRect> Load(const std::string& path);
    // Writes `rect` (durably, replacing the file) unless the file holds it already.
    static bool Save(const std::string& path, const WindowRect& rect);
};

}  // namespace engine
