// Where the game window opens: the largest 9:16 window that fits the usable screen with its frame,
// the place a player left it at when that is still on a screen (moved so that its title bar is on
// it too), and the file that keeps it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/render/WindowPlacement.h"

namespace {

using engine::WindowPlacement;
using engine::WindowRect;

// The frame as openbox draws it on a laptop: a title bar of 24 px above, a pixel on the other
// sides.
constexpr engine::WindowFrame kOpenbox{1, 24, 1, 1};

// Where the frame lies on the screen: the inside with the frame around it.
WindowRect Framed(const WindowRect& r, const engine::WindowFrame& f) {
    return {r.x - f.left, r.y - f.top, r.w + f.Width(), r.h + f.Height()};
}

bool Contains(const WindowRect& area, const WindowRect& r) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
           r.y + r.h <= area.y + area.h;
}

TEST(WindowPlacementTest, TheLargestPortraitWindowThatFitsWithItsFrame) {
    struct Case {
        const char* screen;
        WindowRect usable;
        engine::WindowFrame frame;
        WindowRect expected;
    } cases[] = {
        // A laptop with a 32 px panel: 16 * 44 = 704 of the 711 left under the frame, whose
        // title bar sits below the panel.
        {"1366x768, panel", {0, 32, 1366, 736}, kOpenbox, {485, 59, 396, 704}},
        {"1366x768, no panel", {0, 0, 1366, 768}, kOpenbox, {476, 27, 414, 736}},
        {"full HD, no frame", {0, 0, 1920, 1080}, {}, {658, 4, 603, 1072}},
        {"second screen", {1920, 0, 1280, 1024}, {0, 30, 0, 0}, {1920 + 361, 31, 558, 992}},
        // Too small for the minimum: the minimum, at the area's top.
        {"tiny", {0, 0, 800, 600}, {}, {220, 0, 360, 640}},
    };
    for (const Case& c : cases) {
        WindowRect r = WindowPlacement::Largest(c.usable, c.frame);
        EXPECT_EQ(r, c.expected) << c.screen << ": " << r.x << " " << r.y << " " << r.w << "x"
                                 << r.h;
        EXPECT_EQ(r.w * 16, r.h * 9) << c.screen;
        if (std::string(c.screen) != "tiny") {
            EXPECT_TRUE(Contains(c.usable, Framed(r, c.frame))) << c.screen << ": the frame fits";
        }
    }
}

TEST(WindowPlacementTest, ASavedWindowComesBackWhileItIsOnAScreenWithItsTitleBarOnIt) {
    const std::vector<WindowRect> screens = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    const engine::WindowFrame bar{0, 30, 0, 0};
    struct Case {
        const char* what;
        WindowRect saved;
        std::optional<WindowRect> expected;
    } cases[] = {
        {"as it was", {100, 40, 396, 704}, WindowRect{100, 40, 396, 704}},
        // Kept at the top of the screen by a window manager that placed the inside there.
        {"its title bar above the screen", {100, 10, 396, 704}, WindowRect{100, 30, 396, 704}},
        {"mostly above the screen", {500, -200, 396, 704}, WindowRect{500, 30, 396, 704}},
        // Too tall for this screen with its frame: the largest that fits, where it was.
        {"on the second screen", {2000, 50, 603, 1072}, WindowRect{2000, 40, 585, 1040}},
        {"hanging off the bottom", {100, 300, 396, 704}, WindowRect{100, 64, 396, 704}},
        {"below the minimum", {10, 10, 100, 100}, WindowRect{10, 30, 360, 640}},
        {"on a screen that is gone", {4000, 100, 400, 720}, std::nullopt},
        {"far above every screen", {100, -1000, 396, 704}, std::nullopt},
        {"nothing kept", {0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = WindowPlacement::Restore(c.saved, screens, bar);
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
        if (!r) continue;
        EXPECT_EQ(*r, *c.expected)
            << c.what << ": " << r->x << " " << r->y << " " << r->w << "x" << r->h;
        const WindowRect* on = WindowPlacement::AreaOf(*r, screens, bar);
        ASSERT_NE(on, nullptr) << c.what;
        EXPECT_TRUE(Contains(*on, Framed(*r, bar))) << c.what << ": the frame is on the screen";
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
    // A window closed where it was is not written again (a replace makes a new file); a moved
    // one is.
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_TRUE(WindowPlacement::Save(file, {-20, 40, 396, 704}));
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    ASSERT_TRUE(WindowPlacement::Save(file, {10, 40, 396, 704}));
    EXPECT_EQ(WindowPlacement::Load(file), (WindowRect{10, 40, 396, 704}));
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 -5 10", "0 0 999999 10"}) {
        std::ofstream(file) << bad << "\n";
        EXPECT_FALSE(WindowPlacement::Load(file)) << bad;
    }
    fs::remove_all(dir);
}

}  // namespace
