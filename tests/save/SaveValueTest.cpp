// The save record through its file: the new record, closing a level, coins, copying by name,
// and what happens to missing, damaged and unwritable files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveScript.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Translation.h"
#include "engine/core/Log.h"
#include "engine/nrbf/NrbfWriter.h"

namespace fs = std::filesystem;
using engine::Log;
using savetest::Play;
using savetest::ReadFile;
using savetest::WriteFile;

namespace {

// Drives the save record through real files in a scratch folder and checks both the fields that
// come back and the bytes on disk. A test puts a file in place, either through SaveValue, a Play
// script, a hand-built NrbfWriter stream or raw bytes, and then loads it with a second SaveValue,
// so that the figures come from storage and not from the object that wrote them. A replaced save
// becomes the backup copy, so several tests save two or three times first to give save and copy
// different coin counts. The log, Translation::languageindex and the record SavesXMLLogic holds
// are shared by the whole process, which is why tests clear, reset or restart them at set points.
class SaveValueTest : public savetest::SaveFolderTest {};

// Takes only the elements within the list's count. Tests that care about stale values past the
// count look at Backing() instead.
std::vector<int32_t> Items(const engine::Int32List& l) {
    return {l.Items().begin(), l.Items().end()};
}
// What dopsmall holds for a language in a new record, and again after its level is closed.
const std::vector<int32_t> kTwentyZeros(20, 0);

TEST_F(SaveValueTest, NewRecordWrittenAndReadBack) {
    SaveValue().ValueSave();
    SaveValue s;
    // Values the new record does not have, so the checks below fail if the load leaves a field
    // alone.
    s.coins = 0;
    s.lanindex = 4;
    s.LoadSave();
    EXPECT_EQ(s.lanindex, -1);
    EXPECT_EQ(s.coins, 210);
    EXPECT_TRUE(s.sound);
    EXPECT_FALSE(s.rate);
    for (size_t l = 0; l < 7; ++l) {
        EXPECT_EQ(s.progress_ended_levels[l], 0);
        EXPECT_EQ(s.etap[l], 0);
        EXPECT_EQ(s.indexSolvedWords[l].Count(), 0);
        EXPECT_EQ(s.bighint[l].Count(), 0);
        EXPECT_EQ(s.smallhint[l].Count(), 0);
        EXPECT_EQ(Items(s.dopsmall[l]), kTwentyZeros);
        // Twenty zeros added one at a time grow the array 4, 8, 16, 32 and raise the change
        // counter to 20. Both numbers are part of the stored list, so filling it in one step would
        // change the file.
        EXPECT_EQ(s.dopsmall[l].Capacity(), 32);
        EXPECT_EQ(s.dopsmall[l].Version(), 20);
    }
    EXPECT_EQ(Log::Count(SavesXMLLogic::kNotFound), 0);
}

TEST_F(SaveValueTest, DeleteProgressClosesOnlyTheCurrentLanguage) {
    // Language 2 with a level half played, including a list that outgrew four elements; another
    // language with progress of its own.
    SaveValue before = Play(
        "coins 77\nlanindex 2\nrate 1\nended 2 5\netap 2 12\nended 4 3\netap 4 8\n"
        "add indexSolvedWords 2 1\nadd indexSolvedWords 2 2\nadd indexSolvedWords 2 3\n"
        "add indexSolvedWords 2 4\nadd indexSolvedWords 2 7\nadd indexSolvedWords 2 9\n"
        "add bighint 2 7\nadd smallhint 2 9\nset dopsmall 2 1 -1\nset dopsmall 2 9 3\n"
        "add indexSolvedWords 4 6\nset dopsmall 4 6 -1\n");
    // DeleteProgress takes the language to close from this global, not from the record's lanindex.
    // It is set back to 0 right after the call so that later tests do not inherit it.
    Translation::languageindex = 2;
    // This object never loads the save itself, yet coins must still be 77 afterwards:
    // DeleteProgress has to work on the stored record, not on this object's defaults.
    SaveValue s;
    s.DeleteProgress();
    Translation::languageindex = 0;

    SaveValue after;
    after.LoadSave();
    EXPECT_EQ(after.progress_ended_levels[2], 6);
    EXPECT_EQ(after.etap[2], 0);
    EXPECT_EQ(after.indexSolvedWords[2].Count(), 0);
    EXPECT_EQ(after.bighint[2].Count(), 0);
    EXPECT_EQ(after.smallhint[2].Count(), 0);
    EXPECT_EQ(Items(after.dopsmall[2]), kTwentyZeros);
    // The old list keeps its capacity and stale values, as the runtime would.
    EXPECT_EQ(after.indexSolvedWords[2].Capacity(), 8);
    // The words went in as 1, 2, 3, 4, 7, 9, so the fifth slot still holds 7 although the count is
    // 0. The fifth word is also what grew the array from 4 to 8.
    EXPECT_EQ(after.indexSolvedWords[2].Backing()[4], 7);
    EXPECT_EQ(after.coins, 77);
    EXPECT_EQ(after.lanindex, 2);
    EXPECT_TRUE(after.rate);
    EXPECT_TRUE(after.sound);
    // The six languages other than 2. Only language 4 was given progress by the script; the rest
    // must stay as new.
    for (size_t l : {0u, 1u, 3u, 4u, 5u, 6u}) {
        EXPECT_EQ(after.progress_ended_levels[l], before.progress_ended_levels[l]) << l;
        EXPECT_EQ(after.etap[l], before.etap[l]) << l;
        EXPECT_EQ(after.indexSolvedWords[l], before.indexSolvedWords[l]) << l;
        EXPECT_EQ(after.dopsmall[l], before.dopsmall[l]) << l;
        EXPECT_EQ(after.bighint[l], before.bighint[l]) << l;
        EXPECT_EQ(after.smallhint[l], before.smallhint[l]) << l;
    }
}

TEST_F(SaveValueTest, CoinsGoBelowZeroAndShowWithAMinusSign) {
    SaveValue().ValueSave();
    SaveValue s;
    // A new record has 210 coins: 210 - 300 = -90, and adding 25 gives -65. Each balance is shown
    // by a fresh SaveValue, so it has to have reached storage.
    s.MinusCoins(300);
    EXPECT_EQ(SaveValue().ShowCoins(), "-90");
    s.PlusCoins(25);
    EXPECT_EQ(SaveValue().ShowCoins(), "-65");
}

TEST_F(SaveValueTest, ListsAreTakenByNameNotByPosition) {
    // The file keeps its list arrays in another order than SaveValue declares them; members in
    // yet another order must still land by name.
    SaveValue s;
    // Different values in the two lists, so that a swap between them would show.
    s.bighint[3].Add(7);
    s.smallhint[3].Add(5);
    s.ValueSave();
    SaveValue back;
    back.LoadSave();
    EXPECT_EQ(Items(back.bighint[3]), std::vector<int32_t>{7});
    EXPECT_EQ(Items(back.smallhint[3]), std::vector<int32_t>{5});

    // A hand-made stream: root members reversed, one shared list for every slot.
    using engine::NrbfBinaryType;
    using engine::NrbfPrimitive;
    engine::NrbfWriter w;
    w.Header(1);
    w.Library(2, "Other, Version=2.0.0.0");
    const char* lists[] = {"bighint", "dopsmall", "smallhint", "indexSolvedWords"};
    std::vector<engine::NrbfWriter::Member> members;
    for (const char* name : lists) {
        members.push_back({name, NrbfBinaryType::SystemClass, NrbfPrimitive::None, "L[]", 0});
    }
    for (const char* name : {"etap", "progress_ended_levels"}) {
        members.push_back({name, NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32, {}, 0});
    }
    members.push_back({"rate", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean, {}, 0});
    members.push_back({"sound", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean, {}, 0});
    members.push_back({"coins", NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0});
    members.push_back({"lanindex", NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0});
    w.ClassWithMembersAndTypes(1, "SavesValuesData", members, 2);
    // Values follow in the order the members were declared: references to the four lists, etap as
    // 3, progress_ended_levels as 4, then rate, sound, coins and lanindex. The referenced objects
    // come later in the stream, so the reader has to resolve them after the root.
    for (int id : {10, 11, 12, 13, 3, 4}) w.MemberReference(id);
    w.Boolean(true);
    w.Boolean(false);
    w.Int32(1234);
    w.Int32(5);
    const int32_t seven[7] = {1, 2, 3, 4, 5, 6, 7};
    w.ArraySinglePrimitive(3, seven);
    w.ArraySinglePrimitive(4, seven);
    for (int id : {10, 11, 12, 13}) {
        w.BinaryArray(id, 7, NrbfBinaryType::SystemClass, "L");
        // Array 10 is bighint, and its seven slots all point at list 20. The other three arrays
        // point at the empty list 21.
        for (int l = 0; l < 7; ++l) w.MemberReference(id == 10 ? 20 : 21);
    }
    const engine::NrbfWriter::Member listMembers[3] = {
        {"_version", NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0},
        {"_size", NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0},
        {"_items", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32, {}, 0},
    };
    w.SystemClassWithMembersAndTypes(20, "L", listMembers);
    // The values of list 20 in its own member order: version 9, size 1, items in array 30.
    w.Int32(9);
    w.Int32(1);
    w.MemberReference(30);
    // Reuses the member layout of object 20, so only the values follow: version 0, size 0, items
    // in array 31.
    w.ClassWithId(21, 20);
    w.Int32(0);
    w.Int32(0);
    w.MemberReference(31);
    // Four slots but a stored size of 1: the 8 lies past the count and must not appear among the
    // items.
    const int32_t word[4] = {7, 8, 0, 0};
    w.ArraySinglePrimitive(30, word);
    w.ArraySinglePrimitive(31, std::span<const int32_t>());
    w.MessageEnd();
    WriteFile(SavePath(), w.Take());

    SaveValue other;
    other.LoadSave();
    EXPECT_EQ(other.lanindex, 5);
    EXPECT_EQ(other.coins, 1234);
    EXPECT_FALSE(other.sound);
    EXPECT_TRUE(other.rate);
    EXPECT_EQ(Items(other.bighint[6]), std::vector<int32_t>{7});
    EXPECT_EQ(other.bighint[6].Version(), 9);
    EXPECT_EQ(other.smallhint[6].Count(), 0);
    // The stored empty list stays empty; loading does not fill it up to the usual twenty zeros.
    EXPECT_EQ(other.dopsmall[0].Count(), 0);
}

TEST_F(SaveValueTest, AnEmptiedAndRefilledListKeepsItsCapacity) {
    // Five adds grow the array to 8, and the clear resets only the count. The three new values
    // then overwrite 1, 2 and 3, while 4 and 5 remain behind them.
    Play(
        "add smallhint 1 1\nadd smallhint 1 2\nadd smallhint 1 3\nadd smallhint 1 4\n"
        "add smallhint 1 5\nclear smallhint 1\nadd smallhint 1 8\nadd smallhint 1 9\n"
        "add smallhint 1 10\n");
    SaveValue s;
    s.LoadSave();
    EXPECT_EQ(s.smallhint[1].Count(), 3);
    EXPECT_EQ(s.smallhint[1].Capacity(), 8);
    EXPECT_EQ(s.smallhint[1].Backing(), (std::vector<int32_t>{8, 9, 10, 4, 5, 0, 0, 0}));
}

TEST_F(SaveValueTest, NoFileLogsAndKeepsTheCurrentValues) {
    SaveValue s;
    s.coins = 999;
    s.LoadSave();
    EXPECT_EQ(s.coins, 999);
    EXPECT_TRUE(Log::Contains(SavesXMLLogic::kNotFound));
    EXPECT_FALSE(SavesXMLLogic::LoadSave());
}

TEST_F(SaveValueTest, ADamagedFileIsMovedAsideAndTheLastGoodCopyComesBack) {
    SaveValue s;
    s.PlusCoins(0);  // no file yet: writes the new record
    s.coins = 500;
    s.ValueSave();  // the 210 file becomes the copy
    s.coins = 700;
    s.ValueSave();  // the 500 file becomes the copy
    auto good = ReadFile(SavePath());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 700), "truncated"},
        {"another object", SavesValuesData().Serialize(), ""},
        {"empty", {}, "truncated"},
        {"garbage", std::vector<uint8_t>(64, 0xab), "does not start"},
    };
    // Turn the second case into a stream whose root is some other class.
    {
        // Both names are 15 characters long, so the length stored before the name still fits and
        // the stream parses up to the class check.
        auto& b = cases[1].bytes;
        const std::string_view name = "SavesValuesData";
        auto at = std::search(b.begin(), b.end(), name.begin(), name.end());
        std::copy_n("OtherValuesData", 15, at);
        cases[1].reason = "no save record";
    }
    for (const Case& c : cases) {
        // Each round sets up both files afresh, so no case depends on what the one before left
        // behind.
        savetest::WriteFile(SavePath(), c.bytes);
        savetest::WriteFile(SavesXMLLogic::BackupPath(), good);
        Log::Clear();
        SaveValue loaded;
        // Neither the default 210 nor the copy's 700, so a load that does nothing cannot pass.
        loaded.coins = 1;
        loaded.LoadSave();
        EXPECT_EQ(loaded.coins, 700) << c.name;
        bool named = false;
        // Level, path and reason must meet in one entry; spread over several they would not tell
        // which file failed and why.
        for (const auto& e : Log::Entries()) {
            if (e.level == Log::Level::Error &&
                e.text.find(SavePath().string()) != std::string::npos &&
                e.text.find(c.reason) != std::string::npos) {
                named = true;
            }
        }
        EXPECT_TRUE(named) << c.name;
        // The damaged bytes are kept aside, the good copy is back in place.
        bool kept = false;
        // Files kept aside in earlier rounds are still in the folder, so the bytes have to match
        // as well as the name.
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
                ReadFile(entry.path()) == c.bytes) {
                kept = true;
            }
        }
        EXPECT_TRUE(kept) << c.name;
        EXPECT_EQ(ReadFile(SavePath()), good) << c.name;
    }

    // Without a good copy the record keeps its values and the damaged file is still kept.
    fs::remove(SavesXMLLogic::BackupPath());
    savetest::WriteFile(SavePath(), {1, 2, 3});
    SaveValue lost;
    lost.coins = 42;
    lost.LoadSave();
    EXPECT_EQ(lost.coins, 42);
    // The damaged file is moved away even with nothing to put in its place.
    EXPECT_FALSE(fs::exists(SavePath()));
}

