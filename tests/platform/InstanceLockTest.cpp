// The data folder's lock against what may stand at its ".lock": the lock is a plain file of the
// folder or it is not taken, and a link never makes the game create or lock a file elsewhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/InstanceLock.h"

namespace fs = std::filesystem;
using engine::platform::Error;
using engine::platform::InstanceLock;

namespace {

// Taken, held elsewhere (Busy), or failed with another kind.
enum class Result { Taken, HeldElsewhere, Failed };

Result Take(const fs::path& folder, std::unique_ptr<InstanceLock>& lock, std::string& error) {
    const Error e = InstanceLock::Take(folder.string(), lock);
    error = e.Text();
    if (e.Ok()) return Result::Taken;
    return e.GetKind() == Error::Kind::Busy ? Result::HeldElsewhere : Result::Failed;
}

}  // namespace

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quorna-lock-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(InstanceLockTest, OnlyAPlainFileOfTheFolderIsTakenAsItsLock) {
    const fs::path lock = root / "data" / ".lock";
    const fs::path outside = root / "elsewhere" / "target";
    struct Case {
        const char* name;
        std::function<void()> make;
        Result result;
    } cases[] = {
        {"nothing there yet", [] {}, Result::Taken},
        {"a lock file left by an earlier game", [&] { std::ofstream(lock) << ""; }, Result::Taken},
        {"a dangling link", [&] { fs::create_symlink(outside, lock); }, Result::Failed},
        {"a link to a file",
         [&] {
             std::ofstream(outside) << "";
             fs::create_symlink(outside, lock);
         },
         Result::Failed},
        {"a directory", [&] { fs::create_directory(lock); }, Result::Failed},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }, Result::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lock);
        fs::remove_all(outside);
        c.make();
        std::unique_ptr<InstanceLock> held;
        std::string error;
        EXPECT_EQ(Take(root / "data", held, error), c.result);
        EXPECT_EQ(bool(held), c.result == Result::Taken);
        EXPECT_EQ(error.empty(), c.result == Result::Taken) << error;
        if (c.result == Result::Taken) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
        }
        // Nothing made outside the folder.
        if (std::string(c.name) == "a dangling link") {
            EXPECT_FALSE(fs::exists(outside));
        }
    }
}

TEST_F(InstanceLockTest, ASecondTakerIsToldTheFolderIsHeldUntilTheFirstLets) {
    std::unique_ptr<InstanceLock> first, second;
    std::string error;
    ASSERT_EQ(Take(root / "data", first, error), Result::Taken);
    EXPECT_EQ(Take(root / "data", second, error), Result::HeldElsewhere);
    EXPECT_FALSE(second);
    first.reset();
    EXPECT_EQ(Take(root / "data", second, error), Result::Taken);
}

// A lock file the player may not open (left by another user, say) is no lock: the player's game
// is told so rather than playing unlocked. Run as an unprivileged user, since root opens anything.
TEST_F(InstanceLockTest, ALockFileThePlayerMayNotOpenIsAFailureNotAFreeFolder) {
    const fs::path lock = root / "data" / ".lock";
    std::ofstream(lock) << "";
    fs::permissions(lock, fs::perms::none);
    if (getuid() == 0) {
        ASSERT_EQ(chown((root / "data").c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(root.c_str(), 65534, 65534), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        std::unique_ptr<InstanceLock> held;
        std::string error;
        const Result r = Take(root / "data", held, error);
        _exit(r == Result::Failed && !held && !error.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
