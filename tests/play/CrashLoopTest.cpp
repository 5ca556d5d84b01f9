// The save file under sudden death: the real play screen finds word after word in a child process
// that is killed with SIGKILL, every other time while it is writing the save (from the moment the
// folder shows a write begin) and otherwise at a random moment; after every kill the save must
// read and hold a state the game had committed, with nothing lost since the kill before. A
// negative control tears a file the way a writer in place would, and the same check must catch
// it.
//
// QUORNA_CRASH_ROUNDS sets the number of kills (a few in the test command; thousands for a long
// run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "PlayFixture.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Rounds() {
    const char* env = std::getenv("QUORNA_CRASH_ROUNDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 40;
}

// Tells when the game begins to write its save: the copy's link or the temporary file appears or
// is opened in the folder.
class WriteWatch {
public:
    explicit WriteWatch(const fs::path& dir) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_OPEN | IN_MODIFY);
    }
    ~WriteWatch() {
        if (fd_ >= 0) close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }
    // Forgets what happened so far.
    void Drain() {
        alignas(inotify_event) char buf[4096];
        while (read(fd_, buf, sizeof buf) > 0) {
        }
    }
    // True once a write begins, false when none does within the deadline.
    bool WaitForWrite(std::chrono::milliseconds deadline) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        alignas(inotify_event) char buf[4096];
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            ssize_t n = read(fd_, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                const std::string name = e->len ? e->name : "";
                if (name == "save.atgame.tmp" || name == "save.atgame.bak.tmp") return true;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return false;
    }

private:
    int fd_ = -1;
};

class CrashLoopTest : public PlayTest {
protected:
    // Words found in all, from the record: every found word pays 3 coins in the write that
    // records it, and a closed level counts 20.
    static std::string Check(const fs::path& save, int& found) {
        std::string error;
        auto record = SavesValuesData::Deserialize(Bytes(save), error);
        if (!record) return "the save does not read: " + error;
        const int words = 20 * (record->progress_ended_levels[0] - kFirstLevel) +
                          record->indexSolvedWords[0].Count();
        const int paid = (record->coins - 210) / 3;
        if ((record->coins - 210) % 3 != 0 || paid != words)
            return "coins " + std::to_string(record->coins) + " do not match " +
                   std::to_string(words) + " words found";
        found = paid;
        return {};
    }

    // Plays on from whatever the save holds, level after level, until killed.
    [[noreturn]] void PlayUntilKilled() {
        SavesXMLLogic::Restart();
        engine::Log::SetQuiet(true);
        for (;;) {
            // What a new process starts with.
            Translation::imageindex = -1;
            Translation::fotoIndex = 0;
            Translation::hintindex = 0;
            Translation::sprite_asset.clear();
            Translation::text_asset.clear();
            CreateButtonWithText::howmanytiles = 0;
            SaveValue save = Saved();
            // The sample levels over and over: the record counts on, whatever level is open.
            const int level = kFirstLevel + (save.progress_ended_levels[0] - kFirstLevel) % 25;
            Open(level, save);
            const auto words = WordsOf(level);
            const auto solved = Saved().indexSolvedWords[0];
            run->Wait(0.5);
            for (int i = 0; i < int(words.size()); ++i) {
                if (solved.Contains(i)) continue;
                // Given away as the word hint does: the next frame's check finds it, pays it and
                // saves it as a spelled word, whatever tiles the board shows.
                logic->fildWords->SetText16(engine::ToUpper(words[size_t(i)]));
                run->Frames(1);
                run->Wait(i % 4 == 3 ? 1.6 : 0.4);
            }
            run.reset();
        }
    }

    static constexpr int kFirstLevel = 1;
};