TEST_F(SaveValueTest, SavingOverADamagedFileKeepsItAndTheOlderCopy) {
    SaveValue s;
    s.coins = 300;
    s.ValueSave();
    s.coins = 400;
    s.ValueSave();  // copy holds 300
    WriteFile(SavePath(), {9, 9, 9});
    s.coins = 500;
    s.ValueSave();
    std::string error;
    // Reads the copy directly, since LoadSave would return the new 500 record. It must still hold
    // 300: had the damaged bytes been rotated into the copy, the last readable older save would be
    // gone.
    auto copy = SavesValuesData::Deserialize(ReadFile(SavesXMLLogic::BackupPath()), error);
    ASSERT_TRUE(copy) << error;
    EXPECT_EQ(copy->coins, 300);
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (ReadFile(entry.path()) == std::vector<uint8_t>{9, 9, 9}) kept = true;
    }
    EXPECT_TRUE(kept);
}

// A damaged save is only taken off its place by the write that replaces it: when that write
// fails (a full disk), the save must not be left missing, or the next start would begin afresh
// and soon overwrite the last good copy.
TEST_F(SaveValueTest, ADamagedSaveStaysUntilItsReplacementIsWritten) {
    SaveValue good;
    good.coins = 700;
    good.ValueSave();
    const auto goodBytes = ReadFile(SavePath());
    const std::vector<uint8_t> damaged = {7, 7, 7};

    struct Case {
        const char* name;
        void (*act)();
    } cases[] = {
        {"loading, the good copy cannot be put back", [] { SaveValue().LoadSave(); }},
        {"saving over it fails",
         [] {
             SaveValue s;
             s.coins = 900;
             s.ValueSave();
         }},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        WriteFile(SavePath(), damaged);
        WriteFile(SavesXMLLogic::BackupPath(), goodBytes);
        fs::create_directory(SavePath().string() + ".tmp");  // no new file can be written
        // Runs while the temporary name is blocked by a folder; the folder is removed afterwards
        // so that the next start can write.
        c.act();
        fs::remove(SavePath().string() + ".tmp");
        EXPECT_TRUE(fs::exists(SavePath())) << c.name;

        // The next start still finds the player's progress.
        SavesXMLLogic::Restart();
        SaveValue next;
        next.LoadSave();
        // In the second case 900 was the last value the game tried to save. The restart drops that
        // record from memory, so 700 can only come from the good copy.
        EXPECT_EQ(next.coins, 700) << c.name;
        EXPECT_EQ(ReadFile(SavePath()), goodBytes) << c.name;
        // The damaged bytes are kept, once, however often they were met.
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (ReadFile(entry.path()) == damaged) ++kept;
        }
        EXPECT_EQ(kept, 1) << c.name;
    }
}

