#include "engine/runtime/GameRunner.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/Selector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
int g_liveRunners = 0;
}

// The runner's hooks in the frame loop: window events and taps, animations, layout and drawing.
class GameRunner::Systems : public EngineSystem {
public:
    explicit Systems(GameRunner& runner) : runner_(runner) {}

    void Input(Engine& e) override {
        if (SdlRenderer* r = runner_.renderer_.get();
            r && r->GetMode() == SdlRenderer::Mode::Window) {
            if (!r->PollEvents()) Application::Quit();
        }
        Input::BeginFrame();
        std::vector<PointerEvent> pointer = Input::TakePointerEvents();
        EventSystem::Process(e.Scenes(), pointer);
        KeyboardFocus::Process(e.Scenes(), !pointer.empty());
    }
    void Animate(Engine&) override { Animation::AdvanceAll(); }
    void Draw(Engine& e) override {
        // Layout once more, so what is drawn and dumped includes this frame's changes.
        LayoutGroup::ApplyAll(e.Scenes());
        // A minimised or hidden window is not drawn into; the frame's updates still happen.
        if (runner_.renderer_ && runner_.renderer_->Visible()) runner_.renderer_->Draw(e.Scenes());
    }

private:
    using EngineSystem::Input;
    GameRunner& runner_;
};

GameRunner::GameRunner(const Options& options) : options_(options) {
    ++g_liveRunners;
    Application::PinLocalTimeZone();
    if (options.quietLog) Log::SetQuiet(true);
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    if (!options.contentDir.empty()) Application::SetDataPath(options.contentDir);
    Application::SetOpenUrlLogsOnly(options.renderer != RendererKind::Window);
    Input::Reset();
    EventSystem::Reset();
    Audio::Init(options.realAudio);

    Engine::Options eo;
    eo.fixedStep = options.fixedClock;
    eo.seed = options.seed;
    engine_ = std::make_unique<Engine>(eo);
    if (options.renderer != RendererKind::None) {
        auto mode = options.renderer == RendererKind::Window ? SdlRenderer::Mode::Window
                                                             : SdlRenderer::Mode::Offscreen;
        SdlRenderer::WindowOptions window;
        window.title = options.windowTitle;
        window.iconPath = options.windowIcon;
        window.placementFile = options.windowPlacementFile;
        renderer_ = SdlRenderer::Create(mode, startError_, window);
    }
    systems_ = std::make_unique<Systems>(*this);
    engine_->AddSystem(systems_.get());
}

