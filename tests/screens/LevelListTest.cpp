// The level list of the level scene: progress marks for a new player, part way and at the end,
// opening the playable level, finishing a level through the dialogs back to a refreshed list,
// the rate flag, and the reset of one language.
#include "Scripts/AnswerTextPrefPanel.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "tests/screens/LevelListFixture.h"

namespace screenstest {
namespace {

using engine::GameObject;

// What one row shows, read in one go so the branches below can compare plain values. The bar
// counts solved words, so a finished level reads 20.
struct Marks {
    bool tappable;
    bool lock;
    bool check;
    float bar;
};

Marks MarksOf(LevelListTest& t, LevelPrefabComponent* b, bool tappable) {
    return {tappable, b->lockIm, b->check, b->slider.value};
}

TEST_F(LevelListTest, ShowsEachLevelAsCompletedPlayableOrLocked) {
    struct Case {
        const char* what;
        int completed;
        int solvedInOpen;
    };
    // With three levels done and five words solved, rows 0 to 2 must show the check mark and a
    // full bar of 20, row 3 must be open with its bar at 5, and rows 4 to 49 must be locked. With
    // all 50 done no row equals the completed count, so every row takes the first branch.
    for (Case c : {Case{"new player", 0, 0}, Case{"three levels done", 3, 5},
                   Case{"every level done", 50, 0}}) {
        SCOPED_TRACE(c.what);
        StartInLevelScene(0, [&](SaveValue& s) {
            s.progress_ended_levels[0] = c.completed;
            for (int w = 0; w < c.solvedInOpen; ++w) s.indexSolvedWords[0].Add(w);
            // Another language's progress must not show.
            s.progress_ended_levels[5] = 7;
        });
        ASSERT_EQ(List()->colLevel, 50);
        for (int i = 0; i < List()->colLevel; ++i) {
            SCOPED_TRACE(i);
            Marks m = MarksOf(*this, LevelButton(i), Tappable(i));
            EXPECT_EQ(LevelButton(i)->index, i);
            if (i < c.completed) {
                EXPECT_FALSE(m.tappable);
                EXPECT_FALSE(m.lock);
                EXPECT_TRUE(m.check);
                EXPECT_EQ(m.bar, 20);
            } else if (i == c.completed) {
                // The check mark of the open row is not compared here. The refresh after a
                // finished level turns it on for the open row too, as the dialog test below
                // expects.
                EXPECT_TRUE(m.tappable);
                EXPECT_FALSE(m.lock);
                EXPECT_EQ(m.bar, c.solvedInOpen);
            } else {
                EXPECT_FALSE(m.tappable);
                EXPECT_TRUE(m.lock);
                EXPECT_FALSE(m.check);
            }
        }
    }
}

TEST_F(LevelListTest, TheListScrollsUnderWheelAndDragOverAnyRowAndADragOpensNothing) {
    // Eight levels done: the one to play sits below the fold, under rows that cannot be tapped.
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[0] = 8; });
    engine::ScreenRect view = engine::RectTransform::Of(List()->Tlevel->Parent())->Screen();
    ASSERT_GT(RowCentre(8).y, view.y + view.h);
    engine::ScrollView* scroll = ListScroll();
    // A wheel notch moves the list by a whole row, from one row's place to the next one's.
    const float row = RowCentre(1).y - RowCentre(0).y;
    EXPECT_FLOAT_EQ(scroll->WheelStep(), row);

    enum class How { Wheel, Mouse, Finger };
    struct Step {
        const char* what;
        How how;
        int row;
        bool gap;     // between the row and the next one
        float moved;  // how far down the list the pointer asks to go: wheel notches, drag pixels
    };
    const Step steps[] = {
        {"wheel over a completed row", How::Wheel, 1, false, 2},
        {"wheel back up between two rows", How::Wheel, 2, true, -1},
        {"mouse drag from a completed row", How::Mouse, 3, false, 250},
        {"finger drag from between two rows", How::Finger, 4, true, 200},
        {"wheel down over a completed row", How::Wheel, 5, false, 3},
        {"mouse drag down from a locked row", How::Mouse, 9, false, -200},
        {"finger drag from the row to play", How::Finger, 8, false, 120},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        engine::Vector2 p = st.gap ? GapBelow(st.row) : RowCentre(st.row);
        ASSERT_GT(p.y, view.y);
        ASSERT_LT(p.y, view.y + view.h);
        float before = scroll->Offset();
        float px = st.how == How::Wheel ? st.moved * row : st.moved;
        if (st.how == How::Wheel)
            run->Wheel(int(st.moved), p.x, p.y);
        else
            run->DragOver(p.x, p.y, p.x, p.y - st.moved, 0.3, st.how == How::Finger);
        EXPECT_NEAR(scroll->Offset(), std::clamp(before + px, 0.0f, scroll->MaxOffset()), 1);
        EXPECT_NE(scroll->Offset(), before);
        EXPECT_TRUE(ListOnScreen()) << "a drag or the wheel opened a level";
        EXPECT_EQ(Translation::LevelIndex, 0);
    }
    engine::Vector2 c = RowCentre(8);
    ASSERT_LT(c.y, view.y + view.h);
    run->Click(c.x, c.y);
    EXPECT_FALSE(ListOnScreen());
    EXPECT_EQ(Translation::LevelIndex, 8);
}

