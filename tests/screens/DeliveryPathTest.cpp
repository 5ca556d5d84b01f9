// Opening a level through the package delivery service, as on a phone: the game's content server
// is a real HTTP server on loopback (Python's http.server over the build's packages), up, down,
// and back again.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets/Sha256.h"
#include "engine/ui/ScrollView.h"
#include "tests/assets/ZipMaker.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/StaticHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace screenstest {
namespace {

// Serves files like http.server, but in small pieces with a pause between them, so that a download
// takes long enough to watch its progress; or, with "drip", a package two bytes at a time.
constexpr const char* kSlowServer = R"(
import http.server, os, sys, time
root = sys.argv[2]
drip = len(sys.argv) > 3
class Slow(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        path = os.path.join(root, os.path.basename(self.path))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        data = open(path, 'rb').read()
        self.send_response(200)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        step = 2 if drip and not self.path.endswith('.json') else 32768
        try:
            for i in range(0, len(data), step):
                self.wfile.write(data[i:i + step])
                self.wfile.flush()
                time.sleep(0.5 if step == 2 else 0.04)
        except (BrokenPipeError, ConnectionResetError):
            pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[1])), Slow)
print('Serving HTTP on 127.0.0.1 port %d' % server.server_address[1], flush=True)
server.serve_forever()
)";

// python3's http.server on 127.0.0.1 and the given port (0: the system picks), or the slow one
// above; stopped by the id of the process this started.
class PathServer : public LoopbackServer {
public:
    PathServer(const fs::path& root, int wantPort, bool slow = false, bool drip = false)
        : LoopbackServer(Args(root, wantPort, slow || drip, drip), /*quiet=*/true) {}

private:
    static std::vector<std::string> Args(const fs::path& root, int wantPort, bool slow, bool drip) {
        std::string port = std::to_string(wantPort);
        if (!slow)
            return {"-u",     "-m",        "http.server", port,
                    "--bind", "127.0.0.1", "--directory", root.string()};
        std::vector<std::string> args{"-u", "-c", kSlowServer, port, root.string()};
        if (drip) args.push_back("drip");
        return args;
    }
};

// A loopback port nothing listens on (asked of the system, then let go).
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

std::string Url(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

class DeliveryPathTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        served = dataDir / "served";
        fs::copy(ContentDir() + "/AssetBundles", served, fs::copy_options::recursive);
    }

    void StartInGerman(int port) {
        StartGame();
        WriteSave([](SaveValue& s) {
            s.lanindex = 5;
            s.progress_ended_levels[5] = 6;  // level 7, in the second package
        });
        StartGame();
        engine::PackageDelivery::SetServerUrl(Url(port));
        WaitForList();
    }

    void TapLevel(int i) {
        GameObject* button = List()->levels.at(size_t(i));
        auto* scroll = List()->Tlevel->Parent()->GetComponent<engine::ScrollView>();
        engine::Vector2 c = engine::RectTransform::Of(button)->Screen().Center();
        scroll->ScrollBy(c.y - 600);
        run->Frames(1);
        c = engine::RectTransform::Of(button)->Screen().Center();
        run->TapAt(c.x, c.y);
    }

    // Frames on the fixed clock while the download runs on its own thread in real time.
    template <class Done>
    bool FramesUntil(Done done) {
        return WaitUntil(
            done, [&] { run->Frames(1); }, std::chrono::milliseconds(5));
    }

    using GameObject = engine::GameObject;
    fs::path served;
};

TEST_F(DeliveryPathTest, ALevelComesFromTheServerWhileThePleaseWaitPanelShows) {
    PathServer server(served, 0);
    ASSERT_GT(server.port, 0);
    StartInGerman(server.port);
    TapLevel(6);
    EXPECT_EQ(List()->bundleRequest->Name(), "level_1");
    EXPECT_EQ(TextOf("name=progresText"), "?? - ??");
    EXPECT_EQ(TextOf("name=levelindexText"), "Ebene 7");
    EXPECT_TRUE(run->Find("name=pleaseWaitPanel")->ActiveSelf());

    ASSERT_TRUE(FramesUntil([&] { return List()->loaded; }));
    EXPECT_FALSE(List()->stopUpdate);
    EXPECT_EQ(Logic()->activeLevelIndex, 6);
    EXPECT_EQ(Board()->textingame.size(), 20u);
    EXPECT_EQ(Translation::sprite_asset.size(), 5u);
    run->Wait(0.5);
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    EXPECT_FALSE(List()->retryButton->ActiveSelf());
}

