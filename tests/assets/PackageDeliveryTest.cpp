// Package delivery against a real HTTP server on loopback (Python's http.server over a folder the
// test fills): fresh download, cache reuse, a changed package, a corrupt or truncated download, a
// 404 and the server down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/PackageDelivery.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Log.h"
#include "tests/assets/ZipMaker.h"
#include "tests/support/StaticHttpServer.h"
#include "tests/support/WaitUntil.h"

extern char** environ;
namespace fs = std::filesystem;
using engine::PackageDelivery;
using engine::PackageRequest;

namespace {

PackageRequest::Status WaitFor(PackageRequest& request) {
    WaitUntil([&] { return request.GetStatus().state != PackageRequest::State::Downloading; });
    return request.GetStatus();
}

class PackageDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        root = fs::temp_directory_path() / ("quorna-delivery-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "server");
        fs::create_directories(root / "cache");
        PackageDelivery::SetCacheDir((root / "cache").string());
    }
    void TearDown() override {
        PackageDelivery::SetPace(PackageRequest::Settings());
        fs::remove_all(root);
    }

    // Puts a package on the server and lists it in the manifest, optionally with other bytes
    // than those served.
    void Publish(const std::string& name, const std::string& bytes,
                 const std::string& listedBytes = {}) {
        const std::string& listed = listedBytes.empty() ? bytes : listedBytes;
        std::ofstream(root / "server" / name, std::ios::binary) << bytes;
        nlohmann::json manifest = {{"packages",
                                    {{{"name", name},
                                      {"size", listed.size()},
                                      {"sha256", engine::Sha256Hex(listed)},
                                      {"version", 1}}}}};
        std::ofstream(root / "server" / "manifest.json") << manifest.dump();
    }

    fs::path root;
};

std::string Package(const std::string& word) {
    return MakeZip({{"Assets/Resources/level_0/text/11.txt", word}});
}

std::string WordIn(PackageRequest& request) {
    auto bundle = request.TakeBundle();
    if (!bundle) return "<no package>";
    auto text = bundle->LoadTextAsset("Assets/Resources/level_0/text/11.txt");
    return text ? text->bytes : "<no text>";
}

TEST_F(PackageDeliveryTest, DownloadsOnceThenServesFromTheCacheUntilThePackageChanges) {
    HttpServer server(root / "server");
    ASSERT_GT(server.port, 0);
    PackageDelivery::SetServerUrl(server.Url() + "/");
    Publish("level_0", Package("e:first"));

    auto fresh = PackageDelivery::Request("level_0");
    auto status = WaitFor(*fresh);
    ASSERT_EQ(status.state, PackageRequest::State::Loaded) << status.reason;
    EXPECT_FALSE(status.fromCache);
    EXPECT_EQ(status.bytesSoFar, status.bytesTotal);
    EXPECT_EQ(status.bytesTotal, Package("e:first").size());
    EXPECT_TRUE(fresh->IsDone());
    EXPECT_EQ(WordIn(*fresh), "e:first");
    EXPECT_FALSE(fresh->TakeBundle());  // handed over once
    EXPECT_TRUE(fs::exists(root / "cache" / "level_0"));

    auto again = PackageDelivery::Request("level_0");
    status = WaitFor(*again);
    ASSERT_EQ(status.state, PackageRequest::State::Loaded) << status.reason;
    EXPECT_TRUE(status.fromCache);
    EXPECT_EQ(WordIn(*again), "e:first");

    Publish("level_0", Package("e:second, a longer word"));
    auto changed = PackageDelivery::Request("level_0");
    status = WaitFor(*changed);
    ASSERT_EQ(status.state, PackageRequest::State::Loaded) << status.reason;
    EXPECT_FALSE(status.fromCache);
    EXPECT_EQ(WordIn(*changed), "e:second, a longer word");
}

TEST_F(PackageDeliveryTest, BadDownloadsFailWithTheirReasonAndLeaveNoCache) {
    HttpServer server(root / "server");
    ASSERT_GT(server.port, 0);
    PackageDelivery::SetServerUrl(server.Url());
    std::string good = Package("e:word");
    std::string corrupt = good;
    corrupt[corrupt.size() / 2] ^= 1;
    struct Case {
        const char* what;
        std::string served;
        PackageRequest::Failure failure;
        const char* reason;
    } cases[] = {
        {"corrupt", corrupt, PackageRequest::Failure::ChecksumMismatch, "SHA-256"},
        {"truncated", good.substr(0, good.size() - 7), PackageRequest::Failure::ChecksumMismatch,
         "incomplete"},
        {"longer", good + "trailing", PackageRequest::Failure::ChecksumMismatch, "larger"},
    };
    for (const auto& c : cases) {
        Publish("level_0", c.served, good);
        auto request = PackageDelivery::Request("level_0");
        auto status = WaitFor(*request);
        EXPECT_EQ(status.state, PackageRequest::State::Failed) << c.what;
        EXPECT_EQ(status.failure, c.failure) << c.what;
        EXPECT_NE(status.reason.find(c.reason), std::string::npos)
            << c.what << ": " << status.reason;
        EXPECT_FALSE(request->TakeBundle()) << c.what;
        EXPECT_FALSE(fs::exists(root / "cache" / "level_0")) << c.what;
    }

    // Listed in the manifest but not on the server: the server's 404.
    Publish("level_0", good);
    fs::remove(root / "server" / "level_0");
    auto missing = PackageDelivery::Request("level_0");
    auto status = WaitFor(*missing);
    EXPECT_EQ(status.failure, PackageRequest::Failure::HttpError);
    EXPECT_NE(status.reason.find("404"), std::string::npos) << status.reason;

    auto unlisted = PackageDelivery::Request("level_9");
    EXPECT_EQ(WaitFor(*unlisted).failure, PackageRequest::Failure::NotInManifest);
    auto climbing = PackageDelivery::Request("../level_0");
    EXPECT_EQ(WaitFor(*climbing).failure, PackageRequest::Failure::NotInManifest);
}

