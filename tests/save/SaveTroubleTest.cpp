// The save file when the disk or the folder works against the game: a save that cannot be read,
// writes that fail, a folder that cannot be flushed, and records holding values the game cannot
// use. Permission cases run in a child process as an unprivileged user, since root reads
// anything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>

#include "SaveScript.h"
#include "Scripts/Saves/SaveValueCheck.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Log;
using savetest::ReadFile;
using savetest::WriteFile;
using Trouble = SavesXMLLogic::Trouble;

namespace {

class SaveTroubleTest : public savetest::SaveFolderTest {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        SavesXMLLogic::Restart();
        SaveFolderTest::TearDown();
    }

    // Runs `steps` in a child process as a player who owns nothing in the folder (when we are
    // root; otherwise as ourselves). `steps` returns the first failed check, empty when all held.
    void AsPlayer(const std::function<std::string()>& steps) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
            std::string failed = steps();
            if (!failed.empty()) (void)!write(pipeFd[1], failed.data(), failed.size());
            _exit(failed.empty() ? 0 : 1);
        }
        close(pipeFd[1]);
        std::string failed;
        char buf[256];
        for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) failed.append(buf, size_t(n));
        close(pipeFd[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << failed;
    }

    SaveValue Coins(int coins) {
        SaveValue s;
        s.lanindex = 1;
        s.coins = coins;
        return s;
    }
};

#define CHECK(cond) \
    if (!(cond)) return std::string("line ") + std::to_string(__LINE__) + ": " #cond

// A read error is not a missing file: the player's progress may all be in there.
TEST_F(SaveTroubleTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* name;
        bool asPlayer;  // the file is made unreadable to an unprivileged player
        bool backup;    // a good copy lies beside it
    } cases[] = {
        {"no permission, no copy", true, false},
        {"no permission, a good copy", true, true},
        {"read error, no copy", false, false},
        {"read error, a good copy", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        SavesXMLLogic::Restart();
        Coins(300).ValueSave();
        Coins(900).ValueSave();  // the 300 file becomes the copy
        if (!c.backup) fs::remove(SavesXMLLogic::BackupPath());
        std::vector<uint8_t> progress = ReadFile(SavePath());
        if (c.asPlayer) {
            // The player's own folder and files, but a save not even its owner may read.
            if (getuid() == 0) {
                for (const auto& e : fs::directory_iterator(dir)) {
                    ASSERT_EQ(chown(e.path().c_str(), 65534, 65534), 0);
                }
                ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
            }
            fs::permissions(SavePath(), fs::perms::none);
        } else {
            // Opens, but every read fails, as a disk error does.
            fs::remove(SavePath());
            fs::create_directory(SavePath());
        }
        SavesXMLLogic::Restart();
        const std::string save = SavePath().string();
        const bool backup = c.backup;
        // A folder standing in for the file cannot be kept aside, so it is not replaced either.
        const bool replaceable = c.backup && c.asPlayer;
        auto steps = [save, backup, replaceable]() -> std::string {
            SaveValue first;
            first.LoadSave();
            if (backup) {
                CHECK(first.coins == 300);
                CHECK(first.lanindex == 1);
            } else {
                CHECK(first.coins == 210);  // the new player's, in memory only
                CHECK(SavesXMLLogic::NotSaving() == Trouble::Unreadable);
            }
            first.coins += 3;
            const bool written = SavesXMLLogic::SavesValues(first);
            CHECK(written == replaceable);
            CHECK(replaceable || SavesXMLLogic::NotSaving() == Trouble::Unreadable);
            // Every component goes on from the same record, written or not.
            SaveValue second;
            second.LoadSave();
            CHECK(second.coins == first.coins);
            return {};
        };
        if (c.asPlayer) {
            AsPlayer(steps);
        } else {
            std::string failed = steps();
            EXPECT_EQ(failed, "");
        }
        fs::permissions(dir, fs::perms::owner_all);
        if (c.asPlayer) fs::permissions(SavePath(), fs::perms::owner_read | fs::perms::owner_write);
        if (!c.asPlayer) {
            EXPECT_TRUE(fs::is_directory(SavePath()));
        } else if (!c.backup) {
            EXPECT_EQ(ReadFile(SavePath()), progress);
            EXPECT_FALSE(fs::exists(SavesXMLLogic::BackupPath()));
        } else {
            // The unread file was kept aside before the new one took its place.
            bool kept = false;
            for (const auto& e : fs::directory_iterator(dir)) {
                if (e.path() != SavePath() && ReadFile(e.path()) == progress) kept = true;
            }
            EXPECT_TRUE(kept);
        }
    }
}

