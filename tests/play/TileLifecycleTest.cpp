// A found word's tiles leave the board cleanly, and the tiles hidden after their word was found
// are made over for the slices that top the board up instead of piling up under it.
#include <algorithm>
#include <map>

#include "Scripts/PrefabComponents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/play/PlayFixture.h"

namespace {

using engine::GameObject;
using engine::ScreenRect;

PrefabComponents* Rec(GameObject* tile) {
    return tile->GetComponent<PrefabComponents>();
}

float Overlap(const ScreenRect& a, const ScreenRect& b) {
    ScreenRect i = a.Intersect(b);
    return i.w > 0 && i.h > 0 ? i.w * i.h : 0;
}

class TileLifecycleTest : public PlayTest {
protected:
    struct Drawn {
        ScreenRect rect;
        float alpha;
    };
    // Where each tile of the board is drawn this frame and how opaque it is; tiles not drawn are
    // left out.
    std::map<GameObject*, Drawn> DrawnTiles() {
        std::vector<engine::DrawItem> items;
        engine::DrawList::Collect(run->Scenes(), items);
        std::map<GameObject*, Drawn> out;
        for (GameObject* tile : board->ListGame) {
            for (const auto& item : items) {
                if (item.graphic == static_cast<engine::Graphic*>(Rec(tile)->border))
                    out[tile] = {item.rect, item.alpha};
            }
        }
        return out;
    }
};

TEST_F(TileLifecycleTest, AFoundWordFadesInItsPlacesAndNoTileMovesOverItUntilItIsGone) {
    const auto words = WordsOf(1);
    Open(1, Record());
    run->Wait(2.5);  // the shuffle of the set-up is over
    auto slices = CreateButtonWithText::SliceWords(engine::ToUpper(words[0]), -1);
    ASSERT_GE(slices.size(), 2u);
    for (size_t i = 0; i + 1 < slices.size(); ++i) TapSlice(engine::Utf16ToUtf8(slices[i]));
    std::map<GameObject*, Drawn> before = DrawnTiles();
    TapSlice(engine::Utf16ToUtf8(slices.back()));  // the word is found in this frame
    ASSERT_EQ(Text("name=progresText"), "1 - 20");

    int framesWithFoundTilesShowing = 0;
    for (int frame = 1; frame <= 84; ++frame) {  // 1.4 s
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        std::map<GameObject*, Drawn> now = DrawnTiles();
        bool foundShowing = false;
        for (const auto& [tile, d] : now) {
            if (Rec(tile)->solved && d.alpha > 0.02f) foundShowing = true;
        }
        framesWithFoundTilesShowing += foundShowing;
        for (const auto& [tile, d] : now) {
            if (Rec(tile)->solved || d.alpha <= 0.02f) continue;
            if (foundShowing && before.count(tile)) {
                EXPECT_NEAR(d.rect.x, before[tile].rect.x, 0.5f)
                    << "moved while a found tile shows";
                EXPECT_NEAR(d.rect.y, before[tile].rect.y, 0.5f)
                    << "moved while a found tile shows";
            }
            for (const auto& [gone, g] : now) {
                if (!Rec(gone)->solved || g.alpha <= 0.02f) continue;
                EXPECT_LT(Overlap(d.rect, g.rect), 0.3f * d.rect.w * d.rect.h)
                    << "a tile is drawn over a fading found tile";
            }
        }
        // The timings stay: the top-up at 0.3 s, the found tiles hidden at 1.3 s.
        if (frame == 15) {
            EXPECT_LT(CreateButtonWithText::howmanytiles, 20);
        }
        if (frame == 21) {
            EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
        }
        run->Frames(1);
    }
    EXPECT_GT(framesWithFoundTilesShowing, 5) << "the farewell is seen";
    for (GameObject* tile : board->ListGame) {
        if (Rec(tile)->solved) {
            EXPECT_FALSE(tile->ActiveSelf());
        }
    }
}

// A player's tap takes a tenth of a second or so from press to release, as long as a step of the
// shuffle after a found word: the tile under the finger as it lands is the one tapped, whether it
// is drawn there still or has slid away meanwhile.
TEST_F(TileLifecycleTest, ATapDuringTheReshuffleTakesTheTileThatWasUnderTheFinger) {
    const auto words = WordsOf(1);
    Open(1, Record());
    run->Wait(2.5);
    Spell(words[0]);
    run->Wait(0.35);  // the board is topped up and shuffles, a tile every 0.1 s
    int moved = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(testing::Message() << "tap " << attempt);
        GameObject* tile = nullptr;
        for (GameObject* t : ActiveTiles()) {
            if (!Rec(t)->solved && !Rec(t)->click) tile = t;
        }
        ASSERT_NE(tile, nullptr);
        const engine::Vector2 at = engine::RectTransform::Of(tile)->Screen().Center();
        const std::string before = Text("name=fildWords");
        engine::Input::QueuePointer({engine::PointerEvent::Type::Down, at});
        run->Wait(0.12);
        moved += engine::RectTransform::Of(tile)->Screen().Center().x != at.x ||
                 engine::RectTransform::Of(tile)->Screen().Center().y != at.y;
        engine::Input::QueuePointer({engine::PointerEvent::Type::Up, at});
        run->Frames(1);
        EXPECT_TRUE(Rec(tile)->click);
        EXPECT_EQ(Text("name=fildWords"), before + Rec(tile)->textBut->text);
    }
    EXPECT_GT(moved, 0) << "some tile slid away under the finger";
}

TEST_F(TileLifecycleTest, ALevelPlayedToItsEndMakesHiddenTilesOverInsteadOfPilingThemUp) {
    const auto words = WordsOf(1);
    Open(1, Record());
    run->Wait(2.5);
    const engine::Color rim = Rec(board->ListGame.front())->bord->effectColor;
    // Beside the 20 on the board, never more hidden tiles than the longest word has slices.
    size_t longest = 0;
    for (const auto& w : words)
        longest = std::max(longest, CreateButtonWithText::SliceWords(w, -1).size());
    for (size_t w = 0; w < words.size(); ++w) {
        SCOPED_TRACE(testing::Message() << "word " << w);
        Spell(words[w]);
        run->Wait(1.6);  // hidden, and the next stage's rows are up
        EXPECT_LE(logic->panelfortiles->ChildCount(), 20 + longest);
        EXPECT_LE(board->ListGame.size(), 20 + longest);
        for (GameObject* tile : ActiveTiles()) {
            PrefabComponents* rec = Rec(tile);
            EXPECT_FALSE(rec->solved || rec->click);
            EXPECT_EQ(tile->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
            EXPECT_TRUE(tile->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
            EXPECT_EQ(rec->bord->effectColor, rim);
            EXPECT_EQ(rec->textBut->text,
                      engine::Utf16ToUtf8(engine::ToUpper(CreateButtonWithText::SliceWords(
                          words[size_t(rec->index)], -1)[size_t(rec->hintindex)])));
        }
    }
    EXPECT_EQ(Text("name=progresText"), "20 - 20");
}

}  // namespace