// `--level N` (the browser's ?level=N) with the packages on a content server: the level is
// downloaded as a tap on its row would, not looked for in a data folder that has no packages.
TEST_F(DeliveryPathTest, ALevelOpenedStraightAwayComesFromTheServer) {
    PathServer server(served, 0);
    ASSERT_GT(server.port, 0);
    StartInGerman(server.port);
    LevelDirectStart::requestedLevel = 6;
    ASSERT_TRUE(run->LoadScene(1));
    LevelDirectStart::requestedLevel = -1;
    run->Frames(2);
    ASSERT_TRUE(List() && List()->bundleRequest);
    EXPECT_EQ(List()->bundleRequest->Name(), "level_1");
    EXPECT_TRUE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return List()->loaded; }));
    run->Wait(0.5);
    EXPECT_EQ(Logic()->activeLevelIndex, 6);
    EXPECT_EQ(TextOf("name=levelindexText"), "Ebene 7");
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
}

TEST_F(DeliveryPathTest, AServerThatIsDownGetsAMessageAndARetryThatWorksOnceItIsBack) {
    int port = FreePort();
    ASSERT_GT(port, 0);
    StartInGerman(port);
    TapLevel(6);
    ASSERT_TRUE(FramesUntil([&] { return List()->retryButton->ActiveSelf(); }));
    run->Frames(1);
    EXPECT_TRUE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    EXPECT_EQ(List()->pleaseWaitText->text, LevelBuild::m_loadFailed[5]);
    EXPECT_EQ(TextOf("name=RetryButton"), LevelBuild::m_retry[5]);
    // Nothing started: the level waits for its package.
    EXPECT_TRUE(List()->stopUpdate);
    EXPECT_FALSE(List()->loaded);
    EXPECT_EQ(Logic()->activeLevelIndex, -1);
    EXPECT_EQ(TextOf("name=progresText"), "?? - ??");

    // Still down: a retry fails the same way.
    ASSERT_TRUE(run->Tap("name=RetryButton"));
    ASSERT_TRUE(FramesUntil([&] { return List()->retryButton->ActiveSelf(); }));
    EXPECT_FALSE(List()->loaded);

    PathServer server(served, port);
    ASSERT_EQ(server.port, port);
    ASSERT_TRUE(run->Tap("name=RetryButton"));
    EXPECT_FALSE(List()->retryButton->ActiveSelf());
    EXPECT_EQ(List()->pleaseWaitText->text.rfind(Translation::please_wait[5], 0), 0u);
    ASSERT_TRUE(FramesUntil([&] { return List()->loaded; }));
    EXPECT_EQ(Logic()->activeLevelIndex, 6);
    EXPECT_EQ(Board()->textingame.size(), 20u);
    run->Wait(0.5);
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
}

TEST_F(DeliveryPathTest, ThePleaseWaitPanelCountsTheDownloadUp) {
    PathServer server(served, 0, /*slow=*/true);
    ASSERT_GT(server.port, 0);
    StartInGerman(server.port);
    TapLevel(6);
    std::vector<std::string> shown;
    ASSERT_TRUE(FramesUntil([&] {
        const std::string& t = List()->pleaseWaitText->text;
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        return List()->loaded;
    }));
    // "bitte warten..." and then the share that has arrived, rising.
    int last = -1, steps = 0;
    for (const std::string& t : shown) {
        ASSERT_EQ(t.rfind(Translation::please_wait[5], 0), 0u) << t;
        size_t nl = t.find('\n');
        if (nl == std::string::npos) continue;
        int percent = std::atoi(t.c_str() + nl + 1);
        EXPECT_EQ(t.substr(t.size() - 2), " %");
        EXPECT_GE(percent, last);
        if (percent > last && percent < 100) ++steps;
        last = percent;
    }
    EXPECT_GE(steps, 2);
    EXPECT_EQ(Logic()->activeLevelIndex, 6);
}

// A level downloaded on an earlier day opens when the server cannot be reached.
TEST_F(DeliveryPathTest, ALevelDownloadedBeforeOpensWhenTheServerCannotBeReached) {
    int port = FreePort();
    ASSERT_GT(port, 0);
    {
        PathServer server(served, port);
        ASSERT_EQ(server.port, port);
        StartInGerman(port);
        TapLevel(6);
        ASSERT_TRUE(FramesUntil([&] { return List()->loaded; }));
    }
    StartInGerman(port);  // a new start, and nothing listens any more
    engine::Log::Clear();
    TapLevel(6);
    ASSERT_TRUE(FramesUntil([&] { return List()->loaded; }));
    EXPECT_EQ(Logic()->activeLevelIndex, 6);
    EXPECT_EQ(Board()->textingame.size(), 20u);
    run->Wait(0.5);
    EXPECT_EQ(TextOf("name=progresText"), "0 - 20");
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    EXPECT_TRUE(engine::Log::Contains("playing the cached copy"));
}

