// The house adverts on the fixed clock: loads by themselves after the delay, retries with a
// growing back-off, expiry, the rewarded card's finish, the interstitial's late close button, the
// full-screen views taking the input, and the application key check.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/HouseAdLayer.h"
#include "engine/ads/HouseAds.h"
#include "engine/assets/Sha256.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

using engine::AdType::Banner;
using engine::AdType::Interstitial;
using engine::AdType::Rewarded;

namespace {

// Sixteen hex digits three times over make the 48 that Initialize accepts. The bad-key test
// derives its wrong lengths from this one, so its length and lower case matter there too.
const std::string kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Every callback, with the game time it came at.
class Recorder : public engine::InitializationListener,
                 public engine::InterstitialListener,
                 public engine::RewardedVideoListener,
                 public engine::BannerListener {
public:
    // The event is kept as one plain string with its arguments folded in, so a test can match kind
    // and values in a single comparison.
    struct Call {
        std::string what;
        double at;
    };
    // A clean start is noted as "init" and a refused one as "init " plus its first error. Further
    // errors in the list are not recorded.
    void onInitializationFinished(const std::vector<std::string>& errors) override {
        Note("init" + std::string(errors.empty() ? "" : " " + errors[0]));
    }
    void onInterstitialLoaded(bool) override { Note("interstitial loaded"); }
    void onInterstitialFailedToLoad() override { Note("interstitial failed"); }
    void onInterstitialShowFailed() override { Note("interstitial show failed"); }
    void onInterstitialShown() override { Note("interstitial shown"); }
    void onInterstitialClosed() override { Note("interstitial closed"); }
    void onInterstitialClicked() override { Note("interstitial clicked"); }
    void onInterstitialExpired() override { Note("interstitial expired"); }
    void onRewardedVideoLoaded(bool) override { Note("rewarded loaded"); }
    void onRewardedVideoFailedToLoad() override { Note("rewarded failed"); }
    void onRewardedVideoShowFailed() override { Note("rewarded show failed"); }
    void onRewardedVideoShown() override { Note("rewarded shown"); }
    // The amount is cut to a whole number before it is noted, so a reward of 1.0 coins reads
    // "rewarded finished 1 coins". Tests look for that exact text.
    void onRewardedVideoFinished(double amount, const std::string& name) override {
        Note("rewarded finished " + std::to_string(int(amount)) + " " + name);
    }
    void onRewardedVideoClosed(bool finished) override {
        Note(std::string("rewarded closed ") + (finished ? "finished" : "early"));
    }
    void onRewardedVideoExpired() override { Note("rewarded expired"); }
    void onRewardedVideoClicked() override { Note("rewarded clicked"); }
    // The height is part of the text, so counting "banner loaded 100" also checks the height: a
    // banner of another height would count as zero.
    void onBannerLoaded(int height, bool) override {
        Note("banner loaded " + std::to_string(height));
    }
    void onBannerFailedToLoad() override { Note("banner failed"); }
    void onBannerShown() override { Note("banner shown"); }
    void onBannerShowFailed() override { Note("banner show failed"); }
    void onBannerClicked() override { Note("banner clicked"); }
    void onBannerExpired() override { Note("banner expired"); }

    // Drops the times but keeps the order of arrival, so a test can compare the whole sequence at
    // once and also catch events it did not expect.
    std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.what);
        return out;
    }
    // Matches the complete text, not a prefix: "banner loaded" alone finds nothing, since the
    // noted event ends in its height.
    std::vector<double> TimesOf(const std::string& what) const {
        std::vector<double> out;
        for (const auto& c : calls)
            if (c.what == what) out.push_back(c.at);
        return out;
    }
    int Count(const std::string& what) const { return int(TimesOf(what).size()); }

    std::vector<Call> calls;

private:
    // The clock is read inside the callback itself, so the time is that of the frame that made the
    // call and not of the later check.
    void Note(std::string what) { calls.push_back({std::move(what), engine::Time::Now()}); }
};

// Counts the back key as the game's own components see it.
class BackCounter : public engine::Component {
public:
    // The counter belongs to the fixture. It has to outlive this component, which it does because
    // TearDown drops the runner while the fixture still stands.
    explicit BackCounter(int* count) : count_(count) {}
    // Looks at the key once per update, so a press that the adverts keep to themselves leaves the
    // count as it was.
    void Update() override {
        if (engine::Input::BackKeyDown()) ++*count_;
    }

private:
    int* count_;
};

