#include "engine/runtime/GameRunner.h"

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PendingPictures.h"
#include "engine/platform/Host.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/HostedGame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {
// Raised first thing in the constructor and lowered last in the destructor, so that SDL outlasts
// each runner's renderer.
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
    void Animate(Engine&) override {
        Animation::AdvanceAll();
        // A picture taken out for later a frame, so that a level's photos spread over frames.
        PendingPictures::DecodeNext();
    }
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
    if (!options.installedAudio) Audio::Init(false);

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
        // On real time a new screen's textures are made over a few frames rather than in one
        // long one; on the fixed clock (scripts, tests) every frame shows what it was given.
        if (renderer_ && !options.fixedClock) renderer_->SetMakingBudget(kMakingBudgetSeconds);
    }
    systems_ = std::make_unique<Systems>(*this);
    engine_->AddSystem(systems_.get());
    automation_ = std::make_unique<Automation>(*this);
}

GameRunner::~GameRunner() {
    engine_->RemoveSystem(systems_.get());
    engine_.reset();  // the scenes go first: their components may still reach the renderer
    renderer_.reset();
    if (options_.installedAudio) Audio::Shutdown();
    // The last runner to go shuts SDL down; another one alive may still be drawing with it.
    if (--g_liveRunners == 0) SdlRenderer::ShutDownSdl();
}

void GameRunner::Register(const std::function<void(SceneManager&)>& registerScenes) {
    registerScenes(Scenes());
}

void GameRunner::Register(int buildIndex, std::string name, std::function<void(Scene&)> builder) {
    Scenes().Register(buildIndex, std::move(name), std::move(builder));
}

bool GameRunner::LoadScene(int buildIndex) {
    // Happens even when the index turns out to be unknown and the current scene stays.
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
    Play(automation_->Wait(seconds));
}
bool GameRunner::QuitRequested() const {
    return engine_->QuitRequested();
}

void GameRunner::Play(const FramePlan& plan) {
    for (int i = 0; i < plan.frames; ++i) {
        plan.Before(i);
        engine_->RunFrames(1);
        plan.After(i);
    }
}

bool GameRunner::Tap(const std::string& selector, std::string* error) {
    auto plan = automation_->Tap(selector, error);
    if (!plan) return false;
    Play(*plan);
    return true;
}
void GameRunner::TapAt(float x, float y) {
    Play(automation_->TapAt(x, y));
}
void GameRunner::Drag(float fromX, float fromY, float toX, float toY, int steps) {
    Play(automation_->Drag(fromX, fromY, toX, toY, steps));
}
void GameRunner::KeyBack() {
    Key("back");
}
void GameRunner::Click(float x, float y, bool finger) {
    Play(automation_->Click(x, y, finger));
}
void GameRunner::DragOver(float fromX, float fromY, float toX, float toY, double seconds,
                          bool finger) {
    Play(automation_->DragOver(fromX, fromY, toX, toY, seconds, finger));
}
void GameRunner::Wheel(int steps, float x, float y) {
    Play(automation_->Wheel(steps, x, y));
}
bool GameRunner::Key(const std::string& name) {
    auto plan = automation_->Key(name);
    if (!plan) return false;
    Play(*plan);
    return true;
}
std::optional<std::string> GameRunner::TextOf(const std::string& selector) {
    return automation_->TextOf(selector);
}
GameObject* GameRunner::Find(const std::string& selector) {
    return automation_->Find(selector);
}
bool GameRunner::Screenshot(const std::string& path, std::string* error) {
    return automation_->Screenshot(path, error);
}
bool GameRunner::Dump(const std::string& path) {
    return automation_->Dump(path);
}
std::string GameRunner::DumpJson() {
    return automation_->DumpJson();
}

SdlRenderer* GameRunner::DrawingRenderer(std::string& error) {
    if (!renderer_) renderer_ = SdlRenderer::Create(SdlRenderer::Mode::Offscreen, error);
    return renderer_.get();
}

void GameRunner::RunUntilQuit() {
    HostedGame game(*this);
    platform::MakeHost()->Run(game);
}

}  // namespace engine