GameRunner::~GameRunner() {
    engine_->RemoveSystem(systems_.get());
    engine_.reset();  // the scenes go first: their components may still reach the renderer
    renderer_.reset();
    if (options_.realAudio) Audio::Shutdown();
    // The last runner to go shuts SDL down (which also frees SDL's own per-thread error text);
    // another one alive may still be drawing with it.
    if (--g_liveRunners == 0) {
        while (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }
}

void GameRunner::Register(const std::function<void(SceneManager&)>& registerScenes) {
    registerScenes(Scenes());
}

void GameRunner::Register(int buildIndex, std::string name, std::function<void(Scene&)> builder) {
    Scenes().Register(buildIndex, std::move(name), std::move(builder));
}

bool GameRunner::LoadScene(int buildIndex) {
    EventSystem::Reset();
    if (!Scenes().HasScene(buildIndex)) {
        Log::Error("No scene " + std::to_string(buildIndex));
        return false;
    }
    return Scenes().LoadNow(buildIndex);
}

void GameRunner::Frames(int n) {
    engine_->RunFrames(n);
}
void GameRunner::Wait(double seconds) {
    engine_->AdvanceSeconds(seconds);
}
bool GameRunner::QuitRequested() const {
    return engine_->QuitRequested();
}

bool GameRunner::Tap(const std::string& selector, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    auto sel = Selector::Parse(selector);
    if (!sel) return fail("not a selector: " + selector);
    LayoutGroup::ApplyAll(Scenes());
    int seen = 0;
    for (GameObject* o : sel->Matches(Scenes(), true)) {
        Button* b = o->GetComponent<Button>();
        if (!b) b = o->GetComponentInChildren<Button>();
        if (!b || !b->interactable || !b->IsActiveAndEnabled()) continue;
        auto* rt = b->Owner()->GetComponent<RectTransform>();
        if (!rt || ++seen < sel->index) continue;
        ScrollIntoView(rt);
        Vector2 c = rt->Screen().Center();
        // A player's finger lands on what is drawn on top: a script that taps a button under a
        // dialog must hear about the dialog rather than tap it by accident.
        if (std::string why = CoveredAt(*b, c); !why.empty()) return fail(why);
        TapAt(c.x, c.y);
        return true;
    }
    return fail("no active, interactable button matches " + sel->ToString());
}

std::string GameRunner::CoveredAt(Button& button, Vector2 point) {
    const std::string target = Selector::PathOf(*button.Owner());
    auto at = [&] {
        return " at (" + std::to_string(int(std::lround(point.x))) + ", " +
               std::to_string(int(std::lround(point.y))) + ")";
    };
    if (point.x < 0 || point.y < 0 || point.x > RectTransform::kCanvasWidth ||
        point.y > RectTransform::kCanvasHeight) {
        return target + " is off the screen" + at();
    }
    Graphic* top = EventSystem::RaycastGraphic(Scenes(), point);
    if (!top) return "nothing takes a tap" + at() + ", the middle of " + target;
    Button* reached = EventSystem::ButtonAt(Scenes(), point);
    if (reached == &button) return "";
    std::string cover = Selector::PathOf(*top->Owner());
    if (reached && reached->Owner() != top->Owner()) {
        cover += " (on the button " + Selector::PathOf(*reached->Owner()) + ")";
    }
    return target + " is covered by " + cover + at();
}

void GameRunner::ScrollIntoView(RectTransform* rt) {
    for (GameObject* o = rt->Owner()->Parent(); o; o = o->Parent()) {
        auto* sv = o->GetComponent<ScrollView>();
        if (!sv || !sv->content) continue;
        ScreenRect view = RectTransform::Of(o)->Screen(), r = rt->Screen();
        if (r.y >= view.y && r.y + r.h <= view.y + view.h) continue;
        // As a player would: scroll until the button sits in the middle of the view.
        sv->ScrollBy((r.y + r.h / 2) - (view.y + view.h / 2));
        LayoutGroup::ApplyAll(Scenes());
    }
}

void GameRunner::TapAt(float x, float y) {
    Input::QueuePointer({PointerEvent::Type::Down, {x, y}});
    Input::QueuePointer({PointerEvent::Type::Up, {x, y}});
    Frames(1);
}

void GameRunner::Drag(float fromX, float fromY, float toX, float toY, int steps) {
    steps = std::max(1, steps);
    Input::QueuePointer({PointerEvent::Type::Down, {fromX, fromY}});
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        Input::QueuePointer({PointerEvent::Type::Move, {Lerp(fromX, toX, t), Lerp(fromY, toY, t)}});
        Frames(1);
    }
    Input::QueuePointer({PointerEvent::Type::Up, {toX, toY}});
    Frames(1);
}

void GameRunner::KeyBack() {
    Key("back");
}

namespace {

SDL_Event MouseButton(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::lround(x));
    e.button.y = int(std::lround(y));
    return e;
}

SDL_Event MouseMotion(float x, float y, bool pressed) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
    e.motion.x = int(std::lround(x));
    e.motion.y = int(std::lround(y));
    return e;
}

SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.x = x / RectTransform::kCanvasWidth;
    e.tfinger.y = y / RectTransform::kCanvasHeight;
    e.tfinger.pressure = 1;
    return e;
}

void Feed(const SDL_Event& e) {
    SdlInput::Feed(e, {});
}

}  // namespace

