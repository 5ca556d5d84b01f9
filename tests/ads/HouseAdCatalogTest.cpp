// The house adverts' manifest and pictures: what the manifest may name, pictures checked against
// their SHA-256 from the data folder and from a content server on loopback, the cache, the
// decoded-pixel budget, and servers too slow to wait for.
#include <SDL.h>
#include <SDL_image.h>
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
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/StaticHttpServer.h"
#include "tests/support/WaitUntil.h"

extern char** environ;

namespace fs = std::filesystem;
using engine::HouseAdCatalog;

namespace {

// Polls until the catalogue leaves Fetching and returns the last state seen. If the wait ends
// without that, the result is still Fetching, so the callers' checks for Ready or Failed report
// it.
HouseAdCatalog::State Settle(HouseAdCatalog& catalog) {
    HouseAdCatalog::State state = HouseAdCatalog::State::Fetching;
    WaitUntil([&] { return (state = catalog.Poll()) != HouseAdCatalog::State::Fetching; });
    return state;
}

const fs::path kShipped = fs::path(QUORNA_SOURCE_DIR) / "content" / "adverts";

// Gives each test its own temporary tree, with a copy of the shipped adverts in served/adverts
// that it may damage, delete or add to without touching the source folder. The same copy is read
// directly as a data folder or offered by a server rooted at served, which is why the server URLs
// end in /adverts. Tests that need a cache put it beside served, so it goes with the tree in
// TearDown.
class HouseAdCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the test's name keeps tests within
        // one run apart.
        root = fs::temp_directory_path() /
               ("quorna-adverts-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and the copy below has no overwrite option: it would throw
        // on a file left by an earlier run.
        fs::remove_all(root);
        fs::create_directories(root / "served" / "adverts");
        fs::copy(kShipped, root / "served" / "adverts");
    }
    void TearDown() override {
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Overwrites the first bytes of a served picture: same size, other content.
    void Tamper(const std::string& picture) {
        // Opening for reading and writing keeps the bytes already there; out alone would empty the
        // file, and its size would change along with its checksum.
        std::fstream f(root / "served" / "adverts" / picture,
                       std::ios::in | std::ios::out | std::ios::binary);
        // Bytes 100 to 107 are replaced, so the picture has to be at least 108 bytes long to keep
        // its size.
        f.seekp(100);
        f.write("tampered", 8);
    }
    // A plain picture of one colour in the served folder; its manifest entry.
    std::string Picture(const std::string& name, int w, int h, uint32_t rgb) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The colour is packed as 0xRRGGBB and split by shifts: 0x3366cc gives red 0x33, green
        // 0x66 and blue 0xcc, always opaque.
        SDL_FillRect(
            surface, nullptr,
            SDL_MapRGBA(surface->format, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255));
        const fs::path path = root / "served" / "adverts" / name;
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        // The entry is made only after the PNG is saved, because its size and checksum are taken
        // from the file on disk.
        return Served(name);
    }
    // The manifest entry of a picture already in the served folder.
    std::string Served(const std::string& name, const char* type = "interstitial") {
        // Size and checksum come from the bytes as they are now, so the entry matches the picture
        // only until the file is next changed.
        std::ifstream in(root / "served" / "adverts" / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return std::string(R"({"type":")") + type + R"(","image":")" + name + R"(","size":)" +
               std::to_string(bytes.size()) + R"(,"sha256":")" + engine::Sha256Hex(bytes) + R"("})";
    }
    void Manifest(const std::vector<std::string>& entries) {
        std::string text = R"({"creatives":[)";
        for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
        // Replaces the shipped manifest. The stream is a temporary that closes at the end of this
        // statement, so a catalogue made next reads the complete text.
        std::ofstream(root / "served" / "adverts" / "manifest.json") << text << "]}";
    }
    fs::path root;
};

TEST_F(HouseAdCatalogTest, AManifestEntryIsKeptOnlyWithAKnownKindAPlainFileNameAndItsChecksum) {
    const std::string sha(64, 'a');
    struct Case {
        const char* entry;
        bool kept;
    };
    // Each refused row breaks one rule of an otherwise good entry, save the one with both an
    // object for a name and a size given as a string. The last row shows that a name or link of
    // the wrong type does not cost the entry its place.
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
        // The search is case-sensitive, so it passes over the key "sha256" and finds the
        // placeholder value. The row with "abc" has no placeholder and keeps its short checksum.
        if (auto at = entry.find("SHA"); at != std::string::npos) entry.replace(at, 3, sha);
        std::string error;
        auto parsed = HouseAdCatalog::ParseManifest(R"({"creatives":[)" + entry + "]}", error);
        // A bad entry is dropped on its own: the manifest still parses and merely lists nothing.
        // Parsing fails as a whole only for the two documents after the loop, one that is no JSON
        // and one whose creatives are not an array.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->size(), c.kept ? 1u : 0u);
    }
    std::string error;
    EXPECT_FALSE(HouseAdCatalog::ParseManifest("not json", error));
    EXPECT_FALSE(HouseAdCatalog::ParseManifest(R"({"creatives":{}})", error));
}

TEST_F(HouseAdCatalogTest, TheShippedAdvertsReadFromTheDataFolderWithEveryKindOnOffer) {
    HouseAdCatalog catalog({kShipped.string(), "", ""});
    ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 2u);
    EXPECT_EQ(catalog.OfType(engine::AdType::Interstitial).size(), 2u);
    ASSERT_EQ(catalog.OfType(engine::AdType::Rewarded).size(), 1u);
    const auto* card = catalog.OfType(engine::AdType::Rewarded)[0];
    EXPECT_GT(card->seconds, 0);
    ASSERT_TRUE(card->sprite);
    // What ships promotes what a player of the game can use, opened in the game, in the player's
    // language: no link, and never the game itself.
    for (int type : {engine::AdType::Banner, engine::AdType::Interstitial}) {
        for (const auto* c : catalog.OfType(type)) {
            SCOPED_TRACE(c->name);
            EXPECT_TRUE(c->action == "coin-packs" || c->action == "hints") << c->action;
            EXPECT_EQ(c->link, "");
        }
    }
    for (const char* language : {"en", "fr", "ru", "es", "pt", "de", "it"}) {
        for (int type : {engine::AdType::Banner, engine::AdType::Interstitial,
                         engine::AdType::Rewarded}) {
            for (const auto* c : catalog.OfType(type)) {
                SCOPED_TRACE(c->name + " " + language);
                EXPECT_NE(c->TitleIn(language), "");
                EXPECT_EQ(c->TitleIn(language).find("Quorna"), std::string::npos);
                // A title equal to the creative's own title field would mean the language has no
                // translation, so only English may match it.
                if (std::string(language) != "en") EXPECT_NE(c->TitleIn(language), c->title);
            }
        }
    }
    EXPECT_EQ(catalog.OfType(engine::AdType::Banner)[0]->sprite->width, 720);
}

