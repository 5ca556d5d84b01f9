// Playing a level: the board, the word check, crediting, stages, the level end, resuming.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::String16;

namespace {

std::string Fresh(const String16& w) {
    return engine::Utf16ToUtf8(AnswerTextPrefComponent::FreshForm(w));
}
std::string Solved(const String16& w) {
    return engine::Utf16ToUtf8(AnswerTextPrefComponent::SolvedForm(w));
}
int Plays(const std::string& clip) {
    auto* rec = engine::Audio::Recorder();
    return rec ? rec->Count(clip) : -1;
}
PrefabComponents* Rec(engine::GameObject* tile) {
    return tile->GetComponent<PrefabComponents>();
}

}  // namespace

TEST_F(PlayTest, SetUpPlacesTwentyTilesCutsTheLastWordAndFillsTheLabels) {
    const auto words = WordsOf(1);
    Open(1, Record());
    // Level 2: red blue green yellow car bus bicycle need 18 tiles; plane is cut after PL, AN.
    ASSERT_EQ(ActiveTiles().size(), 20u);
    EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);
    EXPECT_EQ(board->fullword, 7);
    EXPECT_EQ(Translation::hintindex, 2);
    std::vector<int> planeTiles;
    for (auto* tile : ActiveTiles()) {
        if (Rec(tile)->index == 7) planeTiles.push_back(Rec(tile)->hintindex);
    }
    std::sort(planeTiles.begin(), planeTiles.end());
    EXPECT_EQ(planeTiles, (std::vector<int>{0, 1}));

    EXPECT_EQ(Text("name=levelindexText"), "level 2");
    EXPECT_EQ(Text("name=progresText"), "0 - 20");
    EXPECT_EQ(Text("name=coinsText"), "210");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{Fresh(words[0]), Fresh(words[1]),
                                                    Fresh(words[2]), Fresh(words[3])}));
    EXPECT_EQ(Fresh(words[0]), "● ● ● ");
    EXPECT_EQ(rows->FotoLevImage->sprite, Translation::sprite_asset.at(0));
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
}

TEST_F(PlayTest, RulesDialogOpensForTheFirstLevelOnly) {
    struct Case {
        int level;
        bool rules;
    };
    for (Case c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        SetUp();
        Open(c.level, Record());
        EXPECT_EQ(logic->ReglasPanel->ActiveSelf(), c.rules);
        run.reset();
    }
}

TEST_F(PlayTest, SpelledWordIsPaidSavedShownAndItsTilesGoAfterTheirAnimation) {
    const auto words = WordsOf(1);
    Open(1, Record());
    run->Wait(2.5);  // the silent shuffle of the set-up is over

    // Selection order counts: the slices backwards spell nothing.
    TapSlice("D");
    TapSlice("RE");
    EXPECT_EQ(Text("name=fildWords"), "DRE");
    EXPECT_EQ(Text("name=coinsText"), "210");
    TapSlice("D");
    TapSlice("RE");
    EXPECT_EQ(Text("name=fildWords"), "");
    Spell(words[0]);

    EXPECT_EQ(Text("name=coinsText"), "213");
    EXPECT_EQ(Text("name=progresText"), "1 - 20");
    EXPECT_EQ(Text("name=fildWords"), "");
    EXPECT_EQ(RowTexts()[0], Solved(words[0]));
    EXPECT_EQ(RowTexts()[0], "R E D");
    EXPECT_EQ(Translation::fotoIndex, 1);
    SaveValue saved = Saved();
    EXPECT_EQ(saved.coins, 213);
    ASSERT_EQ(saved.indexSolvedWords[0].Count(), 1);
    EXPECT_EQ(saved.indexSolvedWords[0][0], 0);
    EXPECT_EQ(saved.dopsmall[0][0], -1);
    EXPECT_EQ(board->textingame[0], CreateButtonWithText::kSolvedMarker);

    // Still there (animating) until 1.3 s, then hidden; the board is topped up at 0.3 s.
    std::vector<engine::GameObject*> redTiles;
    for (auto* tile : board->ListGame) {
        if (Rec(tile)->index == 0) redTiles.push_back(tile);
    }
    ASSERT_EQ(redTiles.size(), 2u);
    run->Wait(1.2);
    for (auto* tile : redTiles) EXPECT_TRUE(tile->ActiveSelf());
    run->Wait(0.15);
    for (auto* tile : redTiles) EXPECT_FALSE(tile->ActiveSelf());
    EXPECT_EQ(ActiveTiles().size(), 20u);
    EXPECT_EQ(CreateButtonWithText::howmanytiles, 20);

    // The cut word goes on with slice number 2, then the next word starts at 0.
    int planeE = 0, forkFirst = 0;
    for (auto* tile : ActiveTiles()) {
        if (Rec(tile)->index == 7 && Rec(tile)->hintindex == 2) {
            ++planeE;
            EXPECT_EQ(Rec(tile)->textBut->text, "E");
        }
        if (Rec(tile)->index == 8 && Rec(tile)->hintindex == 0) ++forkFirst;
    }
    EXPECT_EQ(planeE, 1);
    EXPECT_EQ(forkFirst, 1);
    EXPECT_EQ(board->fullword, 8);
}