TEST_F(PackageDeliveryTest, ServerDownIsReported) {
    int port = 0;
    {
        HttpServer server(root / "server");
        port = server.port;
    }  // stopped: nothing listens on its port now
    ASSERT_GT(port, 0);
    PackageDelivery::SetServerUrl("http://127.0.0.1:" + std::to_string(port));
    auto request = PackageDelivery::Request("level_0");
    auto status = WaitFor(*request);
    EXPECT_EQ(status.state, PackageRequest::State::Failed);
    EXPECT_EQ(status.failure, PackageRequest::Failure::ServerDown);
    EXPECT_NE(status.reason.find("unreachable"), std::string::npos) << status.reason;
    EXPECT_TRUE(engine::Log::Contains("package level_0: content server unreachable"));
}

// A server that cannot be reached leaves the player the copy that matched the manifest when it
// was last checked; a newer manifest replaces that copy, and a copy changed on disk never serves.
TEST_F(PackageDeliveryTest, TheCopyLastCheckedServesOfflineUntilANewerManifestReplacesIt) {
    int downPort = 0;
    {
        HttpServer probe(root / "server");
        downPort = probe.port;
    }
    const std::string down = "http://127.0.0.1:" + std::to_string(downPort);
    auto Fetch = [](const std::string& url) {
        PackageDelivery::SetServerUrl(url);
        auto request = PackageDelivery::Request("level_0");
        auto status = WaitFor(*request);
        return std::make_pair(status, status.state == PackageRequest::State::Loaded
                                          ? WordIn(*request)
                                          : std::string("<failed>"));
    };

    // Nothing cached yet: offline is a failure, as before.
    EXPECT_EQ(Fetch(down).first.failure, PackageRequest::Failure::ServerDown);
    {
        HttpServer server(root / "server");
        Publish("level_0", Package("e:first"));
        EXPECT_EQ(Fetch(server.Url()).second, "e:first");
    }
    engine::Log::Clear();
    auto [offline, word] = Fetch(down);
    EXPECT_EQ(word, "e:first");
    EXPECT_TRUE(offline.fromCache);
    EXPECT_TRUE(offline.offline);
    EXPECT_TRUE(engine::Log::Contains("playing the cached copy"));

    // A newer package: downloaded and cached with what it was checked against.
    {
        HttpServer server(root / "server");
        Publish("level_0", Package("e:second"));
        auto [fresh, second] = Fetch(server.Url());
        EXPECT_FALSE(fresh.fromCache);
        EXPECT_EQ(second, "e:second");
    }
    EXPECT_EQ(Fetch(down).second, "e:second");

    // A newer manifest whose package does not arrive: the stale copy serves no more.
    {
        HttpServer server(root / "server");
        Publish("level_0", Package("e:third"));
        fs::remove(root / "server" / "level_0");
        EXPECT_EQ(Fetch(server.Url()).first.failure, PackageRequest::Failure::HttpError);
    }
    EXPECT_EQ(Fetch(down).first.failure, PackageRequest::Failure::ServerDown);

    // A cached copy changed on disk is not the one that was checked.
    {
        HttpServer server(root / "server");
        Publish("level_0", Package("e:fourth"));
        EXPECT_EQ(Fetch(server.Url()).second, "e:fourth");
    }
    {
        std::fstream f(root / "cache" / "level_0", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(10);
        f.put('\x7f');
    }
    EXPECT_EQ(Fetch(down).first.failure, PackageRequest::Failure::ServerDown);
}

// Sends the manifest at once and the package two bytes at a time, half a second apart.
// A server that drips bytes keeps no download going for ever, and a request can be given up at
// any moment; neither leaves anything in the cache.
TEST_F(PackageDeliveryTest, ADrippingServerTimesOutAndARequestCanBeCancelled) {
    DripServer server(root / "server");
    ASSERT_GT(server.port, 0);
    PackageDelivery::SetServerUrl(server.Url());
    Publish("level_0", Package("e:never whole"));
    PackageRequest::Settings pace;
    pace.minBytesPerSecond = 200;
    pace.slowSeconds = 1;
    pace.graceSeconds = 1;
    PackageDelivery::SetPace(pace);

    auto start = std::chrono::steady_clock::now();
    auto slow = PackageDelivery::Request("level_0");
    auto status = WaitFor(*slow);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(status.failure, PackageRequest::Failure::TooSlow) << status.reason;
    EXPECT_LT(took, 8.0);
    EXPECT_FALSE(fs::exists(root / "cache" / "level_0"));

    // Given up by the player: it ends soon, with the default pace that would let it drip on.
    PackageDelivery::SetPace(PackageRequest::Settings());
    auto given = PackageDelivery::Request("level_0");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(given->GetStatus().state, PackageRequest::State::Downloading);
    given->Cancel();
    status = WaitFor(*given);
    EXPECT_EQ(status.failure, PackageRequest::Failure::Cancelled);
    EXPECT_FALSE(fs::exists(root / "cache" / "level_0"));
    EXPECT_FALSE(fs::exists(root / "cache" / "level_0.part"));
}

}  // namespace
