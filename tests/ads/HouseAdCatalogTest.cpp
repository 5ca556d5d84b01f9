// The house adverts' manifest and pictures: what the manifest may name, pictures checked against
// their SHA-256 from the data folder and from a content server on loopback, and the cache.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ads/AdType.h"
#include "engine/ads/HouseAdCatalog.h"
#include "tests/support/StaticHttpServer.h"
#include "tests/support/WaitUntil.h"

// Checks the advert catalog from two sides: manifest text handed straight to the parser, and whole
// catalogs that read a folder or a loopback server. The fixture gives each test its own copy of
// the shipped adverts, so pictures can be damaged or deleted without touching the source tree. A
// catalog is polled until it leaves its fetching state, and then its state and its creatives of
// each kind are compared with what the shipped manifest offers. The server tests add a cache
// folder beside the served one and look at what ends up in it.
extern char** environ;

namespace fs = std::filesystem;
using engine::HouseAdCatalog;

namespace {

// Keeps the last state polled. If the wait ends while the catalog is still busy, this returns
// Fetching, which fails the caller's comparison with Ready or Failed.
HouseAdCatalog::State Settle(HouseAdCatalog& catalog) {
    HouseAdCatalog::State state = HouseAdCatalog::State::Fetching;
    WaitUntil([&] { return (state = catalog.Poll()) != HouseAdCatalog::State::Fetching; });
    return state;
}

const fs::path kShipped = fs::path(QUORNA_SOURCE_DIR) / "content" / "adverts";

class HouseAdCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("quorna-adverts-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died early may have left a folder under the same id.
        fs::remove_all(root);
        // The server's root is "served", one level up, so the pictures have the URL path /adverts.
        fs::create_directories(root / "served" / "adverts");
        fs::copy(kShipped, root / "served" / "adverts");
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw and so does not fail the test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Overwrites the first bytes of a served picture: same size, other content.
    void Tamper(const std::string& picture) {
        // Opening for both reading and writing keeps the existing content; writing alone would
        // truncate the file.
        std::fstream f(root / "served" / "adverts" / picture,
                       std::ios::in | std::ios::out | std::ios::binary);
        // Bytes 100 to 107 change and the length stays the same, so a comparison of sizes alone
        // would not notice.
        f.seekp(100);
        f.write("tampered", 8);
    }
    fs::path root;
};

// A bad entry is dropped by itself: the parse still succeeds, with an empty list. Only a manifest
// that is broken as a whole gives no value.
TEST_F(HouseAdCatalogTest, AManifestEntryIsKeptOnlyWithAKnownKindAPlainFileNameAndItsChecksum) {
    // A SHA-256 written in hex has 64 digits.
    const std::string sha(64, 'a');
    struct Case {
        const char* entry;
        bool kept;
    };
    // The last two rows belong together: a name or link of the wrong type is tolerated, so it is
    // the size given as a string that sinks the row before the last.
    const Case cases[] = {
        {R"({"type":"banner","image":"b.png","size":10,"sha256":"SHA"})", true},
        {R"({"type":"rewarded","image":"r.png","size":10,"sha256":"SHA","seconds":3})", true},
        {R"({"type":"video","image":"b.png","size":10,"sha256":"SHA"})", false},
        {R"({"type":"banner","image":"../b.png","size":10,"sha256":"SHA"})", false},
        {R"({"type":"banner","image":"sub/b.png","size":10,"sha256":"SHA"})", false},
        {R"({"type":"banner","image":"/etc/passwd","size":10,"sha256":"SHA"})", false},
        {R"({"type":"banner","image":"b.png","size":0,"sha256":"SHA"})", false},
        {R"({"type":"banner","image":"b.png","size":10,"sha256":"abc"})", false},
        {R"({"type":"rewarded","image":"r.png","size":10,"sha256":"SHA","seconds":0})", false},
        {R"({"type":"rewarded","image":"r.png","size":10,"sha256":"SHA","seconds":1e300})", false},
        {R"({"type":"banner","image":5,"size":10,"sha256":"SHA"})", false},
        {R"({"type":["banner"],"image":"b.png","size":10,"sha256":"SHA"})", false},
        {R"({"name":{},"type":"banner","image":"b.png","size":"10","sha256":"SHA"})", false},
        {R"({"name":7,"type":"banner","image":"b.png","size":10,"sha256":"SHA","link":[]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string entry = c.entry;
        // The search is case-sensitive, so it skips the "sha256" key and finds the placeholder.
        // The row with "abc" has none and keeps its short checksum.
        if (auto at = entry.find("SHA"); at != std::string::npos) entry.replace(at, 3, sha);
        std::string error;
        auto parsed = HouseAdCatalog::ParseManifest(R"({"creatives":[)" + entry + "]}", error);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->size(), c.kept ? 1u : 0u);
    }
    std::string error;
    EXPECT_FALSE(HouseAdCatalog::ParseManifest("not json", error));
    // Valid JSON is not enough: "creatives" has to be an array.
    EXPECT_FALSE(HouseAdCatalog::ParseManifest(R"({"creatives":{}})", error));
}

TEST_F(HouseAdCatalogTest, TheShippedAdvertsReadFromTheDataFolderWithEveryKindOnOffer) {
    // The three settings are the folder, the server's URL and the cache folder; here only the
    // folder is used.
    HouseAdCatalog catalog({kShipped.string(), "", ""});
    ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 2u);
    EXPECT_EQ(catalog.OfType(engine::AdType::Interstitial).size(), 2u);
    ASSERT_EQ(catalog.OfType(engine::AdType::Rewarded).size(), 1u);
    const auto* card = catalog.OfType(engine::AdType::Rewarded)[0];
    EXPECT_GT(card->seconds, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(card->link.rfind("https://", 0), 0u);
    ASSERT_TRUE(card->sprite);
    EXPECT_EQ(catalog.OfType(engine::AdType::Banner)[0]->sprite->width, 720);
}

TEST_F(HouseAdCatalogTest,
       APictureThatDoesNotMatchItsChecksumIsLeftOutInTheFolderAndFromTheServer) {
    Tamper("interstitial_world.jpg");
    {
        HouseAdCatalog catalog({(root / "served" / "adverts").string(), "", ""});
        ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
        // One of the two shipped interstitials is gone, while the catalog still becomes ready and
        // the other kinds are untouched.
        EXPECT_EQ(catalog.OfType(engine::AdType::Interstitial).size(), 1u);
        EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 2u);
    }
    HttpServer server(root / "served");
    ASSERT_GT(server.port, 0);
    const fs::path cache = root / "cache";
    HouseAdCatalog catalog({"", server.Url() + "/adverts", cache.string()});
    ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    ASSERT_EQ(catalog.OfType(engine::AdType::Interstitial).size(), 1u);
    EXPECT_EQ(catalog.OfType(engine::AdType::Interstitial)[0]->image, "interstitial_photos.jpg");
    EXPECT_EQ(catalog.OfType(engine::AdType::Rewarded).size(), 1u);
    // What arrived whole is cached; the damaged picture is not.
    EXPECT_TRUE(fs::exists(cache / "interstitial_photos.jpg"));
    EXPECT_FALSE(fs::exists(cache / "interstitial_world.jpg"));
    // No partial download may stay behind either.
    EXPECT_FALSE(fs::exists(cache / "interstitial_world.jpg.part"));
}