TEST_F(PlayTest, SoundsFollowTheSwitch) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        SetUp();
        const auto words = WordsOf(1);
        Open(1, Record(on));
        run->Wait(2.5);
        // The set-up shuffle is silent whatever the switch.
        EXPECT_EQ(Plays("shuffle"), 0);
        Spell(words[0]);
        run->Wait(3.0);
        EXPECT_EQ(Plays("found"), on ? 1 : 0);
        EXPECT_EQ(Plays("click"), on ? 2 : 0);
        // One step a tile active when the reshuffle starts: the 20 on the board and the found
        // word's two, still fading.
        EXPECT_EQ(Plays("shuffle"), on ? 22 : 0);
        EXPECT_EQ(Plays("win"), 0);
        run.reset();
    }
}

// The play screen's switch flips the saved flag and, through the click player, the clicks too:
// off silences tiles, shuffles and the found-word sound at once; on again clicks once.
TEST_F(PlayTest, TheSoundButtonSilencesEverySoundOfThePlayScreenAtOnce) {
    const auto words = WordsOf(1);
    Open(1, Record(true));
    run->Wait(2.5);
    auto* icon = run->Find("name=soundbutton")->GetComponent<engine::Image>();
    const engine::SpritePtr onIcon = icon->sprite;

    ASSERT_TRUE(run->Tap("name=SoundButton"));
    EXPECT_FALSE(Saved().sound);
    EXPECT_NE(icon->sprite, onIcon);
    Spell(words[0]);
    run->Wait(3.0);
    EXPECT_EQ(Plays("click") + Plays("shuffle") + Plays("found"), 0);

    ASSERT_TRUE(run->Tap("name=SoundButton"));
    EXPECT_TRUE(Saved().sound);
    EXPECT_EQ(icon->sprite, onIcon);
    EXPECT_EQ(Plays("click"), 1);
    Spell(words[1]);
    EXPECT_EQ(Plays("found"), 1);
}

TEST_F(PlayTest, StageChangesOneAndAHalfSecondsAfterItsFourthWordAndWaitsForItsRows) {
    const auto words = WordsOf(1);
    Open(1, Record());
    for (int i = 0; i < 4; ++i) {
        Spell(words[size_t(i)]);
        run->Wait(0.5);
    }
    EXPECT_EQ(Saved().etap[0], 4);
    EXPECT_EQ(logic->etap, 4);
    EXPECT_EQ(Translation::fotoIndex, 0);
    EXPECT_EQ(RowTexts()[3], Solved(words[3]));
    EXPECT_TRUE(logic->StageChangePending());

    // A new-stage word spelled in the gap waits: nothing is credited before its row is there.
    Spell(words[4]);
    EXPECT_EQ(Text("name=coinsText"), "222");
    EXPECT_EQ(Saved().indexSolvedWords[0].Count(), 4);
    run->Wait(1.0);
    EXPECT_FALSE(logic->StageChangePending());
    run->Frames(1);
    EXPECT_EQ(Text("name=coinsText"), "225");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{Solved(words[4]), Fresh(words[5]),
                                                    Fresh(words[6]), Fresh(words[7])}));
    EXPECT_EQ(Translation::fotoIndex, 1);
    EXPECT_EQ(rows->FotoLevImage->sprite, Translation::sprite_asset.at(1));
}