// Holds one running game with the adverts over it, and the listener that hears them. A test fills
// in the settings, calls Start, moves the game clock with Wait or WaitUntil, and then compares
// what was heard with what is on screen.
class HouseAdsTest : public ::testing::Test {
protected:
    // The log is shared by the whole program, so lines from an earlier test would otherwise
    // satisfy or spoil the Contains and Count checks.
    void SetUp() override { engine::Log::Clear(); }

    // A scene with one game button under the middle of the screen, and the house adverts over it.
    void Start(engine::HouseAds::Settings settings, std::vector<int> types) {
        engine::GameRunner::Options options;
        options.quietLog = true;
        run = std::make_unique<engine::GameRunner>(options);
        run->Register(0, "Game", [this](engine::Scene& scene) {
            engine::GameObject* canvas = scene.CreateRoot("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* button = canvas->AddChild("GameButton");
            // The tests tap at (360, 640), the middle of a 720x1280 screen. The button lies there
            // and stays well above a docked banner, which starts at 1180, so one tap point serves
            // both the covered and the uncovered case.
            engine::RectTransform::Of(button)->sizeDelta = {300, 300};
            button->AddComponent<engine::Image>();
            button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++gameTaps; });
            canvas->AddComponent<BackCounter>(&gameBacks);
        });
        ASSERT_TRUE(run->LoadScene(0));
        if (settings.source.folder.empty())
            settings.source.folder = std::string(QUORNA_SOURCE_DIR) + "/content/adverts";
        // The settings are moved away here, so the default folder has to be filled in before this
        // line.
        ads = std::make_unique<engine::HouseAds>(std::move(settings));
        // The listeners are set before Initialize, so that no load, however short its delay, can
        // report before somebody hears it.
        ads->SetBannerCallbacks(&heard);
        ads->SetInterstitialCallbacks(&heard);
        ads->SetRewardedVideoCallbacks(&heard);
        // Taken just before Initialize, so load delays can be read directly as seconds since the
        // start.
        started = engine::Time::Now();
        // Each call reports its own "init", so three types give three. An empty list initialises
        // nothing, which lets the bad-key test make the calls itself.
        for (int type : types) ads->Initialize(kKey, type, &heard);
        // The pictures are read on a thread in real time; the game clock stands still meanwhile.
        while (ads->Catalog() &&
               ads->Catalog()->Poll() == engine::HouseAdCatalog::State::Fetching) {
            // No frame runs in this loop. Poll alone moves it on, so slow disk reads cannot eat
            // into the game-time delays that the tests measure.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void TearDown() override {
        // The adverts go before the runner, the reverse of the order in which Start made them.
        // Resetting an empty pointer does nothing, so a test may call this by hand and have it run
        // again at its end.
        ads.reset();
        run.reset();
    }
    // Game time since the adverts were initialised.
    double Since() const { return engine::Time::Now() - started; }
    // Turns a moment into a wait: at 1.9 s, WaitUntil(2.1) waits 0.2 s. Time spent in between on
    // taps and frames is therefore not added on top.
    void WaitUntil(double secondsSinceStart) { run->Wait(secondsSinceStart - Since()); }
    // A name with a slash is taken as a path below AdCanvas, which picks out the close button of
    // one given advert; a plain name is searched for by itself. An object that does not exist
    // counts as inactive, the same as a hidden one.
    bool Active(const std::string& name) {
        engine::GameObject* o = run->Find(
            name.find('/') == std::string::npos ? "name=" + name : "path=AdCanvas/" + name);
        return o && o->ActiveInHierarchy();
    }
    void Tap(const std::string& selector) {
        std::string error;
        ASSERT_TRUE(run->Tap(selector, &error)) << error;
    }

    // Declared before the adverts, so that even without TearDown the adverts would be destroyed
    // first.
    std::unique_ptr<engine::GameRunner> run;
    std::unique_ptr<engine::HouseAds> ads;
    // The adverts hold a plain pointer to this recorder, so they have to be gone before it is;
    // TearDown sees to that.
    Recorder heard;
    double started = 0;
    int gameTaps = 0;
    int gameBacks = 0;
};