// A long catalogue: only the rows near what the list shows hold their thumbnail, and scrolling
// brings the pictures along, the right one on each row.
TEST_F(LevelListTest, OnlyRowsNearTheViewHoldTheirThumbnailAndScrollingBringsThemAlong) {
    const int levels = 150;
    contentDir = dataDir / "content";
    fs::create_directories(contentDir / "Thumbnails");
    for (const char* sub : {"AssetBundles", "Sounds", "Ui"})
        fs::create_directory_symlink(fs::path(ContentDir()) / sub, contentDir / sub);
    for (int i = 0; i < levels; ++i) {
        fs::create_symlink(
            fs::path(ContentDir()) / "Thumbnails" / ("level_" + std::to_string(i % 30) + ".jpg"),
            contentDir / "Thumbnails" / ("level_" + std::to_string(i) + ".jpg"));
    }
    StartGame();
    WriteSave([](SaveValue& s) { s.lanindex = 0; });
    StartGame();
    ASSERT_EQ(List()->colLevel, levels);
    for (int i = 0; i < levels + 10 && int(List()->levels.size()) < levels; ++i) run->Frames(1);
    ASSERT_EQ(int(List()->levels.size()), levels);
    run->Frames(4);

    engine::ScreenRect view = engine::RectTransform::Of(List()->Tlevel->Parent())->Screen();
    auto shown = [&](int i) {
        engine::ScreenRect r = engine::RectTransform::Of(List()->levels.at(size_t(i)))->Screen();
        return r.y + r.h > view.y && r.y < view.y + view.h;
    };
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        int held = 0, seen = 0;
        for (int i = 0; i < levels; ++i) {
            const engine::SpritePtr& picture = LevelButton(i)->fullImage;
            held += picture != nullptr;
            if (!shown(i)) continue;
            ++seen;
            ASSERT_NE(picture, nullptr) << "row " << i << " is on screen without its picture";
            EXPECT_EQ(picture, List()->sprite.at(size_t(i)));
            EXPECT_EQ(picture->width, 256);
        }
        EXPECT_GT(seen, 3);
        EXPECT_LT(held, levels / 3) << "rows far from the view hold their pictures";
    };
    check("at the top");
    EXPECT_EQ(LevelButton(levels - 1)->fullImage, nullptr);
    ASSERT_TRUE(run->Screenshot((dataDir / "top.png").string()));

    for (int i = 0; i < 200 && ListScroll()->Offset() < ListScroll()->MaxOffset(); ++i)
        run->Wheel(10, view.Center().x, view.Center().y);
    run->Frames(6);
    check("at the foot");
    EXPECT_EQ(LevelButton(0)->fullImage, nullptr) << "the first row kept its picture";
    EXPECT_EQ(List()->sprite.at(0), nullptr);
}

TEST_F(LevelListTest, TappingThePlayableLevelMovesTheListAwayAndStartsThatLevel) {
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[0] = 2; });
    // A locked level does not open.
    GameObject* locked = List()->levels.at(3);
    engine::Vector2 lc = engine::RectTransform::Of(locked)->Screen().Center();
    run->TapAt(lc.x, lc.y);
    EXPECT_TRUE(ListOnScreen());

    TapPlayable();
    EXPECT_EQ(Translation::LevelIndex, 2);
    EXPECT_FALSE(ListOnScreen());
    run->Wait(1.0);
    EXPECT_EQ(Logic()->activeLevelIndex, 2);
    EXPECT_EQ(Board()->textingame.size(), 20u);
    EXPECT_EQ(TextOf("name=levelindexText"), "level 3");
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(List()->stopUpdate);
    EXPECT_TRUE(List()->loaded);
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
}

