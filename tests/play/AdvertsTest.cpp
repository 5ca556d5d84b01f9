// The adverts of the level screen with a scripted SDK: the start-up sequence, the banner, the
// interstitial after the 6th and 17th found word, the video button and the rewarded video's pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "PlayFixture.h"
#include "Scenes/ScreensUi.h"
#include "ScriptedAdSdk.h"
#include "Scripts/ADS/AdsManager.h"
#include "Scripts/GameSettings.h"
#include "Scripts/Translation.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kBanner = engine::AdType::Banner;
constexpr int kInterstitial = engine::AdType::Interstitial;
constexpr int kRewarded = engine::AdType::Rewarded;

class AdvertsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Translation::adInitializer = false;
        Translation::adInitializerCounter = 0;
        auto owned = std::make_unique<ScriptedAdSdk>();
        sdk = owned.get();
        engine::AdvertisingSdk::Install(std::move(owned));
    }
    void TearDown() override {
        PlayTest::TearDown();
        engine::AdvertisingSdk::Install(nullptr);
    }

    void OpenLevel(const SaveValue& save = Record()) {
        Open(1, save);
        ads = logic->Owner()->GetComponent<AdsManager>();
        ASSERT_NE(ads, nullptr);
        words = WordsOf(1);
    }
    // Leaves the level screen and builds it again, as going to the language screen and back does.
    void ReenterLevelScreen() {
        ASSERT_TRUE(run->LoadScene(1));
        run->Frames(2);
        logic = run->Find("name=GameController")->GetComponent<MainLogic>();
        ads = logic->Owner()->GetComponent<AdsManager>();
    }
    engine::GameObject* Button() { return ads->adsButton; }
    bool ButtonPlays(const std::string& clip) {
        auto* anim = Button()->GetComponentInChildren<engine::Animation>(true);
        return anim && anim->IsPlaying(clip);
    }

    ScriptedAdSdk* sdk = nullptr;
    AdsManager* ads = nullptr;
    std::vector<engine::String16> words;
};

TEST_F(AdvertsTest, StartsTheSdkInOrderAndShowsTheBannerOnceAControllerStartedBefore) {
    sdk->OfferAll();
    OpenLevel();
    const std::string key = GameSettings::Get().adAppKey;
    // The play controller's banner request came first, while no advert controller had started:
    // it asked the SDK nothing.
    EXPECT_EQ(sdk->calls,
              (std::vector<std::string>{"SetTesting off", "MuteVideosIfCallsMuted on",
                                        "Initialize " + key + " 8", "Initialize " + key + " 3",
                                        "Initialize " + key + " 128"}));
    EXPECT_EQ(ads->ad_banner, 8);
    EXPECT_EQ(ads->ad_interstial, 3);
    EXPECT_EQ(ads->ad_rewarded, 128);
    EXPECT_EQ(Translation::adInitializerCounter, 1);
    EXPECT_EQ(sdk->Banner(), static_cast<engine::BannerListener*>(ads));
    EXPECT_EQ(sdk->Interstitial(), static_cast<engine::InterstitialListener*>(ads));
    EXPECT_EQ(sdk->Rewarded(), static_cast<engine::RewardedVideoListener*>(ads));
    EXPECT_EQ(sdk->Initialization(kRewarded), static_cast<engine::InitializationListener*>(ads));

    // The banner is shown as soon as it has loaded...
    sdk->Banner()->onBannerLoaded(100, false);
    EXPECT_EQ(sdk->Count("Show 8"), 1);

    // ...hidden when the play controller goes, and shown by its request when it starts again.
    sdk->calls.clear();
    ReenterLevelScreen();
    auto hide = std::find(sdk->calls.begin(), sdk->calls.end(), "Hide 8");
    auto show = std::find(sdk->calls.begin(), sdk->calls.end(), "Show 8");
    ASSERT_NE(hide, sdk->calls.end());
    ASSERT_NE(show, sdk->calls.end());
    EXPECT_LT(hide, show);
    EXPECT_EQ(Translation::adInitializerCounter, 2);

    // A banner the SDK cannot show is left alone.
    sdk->showable[kBanner] = false;
    sdk->calls.clear();
    sdk->Banner()->onBannerLoaded(100, false);
    EXPECT_EQ(sdk->Count("Show 8"), 0);
}

