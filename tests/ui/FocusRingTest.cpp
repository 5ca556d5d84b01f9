// The keyboard focus ring is drawn where the player can see it: around a small button, and inside
// the canvas for a button that fills the whole screen (a full-screen advert), whose ring would
// otherwise fall outside the picture and leave Enter clicking something no ring shows.
#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "tests/ui/UiFixture.h"

namespace {

using namespace uitest;

constexpr uint32_t kRingDark = uint32_t(30) << 24 | uint32_t(20) << 16 | 90 << 8 | 255;

// How many pixels of the ring's dark colour lie on the given canvas row / column.
int DarkOnRow(const std::vector<uint32_t>& px, int y) {
    int n = 0;
    for (int x = 0; x < 720; ++x) n += px[size_t(y) * 720 + x] == kRingDark;
    return n;
}
int DarkOnColumn(const std::vector<uint32_t>& px, int x) {
    int n = 0;
    for (int y = 0; y < 1280; ++y) n += px[size_t(y) * 720 + x] == kRingDark;
    return n;
}

TEST_F(UiTest, TheFocusRingShowsAroundASmallButtonAndInsideTheCanvasForAFullScreenOne) {
    struct Case {
        const char* what;
        Vector2 center, size;
        int top, left;  // a canvas row and column the ring must cross
    } cases[] = {
        {"small button", {360, 640}, {200, 100}, 590 - 3, 260 - 3},
        {"full-screen button", {360, 640}, {720, 1280}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(
            [&](GameObject* canvas) {
                canvas->AddComponent<Image>()->color = Color::FromBytes(240, 240, 240);
                ButtonAt(canvas, "Target", c.center, c.size, nullptr)
                    ->Owner()
                    ->GetComponent<Image>()
                    ->color = Color::FromBytes(250, 200, 200);
            },
            GameRunner::RendererKind::Offscreen);
        ASSERT_TRUE(run->Key("Tab"));
        run->Frames(1);
        SdlRenderer* r = run->Renderer();
        ASSERT_NE(r, nullptr);
        std::vector<uint32_t> px = r->Pixels();
        ASSERT_EQ(px.size(), 720u * 1280u);
        EXPECT_GT(DarkOnRow(px, c.top), int(c.size.x) / 2) << "the ring's top edge";
        EXPECT_GT(DarkOnColumn(px, c.left), int(c.size.y) / 2) << "the ring's left edge";
    }
}

}  // namespace