TEST_F(SaveValueTest, AFailedWriteLeavesTheFileAndLogs) {
    SaveValue s;
    s.ValueSave();
    auto before = ReadFile(SavePath());
    // The temporary file's name is taken by a folder, so the write cannot even begin.
    fs::create_directory(SavePath().string() + ".tmp");
    // Entries from the first, successful save must not satisfy the check below.
    Log::Clear();
    s.coins = 1;
    EXPECT_FALSE(SavesXMLLogic::SavesValues(s));
    EXPECT_TRUE(Log::Contains(SavesXMLLogic::kNotFound));
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(s.coins, 1);
}

TEST_F(SaveValueTest, AKilledWriterLeavesTheOldOrTheNewFile) {
    // Puts a complete file in place before the first child starts, so even a child killed before
    // its first save leaves something to read.
    SaveValue().ValueSave();
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveValue s;
            // Never ends by itself, so the child cannot fall through into the rest of the test
            // run. The added words make the record grow, so successive files differ in length too.
            for (int i = 1;; ++i) {
                s.coins = i;
                s.indexSolvedWords[size_t(i % 7)].Add(i);
                s.ValueSave();
            }
        }
        // From 2 ms in the first round to 18.5 ms in the last, so that the kill lands at different
        // points of a save. The folder is not emptied in between: each new writer starts from
        // whatever the killed one left.
        usleep(useconds_t(2000 + 1500 * round));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing is still writing when the files are
        // read.
        waitpid(child, &status, 0);
        std::string error;
        auto record = SavesValuesData::Deserialize(ReadFile(SavePath()), error);
        ASSERT_TRUE(record) << "round " << round << ": " << error;
        if (fs::exists(SavesXMLLogic::BackupPath())) {
            EXPECT_TRUE(SavesValuesData::Deserialize(ReadFile(SavesXMLLogic::BackupPath()), error))
                << "round " << round << ": " << error;
        }
    }
}

TEST_F(SaveValueTest, EveryCutOfAGoodFileIsRefused) {
    // Play is called for the file it writes; the returned coins are not used.
    auto good = Play("add indexSolvedWords 0 5\nadd bighint 6 1\ndeleteprogress 3\n").coins;
    (void)good;
    auto bytes = ReadFile(SavePath());
    // Covers every proper prefix, from no bytes up to all but the last one. The whole file is left
    // out because it is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        std::span<const uint8_t> cut(bytes.data(), n);
        EXPECT_FALSE(SavesValuesData::Deserialize(cut, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

}  // namespace