TEST_F(HouseAdCatalogTest, ACachedPictureServesWhileItMatchesTheManifest) {
    const fs::path cache = root / "cache";
    {
        // This server and catalog end with the block, so the second catalog can take over nothing
        // but the cache folder.
        HttpServer server(root / "served");
        HouseAdCatalog catalog({"", server.Url() + "/adverts", cache.string()});
        ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    }
    // The server now serves only the manifest: every picture comes from the cache.
    for (const auto& e : fs::directory_iterator(root / "served" / "adverts"))
        if (e.path().filename() != "manifest.json") fs::remove(e.path());
    HttpServer server(root / "served");
    HouseAdCatalog catalog({"", server.Url() + "/adverts", cache.string()});
    // The manifest still comes from the server, which gives the checksums to hold the cached files
    // against.
    ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 2u);
    EXPECT_EQ(catalog.OfType(engine::AdType::Rewarded).size(), 1u);
}

TEST_F(HouseAdCatalogTest, NoManifestOrNoServerMeansNoCatalog) {
    HouseAdCatalog missing({(root / "nowhere").string(), "", ""});
    EXPECT_EQ(Settle(missing), HouseAdCatalog::State::Failed);
    int port = 0;
    {
        HttpServer server(root / "served");
        // Takes a port that was just in use and whose server is gone by the end of the block, so
        // that nothing answers there.
        port = server.port;
    }
    HouseAdCatalog down(
        {"", "http://127.0.0.1:" + std::to_string(port) + "/adverts", (root / "cache").string()});
    EXPECT_EQ(Settle(down), HouseAdCatalog::State::Failed);
    EXPECT_NE(down.Error().find("manifest"), std::string::npos);
}

}  // namespace