void GameRunner::Click(float x, float y, bool finger) {
    if (finger) {
        Feed(Finger(SDL_FINGERDOWN, x, y));
        Feed(Finger(SDL_FINGERUP, x, y));
    } else {
        Feed(MouseMotion(x, y, false));
        Feed(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        Feed(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    }
    Frames(1);
}

void GameRunner::DragOver(float fromX, float fromY, float toX, float toY, double seconds,
                          bool finger) {
    int frames = std::max(1, int(std::lround(seconds * 60)));
    if (finger) {
        Feed(Finger(SDL_FINGERDOWN, fromX, fromY));
    } else {
        Feed(MouseMotion(fromX, fromY, false));
        Feed(MouseButton(SDL_MOUSEBUTTONDOWN, fromX, fromY));
    }
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        float x = Lerp(fromX, toX, t), y = Lerp(fromY, toY, t);
        Feed(finger ? Finger(SDL_FINGERMOTION, x, y) : MouseMotion(x, y, true));
        Frames(1);
    }
    Feed(finger ? Finger(SDL_FINGERUP, toX, toY) : MouseButton(SDL_MOUSEBUTTONUP, toX, toY));
    Frames(1);
}

void GameRunner::Wheel(int steps, float x, float y) {
    Feed(MouseMotion(x, y, false));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -steps;
    e.wheel.preciseY = float(-steps);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SdlInput::Feed(e, {x, y});
    Frames(1);
}

bool GameRunner::Key(const std::string& name) {
    // "Shift+Tab": the shift key is held while the other goes down and up.
    bool shift = false;
    auto key = SdlInput::KeyFromName(name, &shift);
    if (!key) return false;
    auto keyEvent = [](Uint32 type, SDL_Keycode k, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        e.key.keysym.mod = mod;
        return e;
    };
    const Uint16 mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    if (shift) Feed(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, mod));
    Feed(keyEvent(SDL_KEYDOWN, *key, mod));
    // A printable key types its own character, as on a plain layout (capitals with Shift).
    if (*key >= 32 && *key < 127) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        char c = char(*key);
        t.text.text[0] = shift && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        Feed(t);
    }
    Frames(1);
    Feed(keyEvent(SDL_KEYUP, *key, mod));
    if (shift) Feed(keyEvent(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE));
    return true;
}

GameObject* GameRunner::Find(const std::string& selector) {
    auto sel = Selector::Parse(selector);
    if (!sel) return nullptr;
    auto all = sel->Matches(Scenes(), false);
    return sel->index <= int(all.size()) ? all[size_t(sel->index - 1)] : nullptr;
}

std::optional<std::string> GameRunner::TextOf(const std::string& selector) {
    auto sel = Selector::Parse(selector);
    if (!sel) return std::nullopt;
    int seen = 0;
    for (GameObject* o : sel->Matches(Scenes(), true)) {
        Text* t = o->GetComponent<Text>();
        if (!t || !t->IsActiveAndEnabled()) t = o->GetComponentInChildren<Text>();
        if (!t || ++seen < sel->index) continue;
        return t->text;
    }
    return std::nullopt;
}

bool GameRunner::Screenshot(const std::string& path, std::string* error) {
    if (!renderer_) {
        std::string why;
        renderer_ = SdlRenderer::Create(SdlRenderer::Mode::Offscreen, why);
        if (!renderer_) {
            if (error) *error = why;
            return false;
        }
    }
    LayoutGroup::ApplyAll(Scenes());
    renderer_->Draw(Scenes());
    bool ok = renderer_->Screenshot(path);
    if (!ok && error) *error = "cannot write " + path;
    return ok;
}

bool GameRunner::Dump(const std::string& path) {
    LayoutGroup::ApplyAll(Scenes());
    return SceneDump::Write(Scenes(), path);
}

std::string GameRunner::DumpJson() {
    LayoutGroup::ApplyAll(Scenes());
    return SceneDump::Json(Scenes());
}

void GameRunner::RunUntilQuit() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!QuitRequested()) {
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine_->Frame(dt);
        SdlRenderer* r = renderer_.get();
        if (!r || r->GetMode() != SdlRenderer::Mode::Window) continue;
        double spent = std::chrono::duration<double>(Clock::now() - now).count();
        double rest = FramePacer::RestAfter(spent, {r->Visible(), r->Vsync(), r->RefreshHz()});
        if (!r->Visible())
            r->WaitForEvents(rest);
        else if (rest > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
}

}  // namespace engine