TEST_F(AdvertsTest, NoTileRowOrButtonOfThePlayScreenLiesInTheBannersRoom) {
    sdk->OfferAll();
    OpenLevel();
    sdk->Rewarded()->onRewardedVideoLoaded(false);
    run->Wait(16);
    const float bannerTop = engine::RectTransform::kCanvasHeight - screens::kBannerRoom;
    std::vector<engine::GameObject*> parts = ActiveTiles();
    for (engine::GameObject* row : rows->TextList) parts.push_back(row);
    parts.push_back(run->Find("name=HintButton"));
    parts.push_back(Button());
    for (engine::GameObject* part : parts) {
        SCOPED_TRACE(part->Name());
        const auto rect = engine::RectTransform::Of(part)->Screen();
        EXPECT_GT(rect.h, 0);
        EXPECT_LE(rect.y + rect.h, bannerTop);
    }
}

TEST_F(AdvertsTest, AFinishedVideoPaysExactly25WhateverItReportsAndHidesTheButtonEachTime) {
    sdk->OfferAll();
    OpenLevel();
    sdk->Rewarded()->onRewardedVideoLoaded(false);
    run->Wait(15.5);
    ASSERT_TRUE(Button()->ActiveSelf());
    int coins = Saved().coins;
    for (double amount : {25.0, 0.0, 1.0, 1000.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(amount);
        sdk->Rewarded()->onRewardedVideoFinished(amount, "coins");
        sdk->Rewarded()->onRewardedVideoClosed(true);
        coins += 25;
        EXPECT_EQ(Saved().coins, coins);
        EXPECT_EQ(Text("name=coinsText"), std::to_string(coins));
        EXPECT_TRUE(ButtonPlays("ADSButton_hide"));
        run->Wait(0.5);
        EXPECT_FALSE(ButtonPlays("ADSButton_hide"));
        // Animated away, never made inactive.
        EXPECT_TRUE(Button()->ActiveSelf());
    }
}

// The reward follows the rule of every coin change: it wraps like the saved count instead of
// overflowing, and a save that fails keeps it out of the record in memory until a save gets
// through, then pays it once.
TEST_F(AdvertsTest, AVideosRewardWrapsLikeTheCountAndWaitsForAFailedSave) {
    SaveValue rich = Record();
    rich.coins = INT_MAX - 10;
    OpenLevel(rich);
    sdk->Rewarded()->onRewardedVideoFinished(25, "coins");
    EXPECT_EQ(Saved().coins, INT_MIN + 14);

    SaveValue hundred = Saved();
    hundred.coins = 100;
    hundred.ValueSave();
    std::filesystem::create_symlink("/dev/full", dir / "save.atgame.tmp");
    sdk->Rewarded()->onRewardedVideoFinished(25, "coins");
    EXPECT_EQ(Saved().coins, 100) << "not in memory while it is not saved";
    run->Wait(0.5);
    EXPECT_EQ(Saved().coins, 100);
    // The failed write took its temporary file with it: the next try gets through.
    run->Wait(2.5);
    EXPECT_EQ(Saved().coins, 125);
    EXPECT_EQ(Text("name=coinsText"), "125");
    run->Wait(5);
    EXPECT_EQ(Saved().coins, 125);
}

// The adverts lead to what the level screen has on offer, in the game, and speak its language;
// the actions go with the level screen.
TEST_F(AdvertsTest, AnAdvertOpensTheCoinPacksOrTheHintDialogInTheGamesLanguage) {
    SaveValue german = Record();
    german.lanindex = 5;
    Translation::languageindex = 5;
    OpenLevel(german);
    EXPECT_EQ(sdk->Language(), "de");
    engine::GameObject* packs = run->Find("name=PurchasePanel");
    engine::GameObject* hints = run->Find("name=HintPanel");
    ASSERT_TRUE(packs && hints);
    ASSERT_TRUE(sdk->TapAdvertFor(AdsManager::kCoinPacksAction));
    run->Wait(0.5);
    EXPECT_TRUE(packs->ActiveSelf());
    packs->SetActive(false);
    ASSERT_TRUE(sdk->TapAdvertFor(AdsManager::kHintsAction));
    run->Wait(0.5);
    EXPECT_TRUE(hints->ActiveSelf());

    run.reset();
    EXPECT_FALSE(sdk->HasAction(AdsManager::kCoinPacksAction));
    EXPECT_FALSE(sdk->HasAction(AdsManager::kHintsAction));
}

TEST_F(AdvertsTest, AVideoClosedBeforeItsEndPaysNothingAndLeavesTheButton) {
    sdk->OfferAll();
    OpenLevel();
    sdk->Rewarded()->onRewardedVideoLoaded(false);
    run->Wait(16);
    const int coins = Saved().coins;
    sdk->Rewarded()->onRewardedVideoClosed(false);
    run->Wait(1);
    EXPECT_EQ(Saved().coins, coins);
    EXPECT_EQ(Text("name=coinsText"), std::to_string(coins));
    EXPECT_TRUE(Button()->ActiveSelf());
    EXPECT_EQ(Button()->LocalScale().x, 1.0f);
}

TEST_F(AdvertsTest, TheVideoButtonComes15SecondsAfterALoadAndAfterLaterStarts) {
    sdk->OfferAll();
    OpenLevel();
    // First start in the process: nothing until a video reports a load.
    run->Wait(20);
    EXPECT_FALSE(Button()->ActiveSelf());
    EXPECT_FALSE(Translation::adInitializer);

    sdk->Rewarded()->onRewardedVideoLoaded(false);
    EXPECT_TRUE(Translation::adInitializer);
    run->Wait(5);
    sdk->Rewarded()->onRewardedVideoLoaded(false);  // a second run, side by side
    run->Wait(9.9);
    EXPECT_FALSE(Button()->ActiveSelf());
    run->Wait(0.2);
    EXPECT_TRUE(Button()->ActiveSelf());
    EXPECT_TRUE(ButtonPlays("ADSButton_start"));
    sdk->Rewarded()->onRewardedVideoFinished(1, "coins");
    EXPECT_TRUE(ButtonPlays("ADSButton_hide"));
    run->Wait(4.9);  // the second load's run brings it back
    EXPECT_TRUE(ButtonPlays("ADSButton_start"));

    // A later start of the level screen shows it 15 s after the start, with no new load.
    ReenterLevelScreen();
    EXPECT_FALSE(Button()->ActiveSelf());
    run->Wait(14.8);
    EXPECT_FALSE(Button()->ActiveSelf());
    run->Wait(0.3);
    EXPECT_TRUE(Button()->ActiveSelf());
    EXPECT_TRUE(ButtonPlays("ADSButton_start"));
}

TEST_F(AdvertsTest, TheVideoButtonStartsARewardedVideoWhenOneCanBeShown) {
    sdk->OfferAll();
    OpenLevel();
    sdk->Rewarded()->onRewardedVideoLoaded(false);
    run->Wait(16);
    std::string error;
    ASSERT_TRUE(run->Tap("name=VIDEOButton", &error)) << error;
    EXPECT_EQ(sdk->Count("Show 128"), 1);
    sdk->showable[kRewarded] = false;
    ASSERT_TRUE(run->Tap("name=VIDEOButton", &error)) << error;
    EXPECT_EQ(sdk->Count("CanShow 128"), 2);
    EXPECT_EQ(sdk->Count("Show 128"), 1);
}

TEST_F(AdvertsTest, AnInterstitialIsAskedForTwoSecondsAfterThe6thAndThe17thWordOnly) {
    sdk->OfferAll();
    sdk->showable[kInterstitial] = false;  // at the 6th word the SDK has none to show
    OpenLevel();
    run->Wait(2.5);
    for (int found = 1; found <= 18; ++found) {
        SCOPED_TRACE(found);
        if (found == 17) sdk->showable[kInterstitial] = true;
        Spell(words[size_t(found - 1)]);
        run->Wait(1.9);
        EXPECT_EQ(sdk->Count("CanShow 3"), (found >= 7) + (found >= 18));
        run->Wait(0.2);
        EXPECT_EQ(sdk->Count("CanShow 3"), (found >= 6) + (found >= 17));
        EXPECT_EQ(sdk->Count("Show 3"), found >= 17 ? 1 : 0);
        run->Wait(0.5);
    }
}

TEST_F(AdvertsTest, TheCountIsReadWhenTheTwoSecondsAreOverAndKeepsWordsFoundBefore) {
    sdk->OfferAll();
    // A 6th word followed within 2 s by a 7th: the count is 7 for both when they look.
    OpenLevel();
    run->Wait(2.5);
    for (int i = 0; i < 5; ++i) {
        Spell(words[size_t(i)]);
        run->Wait(2.5);
    }
    Spell(words[5]);
    run->Wait(0.5);
    Spell(words[6]);
    run->Wait(3);
    EXPECT_EQ(logic->countguess, 7);
    EXPECT_EQ(sdk->Count("CanShow 3"), 0);

    // Words found before a restart count: the first word found after it is the 6th.
    SaveValue save = Record();
    save.etap[0] = 4;
    for (int i = 0; i < 5; ++i) save.indexSolvedWords[0].Add(i);
    run.reset();
    sdk->calls.clear();
    OpenLevel(save);
    run->Wait(2.5);
    Spell(words[5]);
    run->Wait(2.1);
    EXPECT_EQ(sdk->Count("Show 3"), 1);
}

}  // namespace