// A save that fails must not put the components out of step: the next load gives what the game
// last wrote, not the older file, until a write gets through again.
TEST_F(SaveTroubleTest, FailedWritesKeepTheGameInStepAndSayWhy) {
    Coins(100).ValueSave();
    const auto before = ReadFile(SavePath());
    // A temporary file that is the full device: every write runs out of space.
    fs::create_symlink("/dev/full", SavePath().string() + ".tmp");
    SaveValue a;
    a.LoadSave();
    a.etap[1] = 4;
    EXPECT_FALSE(SavesXMLLogic::SavesValues(a));
    EXPECT_EQ(SavesXMLLogic::NotSaving(), Trouble::DiskFull);
    EXPECT_TRUE(Log::Contains(SavesXMLLogic::kNotFound));
    EXPECT_EQ(ReadFile(SavePath()), before);
    SaveValue b;
    b.LoadSave();
    EXPECT_EQ(b.etap[1], 4);
    EXPECT_EQ(b.coins, 100);

    // The space comes back: the next write catches the file up.
    fs::remove(SavePath().string() + ".tmp");
    b.coins = 103;
    EXPECT_TRUE(SavesXMLLogic::SavesValues(b));
    EXPECT_EQ(SavesXMLLogic::NotSaving(), Trouble::None);
    SavesXMLLogic::Restart();
    SaveValue after;
    after.LoadSave();
    EXPECT_EQ(after.etap[1], 4);
    EXPECT_EQ(after.coins, 103);

    // A folder the player may not write to.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    SavesXMLLogic::Restart();
    AsPlayer([]() -> std::string {
        SaveValue s;
        s.LoadSave();
        CHECK(s.coins == 103);
        s.coins = 7;
        CHECK(!SavesXMLLogic::SavesValues(s));
        CHECK(SavesXMLLogic::NotSaving() == Trouble::ReadOnly);
        return {};
    });
}

// A rename is only lasting once its folder is flushed; a folder that cannot be is a failed save,
// and the next save writes it again.
TEST_F(SaveTroubleTest, AFolderThatCannotBeFlushedIsAFailedSave) {
    Coins(100).ValueSave();
    fs::permissions(dir, fs::perms::all);
    for (const auto& e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::all);
    // Files can be made and renamed in it, but the folder itself cannot be opened.
    fs::permissions(dir, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                             fs::perms::group_exec | fs::perms::others_write |
                             fs::perms::others_exec);
    SavesXMLLogic::Restart();
    AsPlayer([]() -> std::string {
        SaveValue s;
        s.LoadSave();
        s.coins = 5;
        CHECK(!SavesXMLLogic::SavesValues(s));
        CHECK(SavesXMLLogic::NotSaving() != Trouble::None);
        SaveValue t;
        t.LoadSave();
        CHECK(t.coins == 5);
        return {};
    });
    fs::permissions(dir, fs::perms::all);
    SavesXMLLogic::Restart();
    SaveValue s;
    s.LoadSave();
    s.coins = 6;
    EXPECT_TRUE(SavesXMLLogic::SavesValues(s));
    EXPECT_EQ(SavesXMLLogic::NotSaving(), Trouble::None);
}

