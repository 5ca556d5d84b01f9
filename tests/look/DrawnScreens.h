// The real game scenes drawn offscreen, and what a label puts on them: the pixels it inks, found
// by drawing the screen with and without it.
#pragma once

#include <vector>

#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/Purchasing.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "tests/screens/ScreensFixture.h"

namespace looktest {

class DrawnScreensTest : public screenstest::ScreensTest {
protected:
    // As StartGame, with an offscreen renderer (or a window's, on the video driver SDL is given).
    void StartDrawn(
        engine::GameRunner::RendererKind kind = engine::GameRunner::RendererKind::Offscreen) {
        run.reset();
        ResetProcessState();
        engine::GameRunner::Options o;
        o.quietLog = true;
        o.seed = 7;
        o.dataDir = dataDir.string();
        o.contentDir = screenstest::ContentDir();
        o.renderer = kind;
        engine::Purchasing::Install(std::make_unique<engine::DesktopStore>());
        run = std::make_unique<engine::GameRunner>(o);
        ASSERT_EQ(run->StartError(), "");
        run->Register(RegisterGameScenes);
        ASSERT_TRUE(run->LoadScene(0));
        run->Frames(2);
    }
    std::vector<uint32_t> Draw() {
        run->Frames(1);
        return run->Renderer()->Pixels();
    }
    // The box of the pixels `label` inks, or an empty box when it inks none.
    engine::ScreenRect InkOf(engine::Text* label, const std::vector<uint32_t>& with) {
        label->SetEnabled(false);
        std::vector<uint32_t> without = Draw();
        label->SetEnabled(true);
        int x0 = 720, y0 = 1280, x1 = -1, y1 = -1;
        for (int y = 0; y < 1280; ++y) {
            for (int x = 0; x < 720; ++x) {
                size_t i = size_t(y) * 720 + size_t(x);
                if (with[i] == without[i]) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return {};
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
};

inline bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}
inline bool Within(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace looktest