TEST_F(LevelListTest, FinishingALevelThroughTheDialogsReturnsToARefreshedListWithTheNextOpen) {
    UseSettings(kLinkSettings);
    StartInLevelScene(0);
    FinishLevelByTaps();
    TapPlayable();
    run->Wait(1.0);
    // The rules open with the first level.
    GameObject* rules = run->Find("name=ReglasPanel");
    ASSERT_TRUE(rules->ActiveSelf());
    EXPECT_EQ(TextOf("name=ReglasPanel"), "RULES");
    ASSERT_TRUE(run->Tap("text=OK"));
    run->Wait(0.5);
    EXPECT_FALSE(rules->ActiveSelf());

    EXPECT_EQ(TextOf("name=progresText"), "19 - 20");
    SpellWord(19);
    run->Wait(0.5);
    GameObject* done = run->Find("name=LevelComletedPanel");
    GameObject* rate = run->Find("name=RatePanel");
    ASSERT_TRUE(done->ActiveSelf());
    ASSERT_TRUE(rate->ActiveSelf());
    EXPECT_EQ(Saved().progress_ended_levels[0], 1);
    std::string praise =
        done->Find("Window/bravoText")->GetComponentInChildren<engine::Text>()->text;
    EXPECT_TRUE(praise == "Excellent!" || praise == "Perfect!" || praise == "Well done!" ||
                praise == "Good job!")
        << praise;

    // Dismissing the rate dialog without rating leaves the flag.
    ASSERT_TRUE(run->Tap("text=CLOSE"));
    run->Wait(0.5);
    EXPECT_FALSE(rate->ActiveSelf());
    EXPECT_FALSE(Saved().rate);

    ASSERT_TRUE(run->Tap("text=NEXT"));
    run->Wait(0.5);
    EXPECT_FALSE(done->ActiveSelf());
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(Logic()->countguess, 0);
    EXPECT_EQ(Logic()->etap, 0);
    EXPECT_EQ(CreateButtonWithText::howmanytiles, 0);
    // Refreshed: level 1 done, level 2 open, the rest locked.
    EXPECT_FALSE(Tappable(0));
    EXPECT_TRUE(LevelButton(0)->check);
    EXPECT_EQ(LevelButton(0)->slider.value, 20);
    EXPECT_TRUE(Tappable(1));
    EXPECT_FALSE(LevelButton(1)->lockIm);
    // The refresh marks the open level as unlocked, like the completed ones.
    EXPECT_TRUE(LevelButton(1)->check);
    EXPECT_EQ(LevelButton(1)->slider.value, 0);
    EXPECT_TRUE(LevelButton(2)->lockIm);

    TapPlayable();
    run->Wait(1.0);
    EXPECT_EQ(Logic()->activeLevelIndex, 1);
    EXPECT_EQ(TextOf("name=levelindexText"), "level 2");
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(rules->ActiveSelf());
}

TEST_F(LevelListTest, RatingOpensTheStorePageOnceAndTheRateDialogStopsComing) {
    UseSettings(kLinkSettings);
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[0] = 1; });
    FinishLevelByTaps();
    TapPlayable();
    run->Wait(1.0);
    SpellWord(19);
    run->Wait(0.5);
    ASSERT_TRUE(run->Find("name=RatePanel")->ActiveSelf());
    EXPECT_EQ(TextOf("path=Canvas/RatePanel/Window/Title"), "RATE");
    ASSERT_TRUE(run->Tap("text=RATE"));
    run->Wait(0.5);
    EXPECT_TRUE(Saved().rate);
    EXPECT_FALSE(run->Find("name=RatePanel")->ActiveSelf());
    const GameSettings& settings = GameSettings::Get();
    EXPECT_TRUE(engine::Log::Contains(settings.storePageLink + settings.gpURL));

    ASSERT_TRUE(run->Tap("text=NEXT"));
    run->Wait(0.5);
    // The flag is in the file: it holds after a restart too.
    StartGame();
    WaitForList();
    FinishLevelByTaps();
    TapPlayable();
    run->Wait(1.0);
    SpellWord(19);
    run->Wait(0.5);
    EXPECT_TRUE(run->Find("name=LevelComletedPanel")->ActiveSelf());
    EXPECT_FALSE(run->Find("name=RatePanel")->ActiveSelf());
    EXPECT_EQ(Saved().progress_ended_levels[0], 3);
}