// Values that parse but that no game writes are mended on load, so nothing works on them.
TEST_F(SaveTroubleTest, ImpossibleValuesAreMendedWhenLoaded) {
    SaveValue bad;
    bad.lanindex = 99;
    bad.coins = INT_MAX;
    bad.etap = {INT_MAX, -4, 5, 16, 20, INT_MIN, 8};
    bad.progress_ended_levels = {INT_MAX, -1, 3, 0, 0, 0, 0};
    for (int w : {3, 25, -1, 3, 7}) bad.indexSolvedWords[0].Add(w);
    bad.bighint[2].Add(INT_MIN);
    bad.dopsmall[3].Set(5, INT_MAX);
    bad.dopsmall[3].Set(6, -7);
    bad.ValueSave();

    SaveValue s;
    s.LoadSave();
    EXPECT_EQ(s.lanindex, -1);
    EXPECT_EQ(s.coins, INT_MAX);  // a balance is a balance; adding wraps as the runtime's
    EXPECT_EQ(s.etap, (SaveValue::PerLanguage{16, 0, 4, 16, 16, 0, 8}));
    EXPECT_EQ(s.progress_ended_levels,
              (SaveValue::PerLanguage{SaveValueCheck::kMaxLevels, 0, 3, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>(s.indexSolvedWords[0].Items().begin(),
                                   s.indexSolvedWords[0].Items().end()),
              (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(s.bighint[2].Count(), 0);
    EXPECT_EQ(s.dopsmall[3][5], 0);
    EXPECT_EQ(s.dopsmall[3][6], 0);
    EXPECT_EQ(s.dopsmall[3].Count(), 20);
    EXPECT_TRUE(Log::Contains("save file value mended"));

    // Sound values pass untouched, and the game's own steps on the mended record stay in range.
    s.PlusCoins(3);
    EXPECT_EQ(SaveValue().ShowCoins(), std::to_string(INT_MIN + 2));
    s.DeleteProgress();
    SaveValue again;
    again.LoadSave();
    EXPECT_EQ(again.progress_ended_levels[0], SaveValueCheck::kMaxLevels);
    SavesValuesData played(savetest::Play(
        "lanindex 3\nended 3 4\netap 3 8\nadd indexSolvedWords 3 9\nadd bighint 3 9\n"
        "set dopsmall 3 9 -1\nset dopsmall 3 10 2\n"));
    EXPECT_TRUE(SaveValueCheck::Mend(played).empty());
}

// A game stopped between its fourth word's write and the stage's own write leaves a stage with
// nothing to find, and one stopped before the level's close a level with nothing to find: the
// next start moves them on. While the game runs, the states between are its own.
TEST_F(SaveTroubleTest, AStageOrLevelLeftAllFoundMovesOnAtTheNextStart) {
    SaveValue left;
    for (int w : {0, 1, 2, 3, 4, 5, 6, 7, 9}) left.indexSolvedWords[2].Add(w);
    left.etap[2] = 4;
    left.ValueSave();
    SavesXMLLogic::Restart();
    SaveValue next;
    next.LoadSave();
    EXPECT_EQ(next.etap[2], 8);
    SaveValue later;
    later.indexSolvedWords[2].Add(8);
    for (int w : {9, 10, 11}) later.indexSolvedWords[2].Add(w);
    later.etap[2] = 8;
    later.ValueSave();
    SaveValue during;
    during.LoadSave();
    EXPECT_EQ(during.etap[2], 8) << "the running game moves its stage on itself";

    // The last word written, the level's close not: the next start closes it.
    SaveValue done;
    done.progress_ended_levels[2] = 6;
    done.etap[2] = 16;
    done.coins = 300;
    for (int w = 19; w >= 0; --w) done.indexSolvedWords[2].Add(w);
    done.bighint[2].Add(3);
    done.ValueSave();
    SavesXMLLogic::Restart();
    SaveValue closed;
    closed.LoadSave();
    EXPECT_EQ(closed.progress_ended_levels[2], 7);
    EXPECT_EQ(closed.indexSolvedWords[2].Count(), 0);
    EXPECT_EQ(closed.bighint[2].Count(), 0);
    EXPECT_EQ(closed.etap[2], 0);
    EXPECT_EQ(closed.dopsmall[2].Count(), 20);
    EXPECT_EQ(closed.coins, 300);
}

// The list change counter is the runtime's unchecked int: it wraps instead of overflowing.
TEST_F(SaveTroubleTest, AListCounterAtTheLimitWraps) {
    auto list = engine::Int32List::FromState({1, 2, 0, 0}, 2, INT_MAX);
    list.Add(3);
    EXPECT_EQ(list.Version(), INT_MIN);
}

// A copy of the save made by a second link can be left half done (a full disk, a crash between
// the link and its rename): the link stays beside the save until the next save removes it,
// whatever that save meets, and a copy is never written through it.
TEST_F(SaveTroubleTest, ALeftoverLinkOfTheCopyIsGoneAfterTheNextSave) {
    const fs::path leftover = SavesXMLLogic::BackupPath() + ".tmp";
    struct Case {
        const char* name;
        std::function<void()> make;  // the save as the next write finds it
        bool written;
    } cases[] = {
        {"a good save", [] {}, true},
        {"a damaged save",
         [&] {
             WriteFile(SavePath(), {1, 2, 3});
         },
         true},
        {"a full disk", [&] { fs::create_symlink("/dev/full", SavePath().string() + ".tmp"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        SavesXMLLogic::Restart();
        Coins(100).ValueSave();
        const auto good = ReadFile(SavePath());
        // What the half-done copy leaves: a second name of the save itself.
        ASSERT_EQ(link(SavePath().c_str(), leftover.c_str()), 0);
        c.make();
        SavesXMLLogic::Restart();
        EXPECT_EQ(SavesXMLLogic::SavesValues(Coins(103)), c.written);
        EXPECT_FALSE(fs::exists(fs::symlink_status(leftover)));
        if (!c.written) {
            EXPECT_EQ(ReadFile(SavePath()), good);
        }
        fs::remove(SavePath().string() + ".tmp");
    }
}

}  // namespace
