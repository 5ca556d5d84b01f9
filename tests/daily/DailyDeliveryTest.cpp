// The daily pool where the data folder has no copy of it (the browser's case): fetched from the
// content server (a real HTTP server on loopback over the build's packages) while the please-wait
// panel shows, checked against the manifest, kept in the cache, and opened from there on a later
// day with the server gone; a pool that does not match its manifest is not played.
#include "tests/daily/DailyFixture.h"
#include "tests/support/StaticHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace dailytest {
namespace {

class DailyDeliveryTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        served = dataDir / "served";
        fs::copy(screenstest::ContentDir() + "/AssetBundles", served, fs::copy_options::recursive);
        // The build's content less the pool, as the browser's data folder is.
        contentDir = dataDir / "content";
        fs::create_directories(contentDir / "AssetBundles");
        for (const auto& e : fs::directory_iterator(screenstest::ContentDir())) {
            if (e.path().filename() == "AssetBundles") continue;
            fs::create_directory_symlink(e.path(), contentDir / e.path().filename());
        }
        for (const auto& e : fs::directory_iterator(screenstest::ContentDir() + "/AssetBundles")) {
            if (e.path().filename() == DailyPuzzle::kPackage) continue;
            fs::create_symlink(e.path(), contentDir / "AssetBundles" / e.path().filename());
        }
    }
    // A new player on the list of `date` with the content server at `url` (none: "").
    void StartWithServer(Date date, const std::string& url) {
        StartOn(date);
        engine::PackageDelivery::SetServerUrl(url);
    }
    void ReopenWithServer(Date date, const std::string& url) {
        Restart(date);
        engine::PackageDelivery::SetServerUrl(url);
    }
    bool FramesUntilBoard() {
        return WaitUntil([&] { return Board()->textingame.size() == 4 || IsOpen("DailyPanel"); },
                         [&] { run->Frames(1); }, std::chrono::milliseconds(5));
    }
    // The cached pool outlives a start: StartOn empties the data folder, the cache is in it.
    fs::path served;
};

TEST_F(DailyDeliveryTest, ThePoolIsFetchedOnceAndPlayedFromTheCacheWithTheServerGone) {
    std::vector<engine::String16> firstDay;
    {
        HttpServer server(served, 0, /*quiet=*/true);
        ASSERT_GT(server.port, 0);
        StartWithServer({2027, 5, 1}, server.Url());
        ASSERT_TRUE(run->Tap("name=DailyButton"));
        run->Frames(1);
        EXPECT_TRUE(IsOpen("pleaseWaitPanel") || Board()->textingame.size() == 4);
        ASSERT_TRUE(FramesUntilBoard());
        run->Wait(0.5);
        EXPECT_FALSE(IsOpen("DailyPanel"));
        ASSERT_EQ(Board()->textingame.size(), 4u);
        EXPECT_FALSE(IsOpen("pleaseWaitPanel"));
        firstDay = Board()->textingame;
        SpellDay({0, 1, 2, 3});
        EXPECT_EQ(FileCoins(), 230);
        CloseDialog();
    }
    // The next day, offline: the copy checked yesterday serves.
    ReopenWithServer({2027, 5, 2}, "http://127.0.0.1:9");
    ASSERT_TRUE(run->Tap("name=DailyButton"));
    ASSERT_TRUE(FramesUntilBoard());
    run->Wait(0.5);
    ASSERT_EQ(Board()->textingame.size(), 4u);
    EXPECT_NE(Board()->textingame, firstDay);
}

TEST_F(DailyDeliveryTest, APlayerWhoLeavesTheWaitIsNotTakenToTheDayWhenItComes) {
    DripServer server(served);
    ASSERT_GT(server.port, 0);
    StartWithServer({2027, 5, 1}, server.Url());
    ASSERT_TRUE(run->Tap("name=DailyButton"));
    run->Wait(1);
    ASSERT_TRUE(IsOpen("pleaseWaitPanel"));
    EXPECT_TRUE(ListOnScreen());
    ASSERT_TRUE(run->Tap("name=LeaveWaitButton"));
    run->Wait(1);
    EXPECT_FALSE(IsOpen("pleaseWaitPanel"));
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(Logic()->PlayingDaily(), nullptr);
    // Asked again, it is fetched again.
    ASSERT_TRUE(run->Tap("name=DailyButton"));
    run->Wait(0.5);
    EXPECT_TRUE(IsOpen("pleaseWaitPanel"));
}

TEST_F(DailyDeliveryTest, APoolThatDoesNotMatchItsManifestIsNotPlayed) {
    std::ofstream(served / DailyPuzzle::kPackage, std::ios::binary | std::ios::app) << "junk";
    HttpServer server(served, 0, /*quiet=*/true);
    ASSERT_GT(server.port, 0);
    StartWithServer({2027, 5, 1}, server.Url());
    ASSERT_TRUE(run->Tap("name=DailyButton"));
    ASSERT_TRUE(FramesUntilBoard());
    run->Wait(0.5);
    EXPECT_TRUE(IsOpen("DailyPanel"));
    EXPECT_EQ(TextOf("path=Canvas/DailyPanel/Window/Body"), LevelBuild::m_loadFailed[0]);
    EXPECT_TRUE(ListOnScreen());
    EXPECT_EQ(Logic()->PlayingDaily(), nullptr);
    EXPECT_EQ(FileCoins(), 210);
}

}  // namespace
}  // namespace dailytest
