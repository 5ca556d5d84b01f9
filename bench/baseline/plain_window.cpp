// The yardstick for the game's window: a plain SDL program that opens a window of the size the
// game opens (the largest 9:16 that fits the usable screen), with the same renderer (vsync, target
// textures), clears it and presents. With --first-frame it quits right after its first frame
// (cold start); otherwise it sits idle, drawing again only when the window asks, until closed.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool firstFrame = argc > 1 && std::strcmp(argv[1], "--first-frame") == 0;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = usable.h - 40;
    int w = h * 9 / 16;
    if (w > usable.w) {
        w = usable.w;
        h = w * 16 / 9;
    }
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, 720, 1280);
    auto draw = [&] {
        SDL_SetRenderDrawColor(r, 244, 239, 251, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    };
    draw();
    if (firstFrame) {
        // Written as the game writes it, for bench/cold_start.sh.
        std::printf("first frame at %lld ns\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count()));
        std::fflush(stdout);
    }
    for (SDL_Event e; !firstFrame && SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT) draw();
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