// Events can only land on a frame, so measured times may be off by a step. The time checks allow
// two.
constexpr double kFrame = engine::Time::kFixedStep;

TEST_F(HouseAdsTest, EachKindLoadsByItselfAfterTheDelayAndIsReportedOnce) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 2;
    Start(s, {Banner, Interstitial, Rewarded});
    // The checks at 1.9 s and 2.1 s bracket the 2 s delay: nothing may be loaded before it, and
    // everything has to be after it.
    WaitUntil(1.9);
    EXPECT_EQ(heard.What(), (std::vector<std::string>{"init", "init", "init"}));
    EXPECT_FALSE(ads->IsLoaded(Banner));
    EXPECT_FALSE(ads->CanShow(Rewarded));
    WaitUntil(2.1);
    // The banner creative is 720x100: its height on the canvas.
    EXPECT_EQ(heard.What(), (std::vector<std::string>{"init", "init", "init", "banner loaded 100",
                                                      "interstitial loaded", "rewarded loaded"}));
    for (int type : {Banner, Interstitial, Rewarded}) {
        EXPECT_TRUE(ads->IsLoaded(type));
        EXPECT_TRUE(ads->CanShow(type));
    }
    // A long idle stretch must add nothing to the three "init" and three "loaded" events.
    WaitUntil(30);
    EXPECT_EQ(heard.calls.size(), 6u);
}

TEST_F(HouseAdsTest, AFailedLoadIsRetriedAfterABackOffThatDoublesUpToItsCap) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 1;
    s.retrySeconds = 2;
    s.maxRetrySeconds = 5;
    // The first three loads are made to fail and the fourth goes through, which is enough to see
    // the wait double once and then hit its cap.
    s.failLoads = 3;
    Start(s, {Banner});
    WaitUntil(20);
    // Load after 1 s, then retries waiting 2, 4 and (capped) 5 s, each followed by a 1 s load.
    const auto failed = heard.TimesOf("banner failed");
    ASSERT_EQ(failed.size(), 3u);
    // Fails at 1; waits 2 and loads for 1, failing at 4; waits 4 and loads for 1, failing at 9.
    // The next wait would be 8 but is capped at 5, so the load that works ends at 9 + 5 + 1 = 15.
    const double expected[] = {1, 4, 9};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(failed[i] - started, expected[i], 2 * kFrame);
    const auto loaded = heard.TimesOf("banner loaded 100");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NEAR(loaded[0] - started, 15, 2 * kFrame);
}

TEST_F(HouseAdsTest, ALoadedAdvertNotShownExpiresAndIsFetchedAfresh) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 1;
    s.expirySeconds = 10;
    Start(s, {Interstitial});
    // Loaded at 1 s, the advert expires 10 s later, at 11 s, and its replacement is ready at 12 s.
    // So 11.5 falls in the gap with nothing to show, and 12.5 falls after it.
    WaitUntil(11.5);
    EXPECT_EQ(heard.Count("interstitial expired"), 1);
    EXPECT_FALSE(ads->CanShow(Interstitial));
    WaitUntil(12.5);
    EXPECT_EQ(heard.Count("interstitial loaded"), 2);
    EXPECT_TRUE(ads->CanShow(Interstitial));
}

