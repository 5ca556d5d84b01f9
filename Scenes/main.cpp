// quorna: the game. Opens scene 0 and runs the frame loop until the player quits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scenes/GameScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

int main(int argc, char** argv) {
    engine::Engine::Options options;
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quorna: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--data-dir") engine::Application::SetPersistentDataPath(next());
        else if (a == "--content-dir") engine::Application::SetDataPath(next());
        else if (a == "--seed") options.seed = std::stoull(next());
        else if (a == "--log") engine::Log::SetFile(next());
        else if (a == "--frames") frames = std::stoi(next());
        else if (a == "--headless") {}
        else {
            std::fprintf(stderr, "quorna: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    engine::Engine game(options);
    RegisterGameScenes(game.Scenes());
    game.Scenes().LoadNow(0);
    while (!game.QuitRequested() && frames != 0) {
        game.Frame();
        if (frames > 0) --frames;
    }
    return 0;
}
