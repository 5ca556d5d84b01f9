#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlInput.h"
#include "engine/render/UiPainter.h"
#include "engine/render/WindowPlacement.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyboardFocus.h"

namespace engine {

namespace {
constexpr int kW = int(RectTransform::kCanvasWidth);
constexpr int kH = int(RectTransform::kCanvasHeight);
// A usual window frame (title bar and borders), until the window manager tells the real one.
// A frame as desktops commonly draw one, until the window manager tells the real one.
constexpr WindowFrame kFrameGuess{1, 30, 1, 1};
// The backdrop behind the canvas and in the letterbox bars.
constexpr SDL_Color kBackdrop{238, 234, 246, 255};
}  // namespace

class SdlRenderer::Impl {
public:
    Mode mode = Mode::Offscreen;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen: the canvas itself
    SDL_Texture* canvas = nullptr;   // window: the canvas, copied letterboxed to the window
    // Window: the canvas is drawn at the resolution it shows in the window, canvasW x canvasH
    // pixels at `letterbox` (output pixels), `scale` of them per canvas pixel.
    int canvasW = kW, canvasH = kH;
    float scale = 1;
    SDL_Rect letterbox{0, 0, kW, kH};
    bool videoInit = false;
    bool visible = true;
    bool vsync = false;
    double refreshHz = 0;
    int64_t framesDrawn = 0;
    int64_t framesPainted = 0;
    // The target no longer holds the last painted picture (a new window, an exposed or resized
    // one, lost render targets): paint the next frame whatever it holds.
    bool stale = true;
    // The canvas does not hold the last painted picture either (new, resized, targets reset).
    bool canvasLost = true;
    double makingBudget = 0;
    bool shortFrame = false;  // the last frame lacked textures and was not shown
    double presentSeconds = 0;
    FontLibrary fonts;
    std::unique_ptr<UiPainter> painter;
    std::vector<DrawItem> items;
    std::string screenshotDir;  // empty: the user's pictures folder

    ~Impl() {
        if (window) KeepPlace();
        painter.reset();
        if (canvas) SDL_DestroyTexture(canvas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The canvas as an RGBA surface the caller frees. The canvas is opaque (the backdrop is under
    // everything); the alpha SDL's blending leaves in it only approximates that, so it is dropped.
    // `drawn`: at the resolution it was drawn at, else as 720x1280 canvas pixels.
    SDL_Surface* ReadCanvas(bool drawn = false) {
        const int w = drawn ? canvasW : kW, h = drawn ? canvasH : kH;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!out) return nullptr;
        if (mode == Mode::Offscreen) {
            SDL_BlitSurface(surface, nullptr, out, nullptr);
        } else {
            SDL_Surface* at = out;
            if (w != canvasW || h != canvasH) {
                at =
                    SDL_CreateRGBSurfaceWithFormat(0, canvasW, canvasH, 32, SDL_PIXELFORMAT_RGBA32);
            }
            if (!at) {
                SDL_FreeSurface(out);
                return nullptr;
            }
            SDL_SetRenderTarget(renderer, canvas);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, at->pixels, at->pitch);
            SDL_SetRenderTarget(renderer, nullptr);
            if (at != out) {
                SDL_SoftStretchLinear(at, nullptr, out, nullptr);
                SDL_FreeSurface(at);
            }
        }
        for (int y = 0; y < h; ++y) {
            Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
        }
        return out;
    }

    // Window: sizes the canvas for the window's pixels now (a resize, a move to a HiDPI screen).
    bool FitCanvas() {
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
            outW = kW;
            outH = kH;
        }
        const float s = std::min(float(outW) / kW, float(outH) / kH);
        const int w = std::clamp(int(std::lround(kW * s)), 1, outW);
        const int h = std::clamp(int(std::lround(kH * s)), 1, outH);
        letterbox = {(outW - w) / 2, (outH - h) / 2, w, h};
        if (canvas && w == canvasW && h == canvasH) return true;
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return canvas != nullptr;  // too large for the driver: the last one stretched
        if (canvas) SDL_DestroyTexture(canvas);
        canvas = t;
        SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
        canvasW = w;
        canvasH = h;
        scale = float(w) / kW;
        if (painter) {
            painter->SetScale(scale);
            painter->LayerLost();  // a new texture, maybe at the old one's address
        }
        stale = true;
        canvasLost = true;
        return true;
    }

    std::string placementFile;
    std::optional<ScreenRect> ringDrawn;

