// Where the game window opens: the largest 9:16 window that fits the usable screen with its frame,
// the place a player left it at when that is still on a screen, and the file that keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/WindowPlacement.h"

namespace {

using engine::WindowPlacement;
using engine::WindowRect;

TEST(WindowPlacementTest, TheLargestPortraitWindowThatFitsWithItsFrame) {
    struct Case {
        const char* screen;
        WindowRect usable;
        int frameW, frameH;
        WindowRect expected;
    } cases[] = {
        // A laptop with a 32 px panel: 16 * 44 = 704 of the 711 left under a 25 px frame.
        {"1366x768, panel", {0, 32, 1366, 736}, 2, 25, {484, 35, 396, 704}},
        {"1366x768, no panel", {0, 0, 1366, 768}, 2, 25, {475, 3, 414, 736}},
        {"full HD", {0, 0, 1920, 1080}, 0, 0, {658, 4, 603, 1072}},
        {"second screen", {1920, 0, 1280, 1024}, 0, 30, {1920 + 361, 1, 558, 992}},
        // Too small for the minimum: the minimum, at the area's corner.
        {"tiny", {0, 0, 800, 600}, 0, 0, {220, 0, 360, 640}},
    };
    for (const Case& c : cases) {
        WindowRect r = WindowPlacement::Largest(c.usable, c.frameW, c.frameH);
        EXPECT_EQ(r, c.expected) << c.screen << ": " << r.x << " " << r.y << " " << r.w << "x"
                                 << r.h;
        EXPECT_EQ(r.w * 16, r.h * 9) << c.screen;
    }
}

TEST(WindowPlacementTest, ASavedWindowComesBackWhileItIsOnAScreen) {
    const std::vector<WindowRect> screens = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowRect saved;
        std::optional<WindowRect> expected;
    } cases[] = {
        {"as it was", {100, 20, 396, 704}, WindowRect{100, 20, 396, 704}},
        {"on the second screen", {2000, 50, 603, 1072}, WindowRect{2000, 0, 603, 1050}},
        {"hanging off the bottom", {100, 300, 396, 704}, WindowRect{100, 34, 396, 704}},
        {"below the minimum", {10, 10, 100, 100}, WindowRect{10, 10, 360, 640}},
        {"on a screen that is gone", {4000, 100, 400, 720}, std::nullopt},
        {"nothing kept", {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = WindowPlacement::Restore(c.saved, screens, 0, 30);
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
        if (r) {
            EXPECT_EQ(*r, *c.expected)
                << c.what << ": " << r->x << " " << r->y << " " << r->w << "x" << r->h;
        }
    }
}

TEST(WindowPlacementTest, TheFileKeepsOneLineAndRefusesAnythingElse) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quorna-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string file = (dir / "window.txt").string();
    EXPECT_FALSE(WindowPlacement::Load(file));
    ASSERT_TRUE(WindowPlacement::Save(file, {-20, 40, 396, 704}));
    EXPECT_EQ(WindowPlacement::Load(file), (WindowRect{-20, 40, 396, 704}));
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 -5 10", "0 0 999999 10"}) {
        std::ofstream(file) << bad << "\n";
        EXPECT_FALSE(WindowPlacement::Load(file)) << bad;
    }
    fs::remove_all(dir);
}

}  // namespace
