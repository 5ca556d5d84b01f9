// The real game in a real window, for the end-to-end check: it prints where to click next in
// window pixels ("CLICK x y what") and waits for the click to have its effect: a language, the
// first level, the rules' OK, then the tiles of the level's first word. It writes a screenshot of
// the window after each step into OUT_DIR and exits 0 once the word is solved, 1 when a step did
// not happen within 20 seconds.
// usage: quorna_e2e_play DATA_DIR CONTENT_DIR OUT_DIR
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Scenes/GameScenes.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::GameRunner* run = nullptr;
std::string outDir;
int shot = 0;

// Real-time frames until `done`, or false after two minutes (a click comes from another process).
bool Until(const std::function<bool()>& done) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (run->QuitRequested()) return false;
        run->Frames(1);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) return false;
    }
    return true;
}

void Settle(double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds))
        run->Frames(1);
}

// Frames until the game clock has moved on by `seconds` (a loaded machine draws fewer frames a
// second, and the shuffle counts game time).
bool SettleGame(double seconds) {
    double until = engine::Time::Now() + seconds;
    return Until([&] { return engine::Time::Now() >= until; });
}

void Shot(const std::string& what) {
    run->Frames(1);
    char name[32];
    std::snprintf(name, sizeof name, "%02d-", ++shot);
    run->Renderer()->Screenshot(outDir + "/" + name + what + ".png");
}

void Click(engine::GameObject* target, const std::string& what) {
    engine::Vector2 c = engine::RectTransform::Of(target)->Screen().Center();
    int wx = 0, wy = 0;
    run->Renderer()->CanvasToWindow(c.x, c.y, wx, wy);
    std::printf("CLICK %d %d %s\n", wx, wy, what.c_str());
    std::fflush(stdout);
}

int Fail(const std::string& why) {
    std::printf("FAILED %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorna_e2e_play DATA_DIR CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    outDir = argv[3];
    engine::GameRunner::Options o;
    o.renderer = engine::GameRunner::RendererKind::Window;
    // Frames() steps the game clock by 1/60 s a frame; a real-time clock would need the runner's
    // own loop, which leaves no room for the steps below.
    o.fixedClock = true;
    o.dataDir = argv[1];
    o.contentDir = argv[2];
    o.windowTitle = "Quorna e2e";
    engine::GameRunner game(o);
    if (!game.StartError().empty()) {
        std::fprintf(stderr, "e2e: %s\n", game.StartError().c_str());
        return 2;
    }
    run = &game;
    game.Register(RegisterGameScenes);
    game.LoadScene(0);
    Settle(0.5);
    Shot("languages");

    engine::GameObject* deutsch = nullptr;
    for (engine::GameObject* b : game.Find("name=LanguagePanel")->Children()) {
        if (b->GetComponentInChildren<engine::Text>()->text == "Deutsch") deutsch = b;
    }
    if (!deutsch) return Fail("no Deutsch button");
    Click(deutsch, "Deutsch");
    if (!Until([] { return engine::SceneManager::ActiveSceneIndex() == 1; }))
        return Fail("no level scene");

    engine::GameObject* controller = game.Find("name=GameController");
    auto* list = controller->GetComponent<LevelBuild>();
    if (!Until([&] { return list->colLevel > 0 && int(list->levels.size()) == list->colLevel; }))
        return Fail("the level list did not fill");
    Settle(0.3);
    Shot("level-list");

    Click(list->levels.front(), "Ebene 1");
    auto* logic = controller->GetComponent<MainLogic>();
    if (!Until([&] { return logic->activeLevelIndex == 0; })) return Fail("level 1 did not open");
    engine::GameObject* rules = game.Find("name=ReglasPanel");
    engine::GameObject* pleaseWait = game.Find("name=pleaseWaitPanel");
    // A click that comes while the please-wait panel still covers the screen would be lost.
    if (!Until([&] { return !pleaseWait->ActiveSelf(); }))
        return Fail("the level did not finish loading");
    Settle(0.5);
    Shot("rules");
    if (rules->ActiveSelf()) {
        engine::GameObject* ok = game.Find("path=Canvas/ReglasPanel/Window/OkButton");
        if (!ok) return Fail("no OK on the rules");
        Click(ok, "OK");
        if (!Until([&] { return !rules->ActiveSelf(); })) return Fail("the rules did not close");
    }
    Settle(0.5);
    // The level's opening shuffle moves the tiles for 0.1 s a tile: let it end before aiming.
    if (!SettleGame(2.5)) return Fail("the game stopped");

    auto* board = controller->GetComponent<CreateButtonWithText>();
    std::vector<PrefabComponents*> tiles;
    for (engine::GameObject* tile : board->ListGame) {
        auto* rec = tile->GetComponent<PrefabComponents>();
        if (rec && rec->index == 0 && tile->ActiveInHierarchy()) tiles.push_back(rec);
    }
    std::sort(tiles.begin(), tiles.end(),
              [](auto* a, auto* b) { return a->hintindex < b->hintindex; });
    if (tiles.empty()) return Fail("no tiles of the first word");
    for (size_t i = 0; i < tiles.size(); ++i) {
        PrefabComponents* rec = tiles[i];
        Click(rec->Owner(), "tile " + rec->textBut->text);
        bool last = i + 1 == tiles.size();
        if (!Until([&] { return last ? logic->countguess == 1 : rec->click; }))
            return Fail("tile " + std::to_string(i) + " did not take the click");
        if (!last) Shot("tile-" + std::to_string(i + 1));
    }
    Settle(1.5);
    Shot("word-solved");
    std::string progress = logic->progresText ? logic->progresText->text : "";
    if (progress != "1 - 20") return Fail("progress reads " + progress);
    std::printf("SOLVED %s\n", progress.c_str());
    std::fflush(stdout);
    return 0;
}