    // The keyboard focus: a dark ring with a light one inside, so it shows on light and dark
    // buttons alike. `ox`, `oy`: where the canvas starts on the target, in its pixels.
    void DrawFocusRing(const ScreenRect& r, int ox = 0, int oy = 0) {
        // The ring stands 6 px outside the button, but never outside the canvas: around a
        // full-screen button (an advert) it would not show at all.
        const float x0 = std::max(r.x - 6, 0.0f), y0 = std::max(r.y - 6, 0.0f);
        const float x1 = std::min(r.x + r.w + 6, float(kW)),
                    y1 = std::min(r.y + r.h + 6, float(kH));
        auto frame = [&](int inset, SDL_Color c) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_FRect box{x0 + inset + ox / scale, y0 + inset + oy / scale, x1 - x0 - 2 * inset,
                          y1 - y0 - 2 * inset};
            SDL_RenderDrawRectF(renderer, &box);
        };
        SDL_RenderSetScale(renderer, scale, scale);
        for (int i = 0; i < 4; ++i) frame(i, SDL_Color{30, 20, 90, 255});
        for (int i = 4; i < 6; ++i) frame(i, SDL_Color{255, 255, 255, 255});
        SDL_RenderSetScale(renderer, 1, 1);
    }
    WindowRect wanted;      // where the window's frame should be, and its inside's size
    Uint64 placeFixAt = 0;  // when the window will have settled (0: done)
    int placeChecks = 0;    // a busy machine may settle it late: looked at once more then

