#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/Http.h"
#include "engine/platform/posix/CurlLibrary.h"
#include "tests/support/StaticHttpServer.h"

namespace fs = std::filesystem;
using engine::platform::CurlLibrary;
using engine::platform::Error;
using engine::platform::Http;
using engine::platform::HttpTransfer;

namespace {

// Polls until the transfer is over, as a frame loop would (a minute at most).
HttpTransfer::Progress Finish(HttpTransfer& t) {
    for (int i = 0; i < 6000; ++i) {
        const auto p = t.Poll();
        if (p.state != HttpTransfer::State::Running) return p;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return t.Poll();
}

fs::path ServedFolder() {
    const fs::path root = fs::path(QUORNA_BINARY_DIR) / "http-test";
    fs::create_directories(root);
    std::ofstream(root / "hello.txt", std::ios::binary) << std::string(100000, 'q');
    return root;
}

}  // namespace

// libcurl is not linked into the game; the first transfer loads it and downloads as before.
TEST(HttpTest, TheFirstTransferLoadsTheLibraryAndDownloads) {
    HttpServer server(ServedFolder(), 0, true);
    ASSERT_GT(server.port, 0);
    auto t = Http::Get({server.Url() + "/hello.txt", 1 << 20, {}});
    const auto p = Finish(*t);
    ASSERT_EQ(p.state, HttpTransfer::State::Done) << t->Failure().Text();
    EXPECT_EQ(t->StatusCode(), 200);
    EXPECT_EQ(t->TakeBody(), std::vector<uint8_t>(100000, 'q'));

    auto missing = Http::Get({server.Url() + "/absent.txt", 1 << 20, {}});
    EXPECT_EQ(Finish(*missing).state, HttpTransfer::State::Failed);
    EXPECT_EQ(missing->StatusCode(), 404);
}

// A transfer that waits on a slow server ends as cancelled, and destroying it does not wait
// for the server's next bytes.
TEST(HttpTest, ACancelEndsAWaitingTransfer) {
    DripServer server(ServedFolder());
    ASSERT_GT(server.port, 0);
    for (bool destroyOnly : {false, true}) {
        auto t = Http::Get({server.Url() + "/hello.txt", 1 << 20, {}});
        while (t->Poll().bytesSoFar == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (destroyOnly) {
            t.reset();  // joins the worker; a hang here would stall the test
            continue;
        }
        t->Cancel();
        EXPECT_EQ(Finish(*t).state, HttpTransfer::State::Failed);
        EXPECT_EQ(t->Failure().GetKind(), Error::Kind::Busy) << t->Failure().Text();
    }
}

TEST(HttpTest, AMissingOrWrongLibraryIsNamedWithThePackageToInstall) {
    struct Case {
        const char* file;
        std::vector<std::string> said;
    } cases[] = {
        {"libquorna-no-such-curl.so.4",
         {"libquorna-no-such-curl.so.4", "libcurl4", "cannot be loaded"}},
        {"libc.so.6", {"libc.so.6", "curl_global_init"}},
    };
    for (const Case& c : cases) {
        CurlLibrary lib{};
        std::string error;
        EXPECT_FALSE(CurlLibrary::Load(c.file, lib, error)) << c.file;
        for (const std::string& s : c.said) EXPECT_NE(error.find(s), std::string::npos) << error;
    }
    std::string error;
    EXPECT_NE(CurlLibrary::Get(error), nullptr) << error;
}