TEST_F(PlayTest, LastWordEndsTheLevel) {
    const auto words = WordsOf(1);
    struct Case {
        bool sound, rate;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.rate);
        SetUp();
        SaveValue save = Record(c.sound, c.rate);
        save.etap[0] = 16;
        for (int i = 0; i < 16; ++i) {
            save.indexSolvedWords[0].Add(i);
            save.dopsmall[0].Set(i, -1);
        }
        save.etap[3] = 8;  // another language's progress is left alone
        Open(1, save);
        for (int i = 16; i < 20; ++i) {
            EXPECT_FALSE(logic->LevelComletedPanel->ActiveSelf());
            Spell(words[size_t(i)]);
            run->Wait(0.4);
        }
        EXPECT_TRUE(logic->LevelComletedPanel->ActiveSelf());
        // The build's content sets no store page: there is nothing to rate on.
        EXPECT_FALSE(logic->RatePanel->ActiveSelf());
        EXPECT_EQ(engine::Log::Count("уровень пройден"), 1);
        EXPECT_EQ(Text("name=progresText"), "20 - 20");
        EXPECT_EQ(Plays("found"), c.sound ? 3 : 0);
        EXPECT_EQ(Plays("win"), c.sound ? 1 : 0);
        SaveValue saved = Saved();
        EXPECT_EQ(saved.progress_ended_levels[0], 1);
        EXPECT_EQ(saved.etap[0], 0);
        EXPECT_EQ(saved.indexSolvedWords[0].Count(), 0);
        EXPECT_EQ(saved.dopsmall[0].Count(), 20);
        EXPECT_EQ(saved.etap[3], 8);
        EXPECT_EQ(saved.coins, 210 + 4 * 3);
        run.reset();
    }
}

TEST_F(PlayTest, ResumesMidLevelFromTheSaveRecord) {
    const auto words = WordsOf(1);
    SaveValue save = Record();
    save.etap[0] = 4;
    for (int i : {5, 0, 3, 1, 4, 2}) save.indexSolvedWords[0].Add(i);
    for (int i = 0; i < 6; ++i) save.dopsmall[0].Set(i, -1);
    save.dopsmall[0].Set(6, 1);  // bicycle has one square revealed
    Open(1, save);

    EXPECT_EQ(logic->countguess, 6);
    EXPECT_EQ(logic->etap, 4);
    EXPECT_EQ(Translation::fotoIndex, 2);
    EXPECT_EQ(RowTexts(),
              (std::vector<std::string>{
                  Solved(words[4]), Solved(words[5]),
                  engine::Utf16ToUtf8(AnswerTextPrefComponent::RevealedForm(words[6], 1)),
                  Fresh(words[7])}));
    EXPECT_EQ(RowTexts()[2], "B I ● ● ● ● ●");
    EXPECT_EQ(rows->FotoLevImage->sprite, Translation::sprite_asset.at(1));
    ASSERT_EQ(ActiveTiles().size(), 20u);
    for (auto* tile : ActiveTiles()) EXPECT_GE(Rec(tile)->index, 6);
    EXPECT_EQ(Text("name=progresText"), "6 - 20");

    // The bar fills from 0, one step each 0.03 s, up to the count.
    auto* bar = logic->slide_progress;
    EXPECT_EQ(bar->maxValue, 20);
    EXPECT_LE(bar->value, 1);
    run->Wait(0.25);
    EXPECT_EQ(bar->value, 6);

    // Words found before are off the board and never match again; the stage's next word does.
    Spell(words[6]);
    EXPECT_EQ(logic->countguess, 7);
    EXPECT_EQ(RowTexts()[2], Solved(words[6]));
}

TEST_F(PlayTest, SolvedTilesIgnoreTapsAndTheBarNeverPassesTheCount) {
    const auto words = WordsOf(1);
    Open(1, Record());
    run->Wait(2.5);
    Spell(words[0]);
    Spell(words[1]);
    for (int frame = 0; frame < 90; ++frame) {
        ASSERT_LE(logic->slide_progress->value, float(logic->countguess)) << frame;
        run->Frames(1);
    }
    EXPECT_EQ(logic->slide_progress->value, 2);

    Spell(words[2]);
    for (auto* tile : board->ListGame) {
        if (Rec(tile)->index != 2 || !tile->ActiveSelf()) continue;
        tile->GetComponent<engine::Button>()->Click();
        EXPECT_FALSE(Rec(tile)->click);
    }
    EXPECT_TRUE(board->atom.empty());
    EXPECT_EQ(Text("name=fildWords"), "");
}