    std::vector<WindowRect> UsableAreas() {
        std::vector<WindowRect> areas;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
        }
        return areas;
    }

    // Where the player left the window while that is on a screen, else the largest that fits
    // the first display.
    WindowRect InitialPlace(const WindowFrame& frame) {
        std::vector<WindowRect> areas = UsableAreas();
        if (!placementFile.empty()) {
            if (auto saved = WindowPlacement::Load(placementFile)) {
                // Kept as it was; moved for the real frame once the window is up (FixPlace), as
                // a guessed one would put it off from where the player left it.
                if (auto r = WindowPlacement::Restore(*saved, areas, WindowFrame{})) return *r;
                Log::Info("The window's kept place is off every screen: it opens centred");
            }
        }
        if (areas.empty()) return {0, 0, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight};
        return WindowPlacement::Largest(areas[0], frame);
    }

    void SetIcon(const std::string& path) {
        if (path.empty()) return;
        SDL_Surface* icon = IMG_Load(path.c_str());
        if (!icon) {
            Log::Error("The window icon does not load: " + path);
            return;
        }
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

    // The window manager's frame is known only once the window is up, and a new window may be
    // put off from where it asked to be by that frame (a later move is exact). So once the window
    // has settled, it is sized for the screen with its real frame and moved where it belongs.
    void FixPlace() {
        if (placeFixAt == 0 || SDL_GetTicks64() < placeFixAt) return;
        placeFixAt = ++placeChecks < 2 ? SDL_GetTicks64() + 1000 : 0;
        WindowFrame frame;
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) != 0) {
            frame = WindowFrame{};  // no frame told (none drawn, or no window manager)
        }
        WindowRect now;
        SDL_GetWindowPosition(window, &now.x, &now.y);
        SDL_GetWindowSize(window, &now.w, &now.h);
        std::vector<WindowRect> areas = UsableAreas();
        const WindowRect* on = WindowPlacement::AreaOf(wanted, areas, frame);
        if (!on && !areas.empty()) on = &areas[0];
        if (!on) return;
        // The whole frame on the screen, the title bar above the inside included.
        const WindowRect want = WindowPlacement::Fit(wanted, *on, frame);
        if (want.w != now.w || want.h != now.h) SDL_SetWindowSize(window, want.w, want.h);
        if (want.x != now.x || want.y != now.y) {
            SDL_SetWindowPosition(window, want.x, want.y);
        }
        // Moving rewrites the size hints on X11, the minimum among them.
        SDL_SetWindowMinimumSize(window, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    }

    void KeepPlace() {
        if (placementFile.empty()) return;
        Uint32 flags = SDL_GetWindowFlags(window);
        if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
        WindowRect r;
        SDL_GetWindowPosition(window, &r.x, &r.y);
        SDL_GetWindowSize(window, &r.w, &r.h);
        if (!WindowPlacement::Save(placementFile, r)) {
            Log::Error("The window's place is not kept: " + placementFile + " cannot be written");
        }
    }

    // A name not taken yet, so that the shots of an earlier run stay.
    std::string NextScreenshotPath() const {
        std::string dir = screenshotDir.empty() ? platform::Paths::Pictures() : screenshotDir;
        std::error_code ec;
        for (int n = 1;; ++n) {
            std::string path = dir + "/quorna-" + std::to_string(n) + ".png";
            if (!std::filesystem::exists(path, ec) || n >= 100000) return path;
        }
    }

    Vector2 WindowToCanvas(float wx, float wy) {
        float lx = wx, ly = wy;
        SDL_RenderWindowToLogical(renderer, int(wx), int(wy), &lx, &ly);
        return {lx, ly};
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::Create(Mode mode, std::string& error,
                                                 const std::string& title) {
    WindowOptions window;
    window.title = title;
    return Create(mode, error, window);
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(Mode mode, std::string& error,
                                                 const WindowOptions& window) {
    const std::string& title = window.title;
    auto impl = std::make_unique<Impl>();
    impl->mode = mode;
    if (!impl->fonts.Open()) {
        error = FontLibrary::MissingFontMessage();
        return nullptr;
    }
    if (mode == Mode::Offscreen) {
        // A software renderer on a plain surface: no display, no X server. ARGB8888, as SDL blends
        // a translucent fill (a dialog's dimmed screen) into that format several times faster
        // than into any other; the pixels are read out as RGBA all the same.
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (impl->surface) {
            SDL_SetSurfaceBlendMode(impl->surface, SDL_BLENDMODE_NONE);  // copied out as it is
            impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
        }
        if (!impl->renderer) {
            error = std::string("The offscreen SDL renderer does not start: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // In the browser the host gives each frame back to the page itself; SDL would otherwise
        // yield inside every present as well, cutting a frame in two (only its browser build
        // reads this).
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL cannot open a window (") + SDL_GetError() +
                    "); start the game from a desktop session, or use --headless";
            return nullptr;
        }
        impl->videoInit = true;
        // With no display SDL falls back to a driver that draws nowhere; a player would see a
        // game running without a window. Only someone who asked for such a driver gets it.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
            !(asked && std::string(asked) == driver)) {
            error =
                "There is no display to open the game window on (DISPLAY is not set); start "
                "the game from a desktop session, or use --headless";
            return nullptr;
        }
        impl->placementFile = window.placementFile;
#ifdef __EMSCRIPTEN__
        // In the browser the page sizes the canvas (its CSS, drawn at the screen's pixel ratio)
        // and SDL follows it: a place or a smallest size of the window's own would set the
        // canvas's pixels apart from its size on the page, and draw it blurred.
        impl->placementFile.clear();
#endif
        WindowRect place = impl->InitialPlace(kFrameGuess);
        impl->window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (impl->window) {
#ifndef __EMSCRIPTEN__
            SDL_SetWindowMinimumSize(impl->window, WindowPlacement::kMinWidth,
                                     WindowPlacement::kMinHeight);
            impl->wanted = place;
            impl->placeFixAt = SDL_GetTicks64() + 600;
#endif
            impl->SetIcon(window.iconPath);
            // Vsync where the driver offers it; the game loop caps the frame rate otherwise.
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
            const Uint32 tries[] = {SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC,
                                    SDL_RENDERER_TARGETTEXTURE, SDL_RENDERER_SOFTWARE};
            for (Uint32 flags : tries) {
                if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
            }
            SDL_RendererInfo info{};
            if (impl->renderer && SDL_GetRendererInfo(impl->renderer, &info) == 0)
                impl->vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
            SDL_DisplayMode display{};
            if (SDL_GetWindowDisplayMode(impl->window, &display) == 0)
                impl->refreshHz = display.refresh_rate;
            impl->visible =
                !(SDL_GetWindowFlags(impl->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
        }
        if (!impl->renderer || !impl->FitCanvas()) {
            error = std::string("SDL cannot make the game window: ") + SDL_GetError();
            return nullptr;
        }
        // Letterboxed: the 720x1280 canvas keeps its shape in any window. Pointer events come in
        // canvas pixels through it; drawing copies the canvas to the letterbox itself.
        SDL_RenderSetLogicalSize(impl->renderer, kW, kH);
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->painter = std::make_unique<UiPainter>(impl->renderer, impl->fonts);
    impl->painter->SetScale(impl->scale);
    // The window's canvas texture keeps its pixels: the painter redraws it where a frame changed
    // and it goes to the window as it is, the focus ring drawn over it there.
    impl->painter->SetTargetIsLayer(impl->canvas != nullptr);
    impl->painter->SetCanvas(
        impl->surface ? impl->surface->format->format : uint32_t(SDL_PIXELFORMAT_RGBA32),
        uint32_t(kBackdrop.r) << 24 | uint32_t(kBackdrop.g) << 16 | uint32_t(kBackdrop.b) << 8 |
            255);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

SdlRenderer::Mode SdlRenderer::GetMode() const {
    return impl_->mode;
}

void SdlRenderer::Draw(SceneManager& scenes) {
    Impl& m = *impl_;
    ++m.framesDrawn;
    DrawList::Collect(scenes, m.items);
    if (m.mode == Mode::Window) m.FitCanvas();
    const std::optional<ScreenRect> ring = KeyboardFocus::FocusRect();
    if (ring != m.ringDrawn) m.stale = true;
    // A canvas that lost its picture has nothing to keep showing: it is painted whole at once.
    m.painter->SetMakingBudget(m.canvasLost ? 0 : m.makingBudget);
    // A frame that would draw what is on the canvas already is not drawn (nor presented).
    const bool changed = m.painter->Prepare(m.items);
    m.shortFrame = !m.painter->Complete();
    m.presentSeconds = 0;
    if (!changed && !m.stale) return;
    // Short of textures, the frame is not painted: the window shows the canvas's picture again
    // if it must, and the next frames make the rest.
    if (m.shortFrame && !m.stale) return;
    const bool whole = m.stale;
    m.stale = false;
    if (!m.shortFrame) {
        m.ringDrawn = ring;
        m.canvasLost = false;
        ++m.framesPainted;
        if (m.canvas) SDL_SetRenderTarget(m.renderer, m.canvas);
        // The painter covers the whole canvas, backdrop included: nothing to clear under it.
        m.painter->Replay(whole);
        if (ring && !m.canvas) m.DrawFocusRing(*ring);
    }
    if (m.canvas) {
        SDL_SetRenderTarget(m.renderer, nullptr);
        // Pixel for pixel into the letterbox, in output pixels; the logical size is only lifted
        // while copying, between the event polls that rely on it.
        SDL_RenderSetLogicalSize(m.renderer, 0, 0);
        SDL_SetRenderDrawColor(m.renderer, 40, 36, 52, 255);
        SDL_RenderClear(m.renderer);
        SDL_Rect src{0, 0, m.canvasW, m.canvasH};
        SDL_RenderCopy(m.renderer, m.canvas, &src, &m.letterbox);
        if (m.ringDrawn) m.DrawFocusRing(*m.ringDrawn, m.letterbox.x, m.letterbox.y);
        const uint64_t before = SDL_GetPerformanceCounter();
        SDL_RenderPresent(m.renderer);
        m.presentSeconds =
            double(SDL_GetPerformanceCounter() - before) / double(SDL_GetPerformanceFrequency());
        SDL_RenderSetLogicalSize(m.renderer, kW, kH);
    } else {
        SDL_RenderFlush(m.renderer);
    }
}

bool SdlRenderer::PollEvents() {
    Impl& m = *impl_;
    if (m.mode != Mode::Window) return true;
    m.FixPlace();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_RENDER_TARGETS_RESET:
                m.stale = true;
                m.canvasLost = true;
                m.painter->LayerLost();
                break;
            case SDL_RENDER_DEVICE_RESET:
                TexturesLost();
                break;
            case SDL_WINDOWEVENT:
                m.stale = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        m.visible = false;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_EXPOSED:
                        m.visible = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    bool full = SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(m.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else if (e.key.keysym.sym == SDLK_F12) {
                    std::string path = m.NextScreenshotPath();
                    if (Screenshot(path)) Log::Info("Screenshot: " + path);
                }
                SdlInput::Feed(e, {});
                break;
            }
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                SdlInput::Feed(e, m.WindowToCanvas(float(mx), float(my)));
                break;
            }
            default:
                SdlInput::Feed(e, {});
                break;
        }
    }
    return open;
}

void SdlRenderer::TexturesLost() {
    Impl& m = *impl_;
    m.painter->TexturesLost();
    // The window's canvas is made again at the next frame.
    if (m.canvas) SDL_DestroyTexture(m.canvas);
    m.canvas = nullptr;
    m.stale = true;
    m.canvasLost = true;
}

bool SdlRenderer::Screenshot(const std::string& path) {
    SDL_Surface* s = impl_->ReadCanvas();
    if (!s) return false;
    // Encoded in memory and written through the platform's files, whole or not at all. Room for
    // the worst a PNG can be: every pixel stored, a filter byte a row, the chunks' headers.
    std::vector<uint8_t> png(size_t(s->h) * (size_t(s->w) * 4 + 1) * 101 / 100 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
    bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    std::string why = ok ? "" : IMG_GetError();
    if (rw) {
        png.resize(ok ? size_t(SDL_RWtell(rw)) : 0);
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(s);
    if (ok) {
        const std::string parent = std::filesystem::path(path).parent_path().string();
        if (!parent.empty()) platform::Paths::MakePrivateFolder(parent);
        platform::Error e = platform::Files::Replace(path, png);
        ok = e.Ok();
        why = e.Text();
    }
    if (!ok) Log::Error("Screenshot not written to " + path + ": " + why);
    return ok;
}

std::vector<uint32_t> SdlRenderer::Pixels() {
    std::vector<uint32_t> out;
    SDL_Surface* s = impl_->ReadCanvas();
    if (!s) return out;
    out.resize(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kW; ++x) {
            const Uint8* p = row + x * 4;
            out[size_t(y) * kW + x] =
                uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
    }
    SDL_FreeSurface(s);
    return out;
}

std::vector<uint32_t> SdlRenderer::DrawnPixels(int& w, int& h) {
    std::vector<uint32_t> out;
    w = h = 0;
    SDL_Surface* s = impl_->ReadCanvas(true);
    if (!s) return out;
    w = s->w;
    h = s->h;
    out.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8* p = row + x * 4;
            out[size_t(y) * w + x] =
                uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
    }
    SDL_FreeSurface(s);
    return out;
}

void SdlRenderer::Letterbox(int& x, int& y, int& w, int& h) const {
    x = impl_->letterbox.x;
    y = impl_->letterbox.y;
    w = impl_->letterbox.w;
    h = impl_->letterbox.h;
}

uint32_t SdlRenderer::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kW || y >= kH) return 0;
    std::vector<uint32_t> px = Pixels();
    return px.empty() ? 0 : px[size_t(y) * kW + x];
}

void SdlRenderer::CanvasToWindow(float x, float y, int& wx, int& wy) {
    wx = int(x);
    wy = int(y);
    if (impl_->mode == Mode::Window) SDL_RenderLogicalToWindow(impl_->renderer, x, y, &wx, &wy);
}

bool SdlRenderer::Visible() const {
    return impl_->visible;
}

bool SdlRenderer::Vsync() const {
    return impl_->vsync;
}

double SdlRenderer::RefreshHz() const {
    return impl_->refreshHz;
}

void SdlRenderer::ShutDownSdl() {
    while (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

void SdlRenderer::WaitForEvents(double seconds) {
    if (impl_->mode != Mode::Window || seconds <= 0) return;
    SDL_WaitEventTimeout(nullptr, int(seconds * 1000 + 0.5));
}

int64_t SdlRenderer::FramesDrawn() const {
    return impl_->framesDrawn;
}

int64_t SdlRenderer::FramesPainted() const {
    return impl_->framesPainted;
}

void SdlRenderer::Invalidate() {
    impl_->stale = true;
}

void SdlRenderer::SetMakingBudget(double seconds) {
    impl_->makingBudget = seconds;
}

bool SdlRenderer::LastFrameShort() const {
    return impl_->shortFrame;
}

double SdlRenderer::LastPresentSeconds() const {
    return impl_->presentSeconds;
}

void SdlRenderer::SetDirect(bool direct) {
    impl_->painter->SetDirect(direct);
    impl_->stale = true;
}

std::vector<uint32_t> SdlRenderer::PaintedWholePixels(int& w, int& h) {
    Impl& m = *impl_;
    std::vector<uint32_t> out;
    w = m.canvasW;
    h = m.canvasH;
    SDL_Texture* before = SDL_GetRenderTarget(m.renderer);
    const uint32_t format =
        m.surface ? m.surface->format->format : uint32_t(SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = SDL_CreateTexture(m.renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return out;
    SDL_SetRenderTarget(m.renderer, t);
    if (m.painter->ReplayWhole()) {
        if (m.ringDrawn && !m.canvas) m.DrawFocusRing(*m.ringDrawn);
        out.resize(size_t(w) * h);
        SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, out.data(), w * 4);
        for (uint32_t& p : out) p |= 255;  // opaque, as the canvas is read
    }
    SDL_SetRenderTarget(m.renderer, before);
    SDL_DestroyTexture(t);
    return out;
}

std::vector<std::array<int, 4>> SdlRenderer::LastChanged() const {
    std::vector<std::array<int, 4>> out;
    for (const SDL_Rect& r : impl_->painter->LastChanged()) out.push_back({r.x, r.y, r.w, r.h});
    return out;
}

void SdlRenderer::SetScreenshotDir(const std::string& dir) {
    impl_->screenshotDir = dir;
}

size_t SdlRenderer::CachedTextures() const {
    return impl_->painter->CachedTextures();
}

}  // namespace engine