TEST_F(HouseAdsTest, TheRewardedCardFinishesOnceAtItsEndAndAnEarlyCloseFinishesNothing) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 1;
    s.rewardedSeconds = 5;
    Start(s, {Rewarded});
    WaitUntil(1.5);
    ASSERT_TRUE(ads->Show(Rewarded));
    EXPECT_FALSE(ads->CanShow(Rewarded));  // used up while on screen
    // Two of the card's five seconds have passed when it is closed, so the close has to be
    // reported as early and no reward given.
    run->Wait(2);
    Tap("name=AdClose");
    run->Frames(1);
    EXPECT_FALSE(Active("AdRewarded"));
    EXPECT_EQ(heard.Count("rewarded closed early"), 1);
    EXPECT_EQ(heard.Count("rewarded finished 1 coins"), 0);

    // Closing starts the next load, which takes 1 s; the extra 0.2 s is margin.
    run->Wait(1.2);  // the next card loads
    ASSERT_TRUE(ads->Show(Rewarded));
    const double shown = engine::Time::Now();
    // Waits of 4.9 s and then 0.2 s bracket the end of the 5 s card, so a reward that comes too
    // soon is caught as well as one that never comes.
    run->Wait(4.9);
    EXPECT_EQ(heard.Count("rewarded finished 1 coins"), 0);
    run->Wait(0.2);
    EXPECT_EQ(heard.Count("rewarded finished 1 coins"), 1);
    // The finished card stays up until it is closed, and staying on it must not pay a second time.
    run->Wait(10);
    EXPECT_EQ(heard.Count("rewarded finished 1 coins"), 1);
    EXPECT_NEAR(heard.TimesOf("rewarded finished 1 coins")[0] - shown, 5, 2 * kFrame);
    Tap("name=AdClose");
    run->Frames(1);
    const auto what = heard.What();
    // The last three events are those of the second card. The reward has to come before the close,
    // and the next load, a second away, cannot have added its own event yet.
    const std::vector<std::string> tail(what.end() - 3, what.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"rewarded shown", "rewarded finished 1 coins",
                                              "rewarded closed finished"}));
}

TEST_F(HouseAdsTest, AFullScreenAdvertTakesTheTapsAndTheInterstitialsCloseComesLate) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 1;
    s.closeAfterSeconds = 3;
    Start(s, {Interstitial, Rewarded});
    WaitUntil(1.5);
    ASSERT_TRUE(ads->Show(Interstitial));
    // One full-screen advert at a time.
    EXPECT_FALSE(ads->CanShow(Rewarded));
    // A refused show is both returned as false and reported to the listener, once.
    EXPECT_FALSE(ads->Show(Rewarded));
    run->Frames(1);
    EXPECT_EQ(heard.Count("rewarded show failed"), 1);

    run->TapAt(360, 640);  // the game's button lies under the advert
    EXPECT_EQ(gameTaps, 0);
    EXPECT_EQ(heard.Count("interstitial clicked"), 1);
    // Where the game offers nothing of what it promotes, a tap leaves it be.
    EXPECT_TRUE(engine::Log::Contains("offers no"));
    EXPECT_TRUE(Active("AdInterstitial"));
    // With the few frames already run, this ends shortly before the 3 s after which the close
    // button appears; the 0.3 s wait further down goes past it.
    run->Wait(2.8);
    const std::string close = "AdInterstitial/AdClose";
    EXPECT_FALSE(Active(close));
    // The back key reaches neither the game nor, before its close button, the advert.
    run->KeyBack();
    EXPECT_TRUE(Active("AdInterstitial"));
    run->Wait(0.3);
    ASSERT_TRUE(Active(close));
    Tap("name=AdClose");
    run->Frames(1);
    EXPECT_EQ(heard.Count("interstitial closed"), 1);
    EXPECT_FALSE(Active("AdInterstitial"));
    // The same spot that gave nothing under the advert now reaches the button, which shows that
    // the advert was what held the first tap back.
    run->TapAt(360, 640);
    EXPECT_EQ(gameTaps, 1);
    EXPECT_EQ(gameBacks, 0);

    // Once the close button is there, back closes the advert, still unseen by the game.
    run->Wait(1.5);
    // Closing the first interstitial started a new 1 s load, so after the 1.5 s wait there is one
    // to show again.
    ASSERT_TRUE(ads->Show(Interstitial));
    run->Wait(3.1);
    run->KeyBack();
    run->Frames(1);
    EXPECT_EQ(heard.Count("interstitial closed"), 2);
    EXPECT_EQ(gameBacks, 0);
    // With no advert up, the key goes to the game. The count of exactly one also shows that the
    // two earlier presses were not kept and delivered late.
    run->KeyBack();
    EXPECT_EQ(gameBacks, 1);
}

