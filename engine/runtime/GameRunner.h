// Wires the game (or a test scene) to the engine for the game binary, scene tests, end-to-end
// checks and benchmarks: one Engine with the UI, animation and drawing steps plugged in, the
// renderer, and the automation driver (Automation) whose commands tests and scripts use. Frames run
// through a platform host (HostedGame) in the programs, and directly in tests. Headless runs use a
// fixed clock of 1/60 s.
//
//   engine::GameRunner run({.renderer = engine::GameRunner::RendererKind::None});
//   run.Register(RegisterGameScenes);
//   run.LoadScene(0);
//   run.Tap("text=English");
//   run.Wait(1.5);
//   EXPECT_EQ(run.TextOf("name=progresText"), "1 - 20");
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/FramePlan.h"

namespace engine {

class GameObject;
class SdlRenderer;

class GameRunner {
public:
    enum class RendererKind { None, Offscreen, Window };
    // What a windowed frame on real time may spend making textures: with the rest of a frame it
    // stays well inside 8 ms.
    static constexpr double kMakingBudgetSeconds = 0.003;

    struct Options {
        RendererKind renderer = RendererKind::None;
        // The fixed 1/60 s clock; false runs on real time (the windowed game).
        bool fixedClock = true;
        std::optional<uint64_t> seed;
        std::string dataDir;     // "": leave Application's choice
        std::string contentDir;  // "": leave Application's choice
        // Plays through the audio backend the program's main installed (and shuts it down with
        // the runner); false gives each runner a fresh recorder of what played (tests).
        bool installedAudio = false;
        // Logs stay off stderr (tests).
        bool quietLog = false;
        std::string windowTitle = "Quorna";
        // Window mode: the window's icon (PNG) and the file that keeps its size and place.
        std::string windowIcon;
        std::string windowPlacementFile;
    };

    explicit GameRunner(const Options& options);
    GameRunner() : GameRunner(Options{}) {}
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Empty when it started; otherwise one sentence on what is missing (the font, SDL).
    const std::string& StartError() const { return startError_; }

    Engine& GetEngine() { return *engine_; }
    SceneManager& Scenes() { return engine_->Scenes(); }
    SdlRenderer* Renderer() { return renderer_.get(); }

    void Register(const std::function<void(SceneManager&)>& registerScenes);
    void Register(int buildIndex, std::string name, std::function<void(Scene&)> builder);
    bool LoadScene(int buildIndex);

    void Frames(int n);
    void Wait(double seconds);  // fixed steps of 1/60 s
    bool QuitRequested() const;
    // Plays a plan of automated input through, all its frames at once.
    void Play(const FramePlan& plan);

    // The automation driver's commands (see Automation), each played through at once.
    Automation& Automate() { return *automation_; }
    bool Tap(const std::string& selector, std::string* error = nullptr);
    void TapAt(float x, float y);
    void Drag(float fromX, float fromY, float toX, float toY, int steps = 6);
    // The back key down for one frame.
    void KeyBack();
    void Click(float x, float y, bool finger = false);
    void DragOver(float fromX, float fromY, float toX, float toY, double seconds,
                  bool finger = false);
    void Wheel(int steps, float x, float y);
    bool Key(const std::string& name);
    std::optional<std::string> TextOf(const std::string& selector);
    GameObject* Find(const std::string& selector);
    bool Screenshot(const std::string& path, std::string* error = nullptr);
    bool Dump(const std::string& path);
    std::string DumpJson();

    // The renderer to draw a picture with: the window's, else an offscreen one made now. Null
    // (with `error`) when none can be made.
    SdlRenderer* DrawingRenderer(std::string& error);

    // The game on this platform's host, until it quits or the window closes (real time in a
    // window).
    void RunUntilQuit();

    class Systems;

private:
    Options options_;
    std::string startError_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Systems> systems_;
    std::unique_ptr<Automation> automation_;
};

}  // namespace engine