// A build whose distributor set no pages sends the player nowhere: no rate dialog at the end of a
// level, no button for the maker's other games; with the pages set both are there.
TEST_F(LevelListTest, WithoutItsLinkNeitherTheRateDialogNorTheOtherGamesButtonIsOffered) {
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[0] = 1; });
    EXPECT_FALSE(run->Find("name=OurGames")->ActiveSelf());
    FinishLevelByTaps();
    TapPlayable();
    run->Wait(1.0);
    SpellWord(19);
    run->Wait(0.5);
    EXPECT_TRUE(run->Find("name=LevelComletedPanel")->ActiveSelf());
    EXPECT_FALSE(run->Find("name=RatePanel")->ActiveSelf());
    EXPECT_FALSE(Saved().rate);

    UseSettings(kLinkSettings);
    StartGame();
    WaitForList();
    ASSERT_TRUE(run->Find("name=OurGames")->ActiveSelf());
    ASSERT_TRUE(run->Tap("name=OurGames"));
    EXPECT_TRUE(engine::Log::Contains("https://apps.example.net/developer?id=Quorna+Games"));
}

TEST_F(LevelListTest, TappingTheLevelLastOpenedShowsThePlayScreenAsItWasLeft) {
    StartInLevelScene(0, [](SaveValue& s) { s.progress_ended_levels[0] = 1; });
    TapPlayable();
    run->Wait(1.0);
    SpellWord(0);
    run->Wait(1.0);
    EXPECT_EQ(TextOf("name=progresText"), "1 - 20");
    auto* request = List()->bundleRequest.get();
    auto assets = Translation::text_asset;
    // Back to the list with the play screen's back button, and in again.
    ASSERT_TRUE(run->Tap("name=BackButton"));
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(LevelButton(1)->slider.value, 1) << "the list was refreshed on the way back";
    TapPlayable();
    run->Frames(2);
    EXPECT_EQ(TextOf("name=progresText"), "1 - 20");
    EXPECT_EQ(List()->bundleRequest.get(), request);
    EXPECT_EQ(Translation::text_asset, assets);
    EXPECT_FALSE(ListOnScreen());
}

TEST_F(LevelListTest, ALevelFinishedThenResetCanBePlayedAgainInTheSameVisit) {
    // Reset offered from the start: the first level can be finished, reset and opened again
    // without leaving the level scene.
    UseSettings(R"({"indexLevel": 0})");
    StartInLevelScene(0, [](SaveValue& s) { s.rate = true; });
    ASSERT_TRUE(run->Find("name=ResetButton")->ActiveSelf());
    FinishLevelByTaps();
    TapPlayable();
    run->Wait(1.0);
    ASSERT_TRUE(run->Tap("text=OK"));
    run->Wait(0.5);
    SpellWord(19);
    run->Wait(0.5);
    ASSERT_TRUE(run->Tap("text=NEXT"));
    run->Wait(0.5);
    ASSERT_TRUE(ListOnScreen());

    ASSERT_TRUE(run->Tap("name=ResetButton"));
    run->Wait(0.5);
    // The full path picks the OK button of the reset panel, as the rules panel has a button with
    // the same text.
    ASSERT_TRUE(run->Tap("path=Canvas/LevelPanelCanvas/ResetProgressPanel/Window/OkButton"));
    run->Wait(0.5);
    ASSERT_EQ(Saved().progress_ended_levels[0], 0);
    ASSERT_TRUE(Tappable(0));

    TapPlayable();
    run->Wait(1.0);
    EXPECT_FALSE(ListOnScreen());
    EXPECT_EQ(Board()->textingame.size(), 20u);
    // Tiles still counted from the first time the level was played would make this differ from 20.
    EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_EQ(TextOf("name=levelindexText"), "level 1");
}