TEST_F(HouseAdsTest, TheBannerDocksAtTheBottomLetsTheGameBeAndLeadsToWhatTheGameRegistered) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 0;
    Start(s, {Banner});
    int packs = 0;
    // The name is the link between an advert and the game: tapping a banner that promotes
    // "coin-packs" runs whatever was registered under it.
    ads->RegisterAction("coin-packs", [&] { ++packs; });
    ads->SetTesting(true);
    run->Frames(2);
    ASSERT_TRUE(ads->Show(Banner));
    run->Frames(1);
    const auto rect = engine::RectTransform::Of(run->Find("name=AdBanner"))->Screen();
    // The 100 high banner ends at the bottom edge of the 1280 high screen, so its top is at 1280 -
    // 100 = 1180, and it takes the full width of 720.
    EXPECT_EQ(rect, (engine::ScreenRect{0, 1180, 720, 100}));
    EXPECT_TRUE(Active("AdTestBadge"));
    run->TapAt(360, 640);
    EXPECT_EQ(gameTaps, 1);
    Tap("name=AdBanner");
    run->Frames(1);
    EXPECT_EQ(heard.Count("banner clicked"), 1);
    EXPECT_EQ(packs, 1);
    EXPECT_FALSE(engine::Log::Contains("open url"));
    // Hiding is not closing: it does not use the banner up, unlike showing a full-screen advert.
    ads->Hide(Banner);
    run->Frames(1);
    EXPECT_FALSE(Active("AdBanner"));
    EXPECT_TRUE(ads->CanShow(Banner));  // still loaded, it can come back
}

// A picture is decoded only as its advert is about to show. One whose header reads but whose
// pixels do not decode then fails that show, and is left out from then on as one that did not
// decode when it came would have been: the next load offers the other banner.
TEST_F(HouseAdsTest, APictureThatDoesNotDecodeWhenItIsToShowIsLeftOutAndAnotherLoads) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("quorna-late-advert-" + std::to_string(::testing::UnitTest::GetInstance()
                                                                        ->random_seed()));
    // A leftover folder of the same name has to go first, since a plain copy fails on files that
    // already exist.
    fs::remove_all(folder);
    fs::copy(fs::path(QUORNA_SOURCE_DIR) / "content" / "adverts", folder);
    const fs::path broken = folder / "banner_coins.png";
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string whole = read(broken);
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 120 keep the size readable
    // while most of the picture is gone.
    const std::string cut = whole.substr(0, 120);  // the header and the start of the pixels
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before
    // anything reads the folder.
    std::ofstream(broken, std::ios::binary | std::ios::trunc) << cut;
    std::string manifest = read(folder / "manifest.json");
    // The manifest states each picture's size and digest. Both are changed to fit the cut file, so
    // that nothing but the decoding is left to fail.
    for (auto [from, to] : {std::pair{std::to_string(whole.size()), std::to_string(cut.size())},
                            std::pair{engine::Sha256Hex(whole), engine::Sha256Hex(cut)}}) {
        const size_t at = manifest.find(from);
        ASSERT_NE(at, std::string::npos);
        manifest.replace(at, from.size(), to);
    }
    std::ofstream(folder / "manifest.json", std::ios::trunc) << manifest;

    engine::HouseAds::Settings s;
    s.source.folder = folder.string();
    s.loadSeconds = 1;
    Start(s, {Banner, Rewarded});
    ASSERT_EQ(ads->Catalog()->OfType(Banner).size(), 2u) << "its header reads: it is on offer";
    WaitUntil(1.1);
    ASSERT_TRUE(ads->IsLoaded(Banner));
    EXPECT_FALSE(ads->Show(Banner));
    EXPECT_TRUE(engine::Log::Contains("banner_coins.png does not decode, left out"));
    EXPECT_FALSE(ads->IsLoaded(Banner));
    EXPECT_FALSE(Active("AdBanner"));
    // The failed show at 1.1 s starts another 1 s load, which is done by about 2.1 s.
    WaitUntil(2.2);
    EXPECT_EQ(heard.Count("banner show failed"), 1);
    EXPECT_EQ(heard.Count("banner loaded 100"), 2) << "another banner loads in its place";
    // The broken banner has left the catalogue for good, taking it from two to one, so later loads
    // cannot offer it again.
    ASSERT_EQ(ads->Catalog()->OfType(Banner).size(), 1u);
    EXPECT_EQ(ads->Catalog()->OfType(Banner)[0]->image, "banner_hints.png");
    ASSERT_TRUE(ads->Show(Banner));
    run->Frames(1);
    EXPECT_TRUE(Active("AdBanner"));
    EXPECT_EQ(heard.Count("banner shown"), 1);
    // The other pictures are untouched: the rewarded card shows.
    EXPECT_TRUE(ads->Show(Rewarded));
    fs::remove_all(folder);
}