TEST_F(CrashLoopTest, AKilledGameLeavesTheLastOrPreviousCommittedSave) {
    SaveValue start = Record();
    start.progress_ended_levels[0] = kFirstLevel;
    start.ValueSave();
    std::mt19937 random(1234);
    WriteWatch watch(dir);
    ASSERT_TRUE(watch.Ok());
    int before = 0;
    int progressed = 0;
    int inWrite = 0;
    // On a loaded machine a kill meant for the middle of a write may come after it: the loop
    // goes on (up to three times as long) until enough kills have landed inside one.
    int rounds = 0;
    for (int round = 0; round < Rounds() || (inWrite < Rounds() / 8 && round < 3 * Rounds());
         ++round) {
        rounds = round + 1;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayUntilKilled();
        // Only after the game has saved something new, so that every round plays on, however
        // fast or slow the build: a kill before its first save would prove nothing.
        const auto seen = Bytes(dir / "save.atgame");
        WaitUntil([&] { return Bytes(dir / "save.atgame") != seen; }, [] {},
                  std::chrono::milliseconds(2));
        if (round % 2 == 0) {
            // Inside a write: as soon as the next one begins, or a little into it.
            watch.Drain();
            EXPECT_TRUE(watch.WaitForWrite(std::chrono::milliseconds(kWaitDeadline)))
                << "round " << round << ": the game wrote no save";
            const auto into =
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random));
            const auto until = std::chrono::steady_clock::now() + into;
            while (std::chrono::steady_clock::now() < until) {
            }
        } else {
            usleep(useconds_t(std::uniform_int_distribution<int>(0, 40)(random) * 1000));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // A write cut short leaves its temporary file or link behind; the next run deals with it.
        inWrite += fs::exists(dir / "save.atgame.tmp") || fs::exists(dir / "save.atgame.bak.tmp");
        std::error_code ec;
        fs::remove(dir / "save.atgame.tmp", ec);
        fs::remove(dir / "save.atgame.bak.tmp", ec);

        int found = 0;
        std::string problem = Check(dir / "save.atgame", found);
        ASSERT_EQ(problem, "") << "round " << round;
        EXPECT_GE(found, before) << "round " << round << ": progress was lost";
        if (fs::exists(dir / "save.atgame.bak")) {
            int older = 0;
            EXPECT_EQ(Check(dir / "save.atgame.bak", older), "") << "round " << round;
        }
        progressed += found > before;
        before = found;
    }
    // The loop proves something only if the game got on between kills, and if kills landed
    // while it was writing.
    EXPECT_GE(progressed, rounds / 2);
    EXPECT_GE(inWrite, Rounds() / 8) << "too few kills landed inside a write";
    RecordProperty("kills", rounds);
    RecordProperty("killsInsideAWrite", inWrite);
}

// The same check on a save written in place, byte by byte, and killed half-way.
TEST_F(CrashLoopTest, TheCheckCatchesATornSave) {
    SaveValue start = Record();
    start.progress_ended_levels[0] = kFirstLevel;
    start.coins = 213;
    start.indexSolvedWords[0].Add(0);
    start.ValueSave();
    const auto good = Bytes(dir / "save.atgame");
    int found = 0;
    ASSERT_EQ(Check(dir / "save.atgame", found), "");

    // The writer says when a third is written and then stalls, so the kill always lands half-way
    // through, however slow the machine.
    int third[2];
    ASSERT_EQ(pipe(third), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(third[0]);
        int fd = open((dir / "save.atgame").c_str(), O_WRONLY | O_TRUNC);
        for (size_t i = 0; i < good.size(); ++i) {
            (void)!write(fd, &good[i], 1);
            if (i + 1 == good.size() / 3) (void)!write(third[1], "t", 1);
            if (i + 1 >= good.size() / 3) pause();
        }
        _exit(0);
    }
    close(third[1]);
    char told = 0;
    EXPECT_EQ(read(third[0], &told, 1), 1);
    close(third[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_LT(Bytes(dir / "save.atgame").size(), good.size());
    EXPECT_NE(Check(dir / "save.atgame", found), "");
}

}  // namespace
