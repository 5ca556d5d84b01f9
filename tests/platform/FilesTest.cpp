// The platform's files: what a read refuses, what a failed replacement leaves, and the copies
// kept beside a file, each with the kind of error a caller acts on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace {

namespace fs = std::filesystem;
using engine::platform::Error;
using engine::platform::Files;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quorna-files-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root / "locked", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    std::string P(const char* name) const { return (root / name).string(); }
    static std::string Text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    fs::path root;
};

TEST_F(FilesTest, AReadIsRefusedForWhatIsNotAFileOfItsSizeAndNeverWaitsOnAPipe) {
    std::ofstream(root / "small") << "12345";
    fs::create_directory(root / "folder");
    ASSERT_EQ(mkfifo(P("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        uint64_t max;
        Error::Kind kind;
    } cases[] = {
        {"small", 5, Error::Kind::None},
        {"small", 4, Error::Kind::Damaged},
        {"folder", UINT64_MAX, Error::Kind::Damaged},
        {"pipe", UINT64_MAX, Error::Kind::Damaged},
        {"missing", UINT64_MAX, Error::Kind::NotFound},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes{1};
        const Error e = Files::Read(P(c.name), bytes, c.max);
        EXPECT_EQ(e.GetKind(), c.kind) << c.name << " " << c.max << ": " << e.Text();
        EXPECT_EQ(bytes.size(), c.kind == Error::Kind::None ? 5u : 0u) << c.name;
    }
}

TEST_F(FilesTest, AFailedReplacementLeavesTheOldFileAndNoTemporaryOne) {
    std::ofstream(root / "save") << "old";
    fs::create_directory(root / "locked");
    std::ofstream(root / "locked" / "save") << "old";
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        std::string path;
        Error::Kind kind;
    } cases[] = {
        {P("save"), Error::Kind::None},
        {P("no-folder/save"), Error::Kind::NotFound},
        // Root may write anywhere: the kind is only checked for a player.
        {P("locked/save"), getuid() == 0 ? Error::Kind::None : Error::Kind::Denied},
    };
    const std::string text = "new";
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (const Case& c : cases) {
        bool inPlace = false;
        const Error e = Files::Replace(c.path, bytes, &inPlace);
        EXPECT_EQ(e.GetKind(), c.kind) << c.path << ": " << e.Text();
        EXPECT_EQ(inPlace, e.Ok()) << c.path;
        EXPECT_FALSE(fs::exists(c.path + ".tmp")) << c.path;
    }
    EXPECT_EQ(Text(P("save")), "new");
    if (getuid() != 0) EXPECT_EQ(Text(P("locked/save")), "old");
    EXPECT_FALSE(fs::exists(root / "no-folder"));
}

// The copy beside a file is made through a fresh link: a leftover link to the file itself (a
// crash between the link and its rename) never has the file written through it.
TEST_F(FilesTest, TheLastGoodCopyNeverWritesThroughALeftoverLink) {
    std::ofstream(root / "save") << "progress";
    ASSERT_EQ(link(P("save").c_str(), P("save.bak.tmp").c_str()), 0);
    ASSERT_TRUE(Files::KeepCopy(P("save"), P("save.bak")).Ok());
    EXPECT_EQ(Text(P("save")), "progress");
    EXPECT_EQ(Text(P("save.bak")), "progress");
    EXPECT_FALSE(fs::exists(root / "save.bak.tmp"));

    // Aside: a fresh number each time; kept aside twice, the same bytes keep one name.
    std::string first, second, kept;
    ASSERT_TRUE(Files::KeepAside(P("save"), ".damaged-", first).Ok());
    ASSERT_TRUE(Files::KeepAside(P("save"), ".damaged-", kept).Ok());
    EXPECT_EQ(first, kept);
    ASSERT_TRUE(Files::MoveAside(P("save"), ".damaged-", second).Ok());
    EXPECT_NE(first, second);
    EXPECT_TRUE(Files::Missing(P("save")));
    EXPECT_EQ(Text(second), "progress");

    // A folder is never taken for a leftover.
    fs::create_directory(root / "save.bak.tmp");
    EXPECT_FALSE(Files::RemoveFile(P("save.bak.tmp")).Ok());
    EXPECT_TRUE(fs::is_directory(root / "save.bak.tmp"));
    EXPECT_TRUE(Files::RemoveFile(P("nothing-there")).Ok());
}

TEST_F(FilesTest, AppendsAddToTheEndAndTheDesktopCommitAnswersAtOnce) {
    ASSERT_TRUE(Files::Append(P("log"), "one\n").Ok());
    ASSERT_TRUE(Files::Append(P("log"), "two\n").Ok());
    EXPECT_EQ(Text(P("log")), "one\ntwo\n");
    EXPECT_EQ(Files::Size(P("log")), 8);
    bool answered = false;
    Files::Commit([&](const Error& e) {
        answered = true;
        EXPECT_TRUE(e.Ok());
    });
    EXPECT_TRUE(answered);
}

}  // namespace
