// The demo play screen in a real window, for the end-to-end check: prints where the hint button is
// in window pixels ("CLICK x y"), and exits 0 once a click has reached that button, 1 when none
// came within 20 seconds.
#include <chrono>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/DemoScene.h"

int main() {
    engine::GameRunner::Options o;
    o.renderer = engine::GameRunner::RendererKind::Window;
    o.fixedClock = false;
    o.windowTitle = "Quorna demo";
    engine::GameRunner run(o);
    if (!run.StartError().empty()) {
        std::fprintf(stderr, "demo: %s\n", run.StartError().c_str());
        return 2;
    }
    run.Register(demo::RegisterDemoScenes);
    run.LoadScene(0);
    run.Frames(3);
    engine::GameObject* hint = run.Find("name=HintButton");
    bool clicked = false;
    hint->GetComponent<engine::Button>()->onClick.AddListener([&] {
        clicked = true;
        engine::Application::Quit();
    });
    engine::Vector2 c = hint->GetComponent<engine::RectTransform>()->Screen().Center();
    int wx = 0, wy = 0;
    run.Renderer()->CanvasToWindow(c.x, c.y, wx, wy);
    std::printf("CLICK %d %d\n", wx, wy);
    std::fflush(stdout);

    auto start = std::chrono::steady_clock::now();
    while (!run.QuitRequested()) {
        run.Frames(1);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) break;
    }
    std::printf(clicked ? "CLICKED\n" : "NO CLICK\n");
    return clicked ? 0 : 1;
}
