// Runs the game (or a test scene) for the game binary, scene tests, end-to-end checks and
// benchmarks: one Engine with the UI, animation and drawing steps plugged in, and the commands the
// automation scripts use. Headless runs use a fixed clock of 1/60 s.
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

#include "engine/core/Math.h"
#include "engine/runtime/Engine.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class SdlRenderer;

class GameRunner {
public:
    enum class RendererKind { None, Offscreen, Window };

    struct Options {
        RendererKind renderer = RendererKind::None;
        // The fixed 1/60 s clock; false runs on real time (the windowed game).
        bool fixedClock = true;
        std::optional<uint64_t> seed;
        std::string dataDir;     // "": leave Application's choice
        std::string contentDir;  // "": leave Application's choice
        // SDL2_mixer; false (and whenever no device opens) records plays instead.
        bool realAudio = false;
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

    // Press and release at the centre of the selected active, interactable button, then one
    // frame. A button scrolled out of its scroll view is first scrolled into the middle of it, as
    // a player would. False with `error` set, and nothing pressed, when nothing matches or when a
    // tap there would reach something else: `error` then names what lies on top (a dialog's dim
    // layer, another button) as a path selector. Click taps whatever is on top.
    bool Tap(const std::string& selector, std::string* error = nullptr);
    // Press and release at a canvas point (y down), then one frame.
    void TapAt(float x, float y);
    // A drag from `from` to `to` in `steps` frames (scroll views).
    void Drag(float fromX, float fromY, float toX, float toY, int steps = 6);
    // The back key down for one frame.
    void KeyBack();

    // Raw input, in canvas pixels (y down), fed as the window's SDL events through the same path
    // (SdlInput), each followed by frames: nothing is looked up or scrolled into view first.
    // A left click (or a finger's touch) at a point, then one frame.
    void Click(float x, float y, bool finger = false);
    // Press at the first point, move to the second over `seconds` of game time (one move a
    // frame), release there; then one frame.
    void DragOver(float fromX, float fromY, float toX, float toY, double seconds,
                  bool finger = false);
    // The wheel at a point: `steps` > 0 turns it towards the player (SDL's negative y, the lower
    // part of a list comes into view); then one frame.
    void Wheel(int steps, float x, float y);
    // The key SDL names `name` ("Down", "Return", "A"; "back" for the back key) goes down, with
    // the text it types on a plain layout, for one frame. False for a name SDL does not know.
    bool Key(const std::string& name);

    // The text of the first active label matching the selector (the object's own label, else the
    // first in its hierarchy); nullopt when none.
    std::optional<std::string> TextOf(const std::string& selector);
    // The selected object (active or not), null when none.
    GameObject* Find(const std::string& selector);

    // Draws the current frame offscreen (making an offscreen renderer if there is none) and
    // writes a 720x1280 PNG.
    bool Screenshot(const std::string& path, std::string* error = nullptr);
    bool Dump(const std::string& path);
    std::string DumpJson();

    // Window mode: real-time frames until quit or the window closes.
    void RunUntilQuit();

    class Systems;

private:
    void ScrollIntoView(RectTransform* rt);
    // Why a tap at `point` would not reach `button` (what lies on top), or "" when it would.
    std::string CoveredAt(Button& button, Vector2 point);

    Options options_;
    std::string startError_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Systems> systems_;
};

}  // namespace engine
