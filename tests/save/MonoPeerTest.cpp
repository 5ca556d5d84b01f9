// The runtime's own serialiser (Mono) as the judge of our save files: it reads what we write,
// we read what it writes, and for the same record state the bytes are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "MonoPeer.h"
#include "SaveScript.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "tools/quorna-save/SaveJson.h"

namespace fs = std::filesystem;
using savetest::ReadFile;

namespace {

struct State {
    const char* name;
    const char* script;
};

// Record states after play: the new record, lists grown past several capacities, cleared and
// refilled, removed from, and levels closed.
const State kStates[] = {
    {"new", ""},
    {"word_found",
     "lanindex 2\ncoins 213\nadd indexSolvedWords 2 3\nset dopsmall 2 3 -1\netap 2 4\n"},
    {"grown",
     "add indexSolvedWords 0 0\nadd indexSolvedWords 0 1\nadd indexSolvedWords 0 2\n"
     "add indexSolvedWords 0 3\nadd indexSolvedWords 0 4\nadd indexSolvedWords 0 5\n"
     "add indexSolvedWords 0 6\nadd indexSolvedWords 0 7\nadd indexSolvedWords 0 8\n"
     "add smallhint 1 4\nadd bighint 6 19\nadd dopsmall 5 -1\n"},
    {"cleared_refilled",
     "add smallhint 3 1\nadd smallhint 3 2\nadd smallhint 3 3\nadd smallhint 3 4\n"
     "add smallhint 3 5\nclear smallhint 3\nadd smallhint 3 9\nadd smallhint 3 8\n"
     "add smallhint 3 7\nremoveat smallhint 3 0\nremove smallhint 3 7\nremove smallhint 3 42\n"
     "clear bighint 0\nclear dopsmall 1\n"},
    {"levels_closed",
     "lanindex 5\nrate 1\nsound 0\ncoins -90\nadd indexSolvedWords 5 2\nadd bighint 5 2\n"
     "add smallhint 5 2\nset dopsmall 5 2 -1\nended 5 7\netap 5 16\ndeleteprogress 5\n"
     "deleteprogress 5\ndeleteprogress 0\n"},
    // Arrays met again and new ones in turn: the runtime's numbering leaves gaps here.
    {"shared_and_new_in_turn",
     "add indexSolvedWords 1 1\nadd indexSolvedWords 2 1\nadd indexSolvedWords 3 1\n"
     "add indexSolvedWords 5 1\nadd indexSolvedWords 6 1\nadd smallhint 0 2\nadd bighint 6 3\n"},
    {"extremes",
     "coins 2147483647\nlanindex 6\nended 6 2147483647\netap 1 -2147483648\n"
     "add indexSolvedWords 6 -2147483648\nadd indexSolvedWords 6 2147483647\n"},
};

class MonoPeerTest : public savetest::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
#if defined(QUORNA_MONO) && defined(QUORNA_SAVE_PEER)
        peer = std::make_unique<MonoPeer>(QUORNA_MONO, QUORNA_SAVE_PEER);
        ASSERT_TRUE(peer->Running());
#else
        GTEST_SKIP() << "built without mono";
#endif
    }
    void TearDown() override {
        peer.reset();
        SaveFolderTest::TearDown();
    }

    // Mono's file for a state.
    fs::path MonoFile(const State& s) {
        fs::path script = dir / (std::string(s.name) + ".steps");
        std::ofstream(script) << s.script;
        fs::path out = dir / (std::string(s.name) + ".mono");
        EXPECT_EQ(peer->Call({"play", script.string(), out.string()}), "ok") << s.name;
        return out;
    }
    // Our file for a state, written by the game's own save path.
    fs::path OurFile(const State& s) {
        savetest::Play(s.script);
        fs::path out = dir / (std::string(s.name) + ".ours");
        fs::copy_file(SavePath(), out, fs::copy_options::overwrite_existing);
        return out;
    }
    nlohmann::json MonoDump(const fs::path& file) {
        fs::path out = file.string() + ".json";
        EXPECT_EQ(peer->Call({"dump", file.string(), out.string()}), "ok") << file;
        std::ifstream in(out);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::unique_ptr<MonoPeer> peer;
};

TEST_F(MonoPeerTest, OurBytesAreMonos) {
    for (const State& s : kStates) {
        auto ours = ReadFile(OurFile(s));
        auto mono = ReadFile(MonoFile(s));
        EXPECT_FALSE(mono.empty()) << s.name;
        EXPECT_TRUE(ours == mono)
            << s.name << ": " << ours.size() << " bytes against Mono's " << mono.size()
            << ", first difference at byte "
            << (std::mismatch(ours.begin(), ours.end(), mono.begin(), mono.end()).first -
                ours.begin());
    }
}

TEST_F(MonoPeerTest, MonoReadsOurFilesToTheSameValues) {
    for (const State& s : kStates) {
        fs::path file = OurFile(s);
        std::string error;
        auto record = SavesValuesData::Deserialize(ReadFile(file), error);
        ASSERT_TRUE(record) << s.name << ": " << error;
        EXPECT_EQ(MonoDump(file), SaveJson::ToJson(*record)) << s.name;
        // And writing back what it read changes nothing.
        fs::path again = file.string() + ".again";
        EXPECT_EQ(peer->Call({"copy", file.string(), again.string()}), "ok");
        EXPECT_TRUE(ReadFile(again) == ReadFile(file)) << s.name;
    }
}

TEST_F(MonoPeerTest, WeReadMonosFilesToTheSameValues) {
    for (const State& s : kStates) {
        fs::path file = MonoFile(s);
        std::string error;
        auto record = SavesValuesData::Deserialize(ReadFile(file), error);
        ASSERT_TRUE(record) << s.name << ": " << error;
        EXPECT_EQ(SaveJson::ToJson(*record), MonoDump(file)) << s.name;
        EXPECT_EQ(*record, SavesValuesData(savetest::Play(s.script))) << s.name;
    }
}

}  // namespace