// Every advert says it is one and speaks the player's language; a tap on a full-screen one makes
// way for what it promotes in the game.
TEST_F(HouseAdsTest, AdvertsAreMarkedAsSuchInThePlayersLanguageAndOpenTheGamesAction) {
    engine::HouseAds::Settings s;
    s.loadSeconds = 0;
    Start(s, {Banner, Interstitial});
    std::vector<std::string> ran;
    ads->RegisterAction("coin-packs", [&] { ran.push_back("coin-packs"); });
    ads->RegisterAction("hints", [&] { ran.push_back("hints"); });
    struct Case {
        const char* language;
        // An empty language gives the English wording. It comes last, after two others were set,
        // so it also shows that the choice can be taken back.
        const char* mark;
    } cases[] = {{"de", "Anzeige"}, {"ru", "Реклама"}, {"", "Ad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ads->SetLanguage(c.language);
        // With no load delay, two frames are enough for an advert to be ready.
        run->Frames(2);
        ASSERT_TRUE(ads->Show(Banner));
        run->Frames(1);
        // A text that is not there becomes an empty string, so it fails as a mismatch and the
        // remaining checks still run.
        EXPECT_EQ(run->TextOf("path=AdCanvas/AdBanner/AdMark").value_or(""), c.mark);
        const std::string title = run->TextOf("path=AdCanvas/AdBanner/Title").value_or("");
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(title.find("Quorna"), std::string::npos);
        if (!*c.language) EXPECT_EQ(title, "Short of coins? See the coin packs");
        ads->Hide(Banner);
    }

    ads->SetLanguage("fr");
    run->Wait(0.5);
    ASSERT_TRUE(ads->Show(Interstitial));
    run->Frames(1);
    EXPECT_EQ(run->TextOf("path=AdCanvas/AdInterstitial/AdMark").value_or(""), "Pub");
    EXPECT_EQ(run->TextOf("path=AdCanvas/AdInterstitial/Title").value_or(""),
              "Packs de pièces : de 300 à 9000 pièces");
    run->TapAt(360, 640);
    run->Frames(1);
    // Here the promoted action is registered, so the tap closes the advert by itself; with none
    // registered it would stay open.
    EXPECT_FALSE(Active("AdInterstitial"));
    EXPECT_EQ(heard.Count("interstitial closed"), 1);
    EXPECT_EQ(ran, std::vector<std::string>{"coin-packs"});
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(HouseAdsTest, AKeyThatIsNot48LowercaseHexDigitsKeepsAdvertsOff) {
    // In turn: empty, one digit short, one digit too many, upper case letters, and a letter that
    // is no hex digit.
    const std::string bad[] = {"", kKey.substr(1), kKey + "0",
                               "0123456789ABCDEF0123456789abcdef0123456789abcdef",
                               "g123456789abcdef0123456789abcdef0123456789abcdef"};
    for (const std::string& key : bad) {
        SCOPED_TRACE(key);
        engine::Log::Clear();
        engine::HouseAds::Settings s;
        s.loadSeconds = 0.5;
        // Started without types because Start would use the good key.
        Start(s, {});
        for (int type : {Banner, Interstitial, Rewarded}) ads->Initialize(key, type, &heard);
        // Cleared after Initialize and not before: the refusal is reported on a later frame, so it
        // is still to come. This also drops what the previous key left behind.
        heard.calls.clear();
        run->Wait(5);
        EXPECT_EQ(heard.What(), (std::vector<std::string>{"init invalid application key",
                                                          "init invalid application key",
                                                          "init invalid application key"}));
        // Three refused calls share a single log line, although each of them reports its error to
        // the listener.
        EXPECT_EQ(engine::Log::Count("the application key is not 48 lowercase"), 1);
        EXPECT_FALSE(ads->CanShow(Banner));
        EXPECT_FALSE(Active("AdBanner") || Active("AdInterstitial") || Active("AdRewarded"));
        // Start makes a new runner, so the old adverts and their runner are taken down in the
        // right order before the next key.
        TearDown();
    }
}

}  // namespace