TEST_F(HouseAdCatalogTest,
       APictureThatDoesNotMatchItsChecksumIsLeftOutInTheFolderAndFromTheServer) {
    // Only the picture changes; the manifest beside it still carries the checksum of the untouched
    // file. Of the two shipped interstitials, one should therefore remain, by either route.
    Tamper("interstitial_hints.jpg");
    {
        HouseAdCatalog catalog({(root / "served" / "adverts").string(), "", ""});
        ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
        EXPECT_EQ(catalog.OfType(engine::AdType::Interstitial).size(), 1u);
        EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 2u);
    }
    HttpServer server(root / "served");
    ASSERT_GT(server.port, 0);
    const fs::path cache = root / "cache";
    HouseAdCatalog catalog({"", server.Url() + "/adverts", cache.string()});
    ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    ASSERT_EQ(catalog.OfType(engine::AdType::Interstitial).size(), 1u);
    EXPECT_EQ(catalog.OfType(engine::AdType::Interstitial)[0]->image, "interstitial_coins.jpg");
    EXPECT_EQ(catalog.OfType(engine::AdType::Rewarded).size(), 1u);
    // What arrived whole is cached; the damaged picture is not.
    EXPECT_TRUE(fs::exists(cache / "interstitial_coins.jpg"));
    EXPECT_FALSE(fs::exists(cache / "interstitial_hints.jpg"));
    // The .part name is checked too, so that a refused download leaves no partial file behind
    // either.
    EXPECT_FALSE(fs::exists(cache / "interstitial_hints.jpg.part"));
}