TEST_F(PlayTest, ALaterStageWordMatchesNothingAndTheSelectionStays) {
    const auto words = WordsOf(1);
    Open(1, Record());
    Spell(words[4]);  // car: its tiles are on the board, but it belongs to stage 2
    EXPECT_EQ(Text("name=fildWords"), "CAR");
    EXPECT_EQ(logic->countguess, 0);
    EXPECT_EQ(board->atom.size(), 2u);
}

TEST_F(PlayTest, StartingTheBuiltLevelAgainChangesNothing) {
    const auto words = WordsOf(1);
    Open(1, Record());
    Spell(words[0]);
    run->Wait(2);
    const auto tiles = board->ListGame.size();
    const auto before = RowTexts();
    logic->MainLogicStart();
    run->Frames(1);
    EXPECT_EQ(board->ListGame.size(), tiles);
    EXPECT_EQ(RowTexts(), before);
    EXPECT_EQ(logic->countguess, 1);
    EXPECT_EQ(Text("name=progresText"), "1 - 20");
}

// Opening another level straight away while one is set up leaves that one first: the new level
// is read onto an empty board, not appended to the old one's words.
TEST_F(PlayTest, OpeningAnotherLevelDirectlyReadsItOntoAnEmptyBoard) {
    Open(1, Record());
    Spell(WordsOf(1)[0]);
    run->Wait(0.5);
    // The record's level in progress starts afresh, as after a reset.
    SaveValue fresh = Saved();
    fresh.indexSolvedWords[0].Clear();
    fresh.ValueSave();
    auto* direct = run->Find("name=GameController")->GetComponent<LevelDirectStart>();
    ASSERT_TRUE(direct->StartLevel(2));
    run->Wait(0.5);
    EXPECT_EQ(board->textingame, WordsOf(2));
    EXPECT_EQ(rows->TextList.size(), 4u);
    EXPECT_EQ(ActiveTiles().size(), 20u);
    EXPECT_EQ(Text("name=progresText"), "0 - 20");
}

// A player who taps Next the moment the level-completed dialog is up closes it before the last
// word's tiles have had their 1.3 s: none of them may linger in the grid, where the next level
// would count them as its own and never place the slices they stand for.
TEST_F(PlayTest, ClosingTheFinishedLevelAtOnceLeavesTheNextLevelWhole) {
    const auto words = WordsOf(1);
    SaveValue save = Record(true, true);
    save.etap[0] = 16;
    for (int i = 0; i < 16; ++i) {
        save.indexSolvedWords[0].Add(i);
        save.dopsmall[0].Set(i, -1);
    }
    Open(1, save);
    EXPECT_EQ(rows->FotoLevImage->sprite, Translation::sprite_asset.at(4));
    // Each word's tiles have gone before the next is spelled, so only the last word's linger.
    for (int i = 16; i < 20; ++i) {
        Spell(words[size_t(i)]);
        run->Wait(i < 19 ? 1.5 : 0.4);
    }
    ASSERT_TRUE(logic->LevelComletedPanel->ActiveSelf());
    ASSERT_TRUE(run->Tap("name=NextButton"));
    run->Wait(0.3);
    ASSERT_FALSE(logic->LevelComletedPanel->ActiveSelf());
    EXPECT_TRUE(ActiveTiles().empty());

    auto* direct = run->Find("name=GameController")->GetComponent<LevelDirectStart>();
    ASSERT_TRUE(direct->StartLevel(2));
    run->Wait(2.5);
    EXPECT_EQ(rows->FotoLevImage->sprite, Translation::sprite_asset.at(0));
    const auto& made = board->ListGame;
    const auto shown = ActiveTiles();
    EXPECT_EQ(std::count_if(
                  shown.begin(), shown.end(),
                  [&](auto* t) { return std::find(made.begin(), made.end(), t) == made.end(); }),
              0);
    const auto next = WordsOf(2);
    for (size_t i = 0; i < next.size(); ++i) {
        SCOPED_TRACE(engine::Utf16ToUtf8(next[i]));
        Spell(next[i]);
        ASSERT_EQ(logic->countguess, int(i) + 1);
        run->Wait(i % 4 == 3 ? 1.6 : 0.4);
    }
    EXPECT_EQ(Saved().progress_ended_levels[0], 2);
}