TEST_F(LevelListTest, ResettingOneLanguageLeavesTheOthersAndTheCoins) {
    int offered = GameSettings::Get().indexLevel;
    StartInLevelScene(6, [&](SaveValue& s) {
        s.coins = 77;
        s.rate = true;
        s.progress_ended_levels = {4, 0, 2, 0, 0, 9, offered};
        s.indexSolvedWords[6].Add(3);
        s.bighint[6].Add(3);
        s.smallhint[5].Add(1);
        s.etap[6] = 4;
        s.etap[5] = 8;
    });
    GameObject* reset = run->Find("name=ResetButton");
    ASSERT_TRUE(reset->ActiveSelf());
    EXPECT_EQ(TextOf("name=ResetButton"), "RESET");
    ASSERT_TRUE(run->Tap("name=ResetButton"));
    run->Wait(0.5);
    GameObject* panel = run->Find("name=ResetProgressPanel");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(TextOf("name=ResetProgressPanel"), "RESET");
    ASSERT_TRUE(run->Tap("text=OK"));
    run->Wait(0.5);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(reset->ActiveSelf());

    SaveValue s = Saved();
    EXPECT_EQ(s.progress_ended_levels, (SaveValue::PerLanguage{4, 0, 2, 0, 0, 9, 0}));
    EXPECT_EQ(s.etap, (SaveValue::PerLanguage{0, 0, 0, 0, 0, 8, 0}));
    EXPECT_EQ(s.indexSolvedWords[6].Count(), 0);
    EXPECT_EQ(s.bighint[6].Count(), 0);
    EXPECT_EQ(s.smallhint[5].Count(), 1);
    ASSERT_EQ(s.dopsmall[6].Count(), 20);
    for (int w = 0; w < 20; ++w) EXPECT_EQ(s.dopsmall[6][w], 0);
    EXPECT_EQ(s.coins, 77);
    EXPECT_TRUE(s.rate);
    EXPECT_EQ(s.lanindex, 6);
    // The list shows the fresh start at once: the first level open, the others locked.
    EXPECT_TRUE(Tappable(0));
    EXPECT_TRUE(LevelButton(0)->check);
    EXPECT_FALSE(LevelButton(0)->lockIm);
    EXPECT_EQ(LevelButton(0)->slider.value, 0);
    EXPECT_FALSE(Tappable(1));
    EXPECT_TRUE(LevelButton(1)->lockIm);
    EXPECT_FALSE(LevelButton(1)->check);
}

TEST_F(LevelListTest, TheResetButtonIsOfferedOnlyAtExactlyIndexLevelCompletedLevels) {
    int offered = GameSettings::Get().indexLevel;
    // One below, the exact number and one above: the offer is an equality and not a threshold, so
    // the button is gone again once another level is completed.
    for (int completed : {offered - 1, offered, offered + 1}) {
        SCOPED_TRACE(completed);
        StartInLevelScene(5, [&](SaveValue& s) { s.progress_ended_levels[5] = completed; });
        EXPECT_EQ(run->Find("name=ResetButton")->ActiveSelf(), completed == offered);
        if (completed == offered) {
            EXPECT_EQ(TextOf("name=ResetButton"), "ZURÜCKSTELLEN");
        }
    }
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// Without a content server the package comes from the data folder; one that is missing or will
// not open gets the same message and retry as a failed download, not an empty board.
TEST_F(ScreensTest, AMissingPackageInTheDataFolderGetsTheMessageAndARetry) {
    // Everything but AssetBundles is linked to the build's content. AssetBundles is a real, empty
    // folder, so the package is missing at first and can be copied in later without touching the
    // build's own files.
    contentDir = dataDir / "content";
    fs::create_directories(contentDir / "AssetBundles");
    for (const fs::directory_entry& e : fs::directory_iterator(ContentDir())) {
        if (e.path().filename() != "AssetBundles")
            fs::create_directory_symlink(e.path(), contentDir / e.path().filename());
    }
    StartGame();
    WriteSave([](SaveValue& s) { s.lanindex = 0; });
    StartGame();
    ASSERT_EQ(Scene(), 1);
    WaitForList();
    ASSERT_TRUE(run->Tap("text=level 1"));
    run->Frames(2);
    EXPECT_TRUE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    EXPECT_TRUE(List()->retryButton->ActiveSelf());
    EXPECT_EQ(List()->pleaseWaitText->text, LevelBuild::m_loadFailed[0]);
    EXPECT_EQ(Logic()->activeLevelIndex, -1) << "nothing is set up from an empty package";

    // Still missing: the retry fails the same way.
    ASSERT_TRUE(run->Tap("name=RetryButton"));
    run->Frames(1);
    EXPECT_TRUE(List()->retryButton->ActiveSelf());

    // The package is back: the retry reads it and the level starts.
    fs::copy_file(fs::path(ContentDir()) / "AssetBundles" / "level_0",
                  contentDir / "AssetBundles" / "level_0");
    // The retry remembers which level was asked for: the level starts from this tap alone, with no
    // second tap on the list.
    ASSERT_TRUE(run->Tap("name=RetryButton"));
    run->Wait(1);
    EXPECT_FALSE(List()->retryButton->ActiveSelf());
    EXPECT_EQ(Logic()->activeLevelIndex, 0);
    EXPECT_EQ(Board()->textingame.size(), 20u);
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
}

}  // namespace
}  // namespace screenstest