TEST_F(HouseAdCatalogTest, ACachedPictureServesWhileItMatchesTheManifest) {
    const fs::path cache = root / "cache";
    {
        // The first server and catalogue live only in this block, so all that the second catalogue
        // can take from them is what was written to the cache folder.
        HttpServer server(root / "served");
        HouseAdCatalog catalog({"", server.Url() + "/adverts", cache.string()});
        ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    }
    // The server now serves only the manifest: every picture comes from the cache.
    for (const auto& e : fs::directory_iterator(root / "served" / "adverts"))
        if (e.path().filename() != "manifest.json") fs::remove(e.path());
    HttpServer server(root / "served");
    HouseAdCatalog catalog({"", server.Url() + "/adverts", cache.string()});
    ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
    EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 2u);
    EXPECT_EQ(catalog.OfType(engine::AdType::Rewarded).size(), 1u);
}

TEST_F(HouseAdCatalogTest, NoManifestOrNoServerMeansNoCatalog) {
    HouseAdCatalog missing({(root / "nowhere").string(), "", ""});
    EXPECT_EQ(Settle(missing), HouseAdCatalog::State::Failed);
    int port = 0;
    {
        // Starts a server just to learn a port, then lets it go out of scope, so that the address
        // below is well formed but has no server of this test behind it.
        HttpServer server(root / "served");
        port = server.port;
    }
    HouseAdCatalog down(
        {"", "http://127.0.0.1:" + std::to_string(port) + "/adverts", (root / "cache").string()});
    EXPECT_EQ(Settle(down), HouseAdCatalog::State::Failed);
    // The message has to name the manifest, as that is the first thing that could not be fetched.
    EXPECT_NE(down.Error().find("manifest"), std::string::npos);
}

