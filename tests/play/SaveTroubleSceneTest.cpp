// The play screen while the save file cannot keep up: a full disk in the middle of a level, and a
// save that could not be read at the start. The game stays in step with itself, the player is
// told once, and nothing is written over what could not be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>

#include "PlayFixture.h"
#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/SaveNotice.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/GameObject.h"

namespace fs = std::filesystem;
using engine::String16;

namespace {

std::string Fresh(const String16& w) {
    return engine::Utf16ToUtf8(AnswerTextPrefComponent::FreshForm(w));
}
std::string Solved(const String16& w) {
    return engine::Utf16ToUtf8(AnswerTextPrefComponent::SolvedForm(w));
}

class SaveTroubleSceneTest : public PlayTest {
protected:
    bool NoticeShown() { return run->Find("name=saveNotice")->ActiveInHierarchy(); }
    SavesValuesData OnDisk() {
        std::string error;
        auto record = SavesValuesData::Deserialize(ReadBytes(dir / "save.atgame"), error);
        EXPECT_TRUE(record) << error;
        return record ? *record : SavesValuesData();
    }
    static std::vector<uint8_t> ReadBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SaveTroubleSceneTest, AFullDiskKeepsTheStagesInStepAndTellsThePlayerOnce) {
    const auto words = WordsOf(1);
    Open(1, Record());
    EXPECT_FALSE(NoticeShown());
    const auto before = ReadBytes(dir / "save.atgame");
    // Every new save file runs out of room: files may hold no more than a few bytes.
    struct FileSizeLimit {
        struct rlimit old;
        FileSizeLimit() {
            getrlimit(RLIMIT_FSIZE, &old);
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit tiny = old;
            tiny.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &tiny);
        }
        void Lift() { setrlimit(RLIMIT_FSIZE, &old); }
        ~FileSizeLimit() { Lift(); }
    } limit;
    for (int i = 0; i < 4; ++i) {
        Spell(words[size_t(i)]);
        run->Wait(0.5);
    }
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Text("name=saveNoticeText"), SaveNotice::m_diskFull[0]);
    run->Wait(1.2);
    // The second stage's rows, from the stage the game is at, not the one left in the file.
    EXPECT_EQ(logic->etap, 4);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{Fresh(words[4]), Fresh(words[5]),
                                                    Fresh(words[6]), Fresh(words[7])}));
    EXPECT_EQ(ReadBytes(dir / "save.atgame"), before);

    run->Wait(6);
    EXPECT_FALSE(NoticeShown());
    Spell(words[4]);
    run->Wait(0.5);
    EXPECT_EQ(RowTexts()[0], Solved(words[4]));
    EXPECT_EQ(Text("name=progresText"), "5 - 20");
    EXPECT_FALSE(NoticeShown()) << "told once is enough";

    // Room again: the next found word brings the file up to the game.
    limit.Lift();
    Spell(words[5]);
    run->Wait(0.5);
    EXPECT_EQ(OnDisk().etap[0], 4);
    EXPECT_EQ(OnDisk().indexSolvedWords[0].Count(), 6);
    EXPECT_EQ(SavesXMLLogic::NotSaving(), SavesXMLLogic::Trouble::None);
}

TEST_F(SaveTroubleSceneTest, ASaveThatCannotBeReadIsLeftAloneAndThePlayerIsTold) {
    const auto words = WordsOf(1);
    // Something stands where the save should be that opens but cannot be read.
    fs::create_directory(dir / "save.atgame");
    fs::create_directory(dir / "save.atgame" / "kept");
    Open(1, Record());
    run->Frames(1);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Text("name=saveNoticeText"), SaveNotice::m_unreadable[0]);
    // The notice gives way to a tap.
    ASSERT_TRUE(run->Tap("name=saveNotice"));
    run->Frames(1);
    EXPECT_FALSE(NoticeShown());

    run->Wait(2.5);
    Spell(words[0]);
    run->Wait(0.5);
    EXPECT_EQ(RowTexts()[0], Solved(words[0]));
    EXPECT_EQ(Text("name=coinsText"), "213");
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(fs::is_directory(dir / "save.atgame" / "kept"));
    EXPECT_FALSE(fs::exists(dir / "save.atgame.bak"));
}

}  // namespace
