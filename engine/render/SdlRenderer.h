// Draws the UI of the loaded and kept scenes with SDL2: into a resizable window (portrait 720x1280
// logical canvas, letterboxed, drawn at the window's own pixel size so it stays sharp on HiDPI
// screens, F11 full screen, F12 screenshot) or offscreen into a 720x1280 surface that needs no
// display at all. The runner and the game binary own one; tests
// make an offscreen one and read its pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneManager;

class SdlRenderer {
public:
    enum class Mode { Window, Offscreen };

    // Null with `error` set to one sentence naming what is missing (the font and its Debian
    // package, or the SDL failure) when it cannot start.
    static std::unique_ptr<SdlRenderer> Create(Mode mode, std::string& error,
                                               const std::string& title = "Quorna");
    struct WindowOptions {
        std::string title = "Quorna";
        std::string iconPath;       // a PNG the window system shows for the window
        std::string placementFile;  // where the window's size and place are kept between runs
    };
    static std::unique_ptr<SdlRenderer> Create(Mode mode, std::string& error,
                                               const WindowOptions& window);
    ~SdlRenderer();

    Mode GetMode() const;
    // Draws one frame of the scenes' UI (and presents it in a window), unless it would be the
    // picture already drawn.
    void Draw(SceneManager& scenes);
    // Window mode: takes the SDL events: quit, resize, F11, F12, keys and the pointer (mapped to
    // canvas pixels) into Input. Returns false when the window was closed.
    bool PollEvents();
    // The last drawn frame as a 720x1280 PNG.
    bool Screenshot(const std::string& path);
    // The last drawn frame, row by row from the top, each pixel 0xRRGGBBAA.
    std::vector<uint32_t> Pixels();
    // The last drawn frame at the resolution it was drawn at: a window draws the canvas at the
    // size it shows (1080x1920 in a 1080x1920 window), offscreen it is 720x1280.
    std::vector<uint32_t> DrawnPixels(int& w, int& h);
    // Window mode: where the canvas shows, in the window's output pixels (the bars around it).
    void Letterbox(int& x, int& y, int& w, int& h) const;
    // One pixel of it (reads the whole frame: use Pixels() for many).
    uint32_t PixelAt(int x, int y);
    // Window mode: the window pixel (as the window system counts them) that shows canvas (x, y).
    void CanvasToWindow(float x, float y, int& wx, int& wy);
    // Window mode: false while the window is minimised or hidden (nothing is drawn then).
    bool Visible() const;
    // Whether presenting waits for the display's refresh, and that refresh (0: not known).
    bool Vsync() const;
    double RefreshHz() const;
    // Window mode: rests until an event arrives or `seconds` have passed (the event stays queued).
    void WaitForEvents(double seconds);
    // Shuts SDL down once no renderer is left (which also frees SDL's own per-thread error text).
    static void ShutDownSdl();
    // Frames drawn so far, and of those the ones painted: a frame that would paint the very picture
    // the last one left is skipped, so a still screen costs almost nothing.
    int64_t FramesDrawn() const;
    int64_t FramesPainted() const;
    // The next frame is painted even if nothing changed (benchmarks of the painting itself).
    void Invalidate();
    // About how long (seconds) a frame may spend making textures and decoding the pictures it
    // shows (0, the default: no limit). A frame that runs out is not shown: the picture before it
    // stays until the next frames have made the rest, so that a new screen never costs one long
    // frame and still shows whole. The windowed game on real time sets it.
    void SetMakingBudget(double seconds);
    // The last frame was short of textures and not shown.
    bool LastFrameShort() const;
    // Window mode: how long the last frame's present took (0: nothing presented). With a driver
    // that draws on the CPU, the drawing queued in the frame is done there.
    double LastPresentSeconds() const;
    // Every frame drawn call by call straight onto the canvas, with no cached layer: the picture
    // as it was drawn before the layer (tests compare the two).
    void SetDirect(bool direct);
    // The picture on the canvas painted again whole into a new target, at the resolution it was
    // drawn at, each pixel 0xRRGGBBAA: what the frames redrawn in part must show (DrawnPixels).
    // Empty when it cannot be painted again (a texture it names was freed since).
    std::vector<uint32_t> PaintedWholePixels(int& w, int& h);
    // The rectangles (canvas pixels, x, y, w, h) the last painted frame redrew in the layer.
    std::vector<std::array<int, 4>> LastChanged() const;
    // Where F12 writes its screenshots (quorna-N.png); by default the user's pictures folder.
    void SetScreenshotDir(const std::string& dir);

    // Texture caches, for the benchmark and tests.
    size_t CachedTextures() const;

    class Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