// However many creatives name a picture, it is decoded once; and the whole catalogue keeps to its
// pixel budget, whatever the manifest lists: pictures past it are left out, in manifest order.
TEST_F(HouseAdCatalogTest, APictureIsDecodedOnceAndTheCatalogueKeepsToItsPixelBudget) {
    engine::Log::SetQuiet(true);
    const std::string big = Picture("big.png", 4096, 4096, 0x3366cc);
    const std::string other = Picture("other.png", 3000, 3000, 0xcc6633);
    const std::string small = Picture("small.png", 720, 1280, 0x66cc33);
    const std::string banner = Served("banner_coins.png", "banner");
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        size_t offered;  // interstitials offered
        int64_t pixels;
        bool refusalLogged;
    };
    // Worked totals, with the banner's 72,000 pixels: the first case counts 16,777,216 once for
    // all 150 creatives. In the second, 9,000,000 and 16,777,216 together are too many, so the big
    // picture is left out, yet the repeat of the first still costs nothing and is offered. In the
    // third, 921,600 and 16,777,216 fit, the small one repeats for free, and the further 9,000,000
    // are refused.
    std::vector<Case> cases = {
        {"150 creatives, one picture", std::vector<std::string>(150, big), 150, 4096 * 4096, false},
        {"two big pictures: the second is over", {other, big, other}, 2, 3000 * 3000, true},
        {"what comes after the budget is spent",
         {small, big, small, other},
         3,
         720 * 1280 + 4096 * 4096,
         true},
    };
    // The banner comes first in every case and always fits.
    for (auto& c : cases) c.entries.insert(c.entries.begin(), banner);
    const int64_t bannerPixels = 720 * 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, or a refusal logged by an earlier one would satisfy
        // the check at the end of this one.
        engine::Log::Clear();
        Manifest(c.entries);
        HouseAdCatalog catalog({(root / "served" / "adverts").string(), "", ""});
        ASSERT_EQ(Settle(catalog), HouseAdCatalog::State::Ready);
        const auto offered = catalog.OfType(engine::AdType::Interstitial);
        EXPECT_EQ(offered.size(), c.offered);
        EXPECT_EQ(catalog.OfType(engine::AdType::Banner).size(), 1u);
        // Stops here when nothing is offered, since the loop below reads offered[0].
        ASSERT_FALSE(offered.empty());
        for (const auto* creative : offered) {
            if (creative->image == offered[0]->image) {
                // Compares pointers, not pixels: creatives that name the same picture must share
                // one sprite, which is what keeps 150 of them within the budget.
                EXPECT_EQ(creative->sprite.get(), offered[0]->sprite.get());
            }
        }
        EXPECT_EQ(catalog.DecodedPixels(), c.pixels + bannerPixels);
        EXPECT_LE(catalog.DecodedPixels(), HouseAdCatalog::kMaxPixels);
        EXPECT_EQ(engine::Log::Contains("pixels"), c.refusalLogged);
    }
}

// A server that drips its pictures ends at the level downloads' deadline, and the pictures after
// the one it dripped are not waited for; meanwhile a frame on the fixed clock never waits for it.
TEST_F(HouseAdCatalogTest, ADrippingServerEndsAtTheDeadlineAndNeverHoldsAFrame) {
    engine::Log::SetQuiet(true);
    DripServer server(root / "served" / "adverts");
    ASSERT_GT(server.port, 0);
    // Short limits, so that the slow transfer is given up within seconds and the test can bound
    // its whole running time.
    engine::platform::HttpPace pace;
    pace.connectTimeoutSeconds = 2;
    pace.minBytesPerSecond = 200;
    pace.slowSeconds = 1;
    pace.graceSeconds = 1;
    engine::Time::Reset(/*fixedStep=*/true);
    const auto start = std::chrono::steady_clock::now();
    HouseAdCatalog catalog({"", server.Url() + "/adverts", (root / "cache").string(), pace});
    int fetchingFrames = 0;
    HouseAdCatalog::State state = HouseAdCatalog::State::Fetching;
    WaitUntil([&] {
        state = catalog.Poll();
        // Adds 1 for each poll that finds the catalogue still fetching. Were Poll to block on the
        // server, few such answers would come back before the end, and the check for more than 10
        // would fail.
        fetchingFrames += state == HouseAdCatalog::State::Fetching;
        return state != HouseAdCatalog::State::Fetching;
    });
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The fixed clock is put back before the expectations, so later tests do not inherit it
    // whatever the outcome here.
    engine::Time::Reset(false);
    // Ready and not Failed: the manifest did arrive, and a picture that cannot be had only leaves
    // its creative out, even when that empties the lists checked below.
    EXPECT_EQ(state, HouseAdCatalog::State::Ready);
    EXPECT_GT(fetchingFrames, 10) << "the frames waited for the server";
    EXPECT_TRUE(catalog.OfType(engine::AdType::Banner).empty());
    EXPECT_TRUE(catalog.OfType(engine::AdType::Rewarded).empty());
    // One picture's deadline, not five.
    EXPECT_LT(took, 8.0);
    // A transfer cut off at the deadline must not appear in the cache under the picture's final
    // name.
    EXPECT_FALSE(fs::exists(root / "cache" / "banner_coins.png"));
}

}  // namespace