// However slowly a package comes, the player can go back to the list: the download is given up,
// nothing of it is cached, and a later tap asks again.
TEST_F(DeliveryPathTest, ThePlayerCanLeaveTheWaitingScreenWhileAPackageDrips) {
    PathServer server(served, 0, false, /*drip=*/true);
    ASSERT_GT(server.port, 0);
    StartInGerman(server.port);
    TapLevel(6);
    run->Frames(5);
    EXPECT_TRUE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    EXPECT_EQ(TextOf("name=LeaveWaitButton"), LevelBuild::m_leave[5]);
    std::shared_ptr<engine::PackageRequest> dripping = List()->bundleRequest;
    ASSERT_TRUE(dripping);
    EXPECT_EQ(dripping->GetStatus().state, engine::PackageRequest::State::Downloading);

    ASSERT_TRUE(run->Tap("name=LeaveWaitButton"));
    run->Frames(1);
    EXPECT_FALSE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
    EXPECT_FALSE(List()->stopUpdate);
    EXPECT_EQ(List()->LevelPanelCanvas->LocalPosition().x, 0);
    WaitUntil(
        [&] { return dripping->GetStatus().state != engine::PackageRequest::State::Downloading; });
    EXPECT_EQ(dripping->GetStatus().failure, engine::PackageRequest::Failure::Cancelled);
    EXPECT_FALSE(fs::exists(dataDir / "cache" / "level_1"));
    EXPECT_FALSE(fs::exists(dataDir / "cache" / "level_1.part"));

    TapLevel(6);
    run->Frames(1);
    ASSERT_TRUE(List()->bundleRequest);
    EXPECT_NE(List()->bundleRequest, dripping);
    EXPECT_TRUE(run->Find("name=pleaseWaitPanel")->ActiveSelf());
}

// A package that yields no level is a failed load, from the server or from the data folder: the
// message and the retry, never an empty board, and nothing of it kept.
TEST_F(DeliveryPathTest, APackageWithoutALevelIsAFailedLoadAndIsNotKept) {
    const std::string photoOnly = MakeZip({{"Assets/Resources/level_6/image/1.jpg", "x"}});
    const std::vector<std::pair<const char*, std::string>> packages = {
        {"empty archive", MakeZip({})},
        {"photos but no word file", photoOnly},
    };
    for (const auto& [what, bytes] : packages) {
        SCOPED_TRACE(what);
        std::ofstream(served / "level_1", std::ios::binary | std::ios::trunc) << bytes;
        nlohmann::json manifest;
        std::ifstream(served / "manifest.json") >> manifest;
        for (auto& p : manifest["packages"]) {
            if (p["name"] == "level_1") {
                p["size"] = bytes.size();
                p["sha256"] = engine::Sha256Hex(bytes);
            }
        }
        std::ofstream(served / "manifest.json", std::ios::trunc) << manifest.dump();
        PathServer server(served, 0);
        ASSERT_GT(server.port, 0);
        StartInGerman(server.port);
        TapLevel(6);
        ASSERT_TRUE(FramesUntil([&] { return List()->retryButton->ActiveSelf(); }));
        run->Frames(2);
        EXPECT_EQ(List()->pleaseWaitText->text, LevelBuild::m_loadFailed[5]);
        EXPECT_TRUE(List()->stopUpdate);
        EXPECT_FALSE(List()->loaded);
        EXPECT_EQ(Logic()->activeLevelIndex, -1);
        EXPECT_EQ(TextOf("name=progresText"), "?? - ??");
        EXPECT_FALSE(fs::exists(dataDir / "cache" / "level_1"));
    }

    // The same package in the data folder.
    contentDir = dataDir / "content";
    fs::copy(ContentDir(), contentDir, fs::copy_options::recursive);
    std::ofstream(contentDir / "AssetBundles" / "level_1", std::ios::binary | std::ios::trunc)
        << photoOnly;
    StartGame();
    WriteSave([](SaveValue& s) {
        s.lanindex = 5;
        s.progress_ended_levels[5] = 6;
    });
    StartGame();
    WaitForList();
    TapLevel(6);
    run->Frames(2);
    EXPECT_TRUE(List()->retryButton->ActiveSelf());
    EXPECT_EQ(List()->pleaseWaitText->text, LevelBuild::m_loadFailed[5]);
    EXPECT_EQ(TextOf("name=progresText"), "?? - ??");
}

}  // namespace
}  // namespace screenstest
