// The stage photo's zoom view, a level with fewer words than five full stages, and screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayFixture.h"
#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using engine::String16;

TEST_F(PlayTest, PhotoZoomsOutOfThePhotoAndBackOntoIt) {
    Open(1, Record());
    run->Wait(1);
    engine::GameObject* picture = rows->bigimage->Owner();
    const engine::Vector3 photo = rows->FotoLev->Position();
    const engine::Vector3 target = rows->bigImageposition->Owner()->Position();

    ASSERT_TRUE(run->Tap("name=FotoLev"));
    EXPECT_TRUE(rows->BigImagePanel->ActiveSelf());
    EXPECT_TRUE(rows->click);
    EXPECT_EQ(rows->FotoLevImage->color, engine::Color::Clear());
    EXPECT_EQ(rows->bigimageSprite->sprite, rows->FotoLevImage->sprite);
    EXPECT_EQ(rows->slicetiledposition, photo);
    // Mid-zoom: on its way, smaller than full size.
    run->Frames(6);
    EXPECT_LT(picture->LocalScale().x, 1);
    EXPECT_NE(picture->Position(), photo);
    run->Wait(0.6);
    EXPECT_FALSE(rows->click);
    EXPECT_EQ(picture->LocalScale().x, 1);
    EXPECT_EQ(picture->Position(), target);

    ASSERT_TRUE(run->Tap("name=bigimage"));
    EXPECT_TRUE(rows->click2);
    run->Wait(0.5);
    EXPECT_FALSE(rows->click2);
    EXPECT_FALSE(rows->BigImagePanel->ActiveSelf());
    EXPECT_EQ(rows->FotoLevImage->color, engine::Color::White());

    // A second level start must not attach the reactions twice: one tap, one opening sound.
    rows->AnswerTextStart();
    EXPECT_EQ(rows->FotoLevButton->onClick.ListenerCount(), 1u);
}

// Beside the tap on the picture, a desktop player closes the zoom view with a click on the dimmed
// area around it or the back key (which then does not leave the game).
TEST_F(PlayTest, ATapBesideTheZoomedPhotoAndTheBackKeyCloseIt) {
    Open(1, Record());
    run->Wait(1);
    const std::function<void()> ways[] = {
        [&] { run->Click(40, 1240); },  // bottom left, well outside the picture
        [&] { run->KeyBack(); },
    };
    for (size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(run->Tap("name=FotoLev"));
        run->Wait(0.6);
        ASSERT_TRUE(rows->BigImagePanel->ActiveSelf());
        ways[i]();
        EXPECT_TRUE(rows->click2);
        // A second press while it shrinks lets it go on shrinking.
        run->Frames(3);
        const float scale = rows->bigimage->Owner()->LocalScale().x;
        ways[i]();
        run->Frames(1);
        EXPECT_LT(rows->bigimage->Owner()->LocalScale().x, scale);
        run->Wait(0.5);
        EXPECT_FALSE(rows->BigImagePanel->ActiveSelf());
        EXPECT_EQ(rows->FotoLevImage->color, engine::Color::White());
        EXPECT_FALSE(run->QuitRequested());
    }
    // With no zoom view open, the back key leaves the game as before.
    run->KeyBack();
    run->Frames(1);
    EXPECT_TRUE(run->QuitRequested());
}

// The photo fades in at every new stage; a player who zooms in just before (or while) it does
// must not see the photo come back, blacked out, behind the zoom view.
TEST_F(PlayTest, ThePhotoStaysHiddenWhileZoomedThroughAStageChange) {
    const auto words = WordsOf(1);
    Open(1, Record());
    for (int i = 0; i < 4; ++i) {
        Spell(words[size_t(i)]);
        run->Wait(0.5);
    }
    ASSERT_TRUE(logic->StageChangePending());
    ASSERT_TRUE(run->Tap("name=FotoLev"));
    run->Wait(1.5);  // the new stage's rows and photo are laid out, its fade-in is over
    ASSERT_FALSE(logic->StageChangePending());
    ASSERT_TRUE(rows->BigImagePanel->ActiveSelf());
    EXPECT_EQ(rows->FotoLevImage->color, engine::Color::Clear());

    ASSERT_TRUE(run->Tap("name=bigimage"));
    run->Wait(0.5);
    EXPECT_EQ(rows->FotoLevImage->color, engine::Color::White());
    EXPECT_EQ(rows->FotoLevImage->sprite, Translation::sprite_asset.at(1));
}

// A level whose word list ends inside a stage: the stage shows the rows it has, and the level
// still ends with its last word.
TEST_F(PlayTest, ShortWordListEndsInsideAStageWithoutHarm) {
    Open(1, Record());
    engine::Log::Clear();
    const std::vector<String16> words = {u"oak", u"elm", u"ash", u"fir", u"yew", u"box"};
    std::vector<engine::TextAssetPtr> files;
    for (const auto& w : words) {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->bytes =
            engine::Utf16ToUtf8(StartOperation::Preobras(u"e:" + w, StartOperation::kKey));
        files.push_back(asset);
    }
    // As the level loader hands a level over: a fresh board, the new level's assets.
    for (auto* tile : board->ListGame) tile->SetActive(false);
    board->CreateTextClear();
    rows->AnswerTextClearProgress();
    logic->MainLogicClear();
    Translation::text_asset = files;
    Translation::sprite_asset.resize(1);
    Translation::LevelIndex = 9;
    logic->MainLogicStart();
    run->Wait(2.5);
    ASSERT_EQ(board->textingame.size(), 6u);
    EXPECT_EQ(Text("name=progresText"), "0 - 6");

    for (int i = 0; i < 4; ++i) Spell(words[size_t(i)]);
    run->Wait(1.6);
    EXPECT_EQ(rows->TextList.size(), 2u);
    EXPECT_EQ(rows->FotoLevImage->sprite, nullptr);  // no photo for this stage: an empty frame
    Spell(words[4]);
    Spell(words[5]);
    EXPECT_TRUE(logic->LevelComletedPanel->ActiveSelf());
    EXPECT_EQ(engine::Log::Count("уровень пройден"), 1);
    EXPECT_EQ(Saved().progress_ended_levels[0], 1);
}

// Pictures of the screen for people to look at: a level in progress and the zoom on its way.
TEST_F(PlayTest, ScreenshotsOfALevelInProgressAndMidZoom) {
    const auto words = WordsOf(1);
    Open(1, Record());
    run->Wait(2.5);
    Spell(words[0]);
    run->Wait(2);
    TapSlice("BL");
    const std::string out = std::string(QUORNA_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(out);
    std::string error;
    if (!run->Screenshot(out + "/play_in_progress.png", &error)) GTEST_SKIP() << error;
    ASSERT_TRUE(run->Tap("name=FotoLev"));
    run->Frames(8);
    ASSERT_TRUE(run->Screenshot(out + "/play_mid_zoom.png", &error)) << error;
    run->Wait(1);
    ASSERT_TRUE(run->Screenshot(out + "/play_zoomed.png", &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(out + "/play_in_progress.png"));
}
