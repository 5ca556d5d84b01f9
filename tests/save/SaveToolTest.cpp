// quorna-save as people use it: dump, write from JSON, new; and the interface texts that stand
// beside the save record in the shared state.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "SaveScript.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Translation.h"
#include "tools/quorna-save/SaveJson.h"

namespace fs = std::filesystem;
using savetest::ReadFile;

// posix_spawn takes the environment explicitly; passing this one lets the tool inherit the test's
// own.
extern char** environ;

namespace {

struct ToolRun {
    // Stays -1 when the tool could not be started or was ended by a signal, so it cannot be
    // mistaken for an exit code of 0 or 1.
    int code = -1;
    std::string out, err;
};

// Runs the tool with stdout and stderr sent to files, and waits for exactly that process.
ToolRun Tool(const fs::path& dir, std::vector<std::string> args) {
    // The program name goes in before argv is built, because argv points into these strings and an
    // insertion would move them.
    args.insert(args.begin(), QUORNA_SAVE_TOOL);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string out = (dir / "tool.out").string(), err = (dir / "tool.err").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Files, unlike pipes, cannot fill up and block the tool while the test sits in waitpid.
    // O_TRUNC drops the output of the previous run in the same folder.
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ToolRun r;
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    auto text = [](const std::string& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Read only after waitpid has returned, when the tool has written all it will write. The texts
    // are copied into the result, so a later run may overwrite the files.
    r.out = text(out);
    r.err = text(err);
    return r;
}

class SaveToolTest : public savetest::SaveFolderTest {};

TEST_F(SaveToolTest, DumpsWritesAndMakesTheNewRecord) {
    fs::path made = dir / "new.atgame";
    ASSERT_EQ(Tool(dir, {"new", made.string()}).code, 0);
    EXPECT_EQ(ReadFile(made), SavesValuesData(SaveValue()).Serialize());

    // Smallhint list 2 goes through every kind of state the dump must show. The first add makes
    // room for 4, the second leaves 5, 6, clear resets the count but not the array, and the last
    // add writes 1 over the 5. That leaves 1, 6, 0, 0 with a count of 1.
    savetest::Play(
        "add smallhint 2 5\nadd smallhint 2 6\nclear smallhint 2\nadd smallhint 2 1\n"
        "coins 12\nlanindex 3\n");
    ToolRun dump = Tool(dir, {"dump", SavePath().string()});
    ASSERT_EQ(dump.code, 0) << dump.err;
    auto json = nlohmann::json::parse(dump.out);
    EXPECT_EQ(json["coins"], 12);
    EXPECT_EQ(json["lanindex"], 3);
    // One live item, then the three slots behind the count as tail, where the 6 is still to be
    // seen. The version is 4 because each of the three adds and the clear counted as one change.
    EXPECT_EQ(
        json["smallhint"][2],
        (nlohmann::json{{"items", {1}}, {"capacity", 4}, {"version", 4}, {"tail", {6, 0, 0}}}));
    // A list never added to has no room at all, unlike one that was filled and cleared.
    EXPECT_EQ(json["indexSolvedWords"][0]["capacity"], 0);

    // Back from JSON: the same bytes as the game wrote.
    fs::path from = dir / "record.json", to = dir / "again.atgame";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool opens it.
    std::ofstream(from) << dump.out;
    ToolRun write = Tool(dir, {"write", "--from", from.string(), "--to", to.string()});
    ASSERT_EQ(write.code, 0) << write.err;
    // Equal bytes are possible only because the dump also carries capacity, version and tail; the
    // live items alone would not bring back the stale 6.
    EXPECT_EQ(ReadFile(to), ReadFile(SavePath()));
}

TEST_F(SaveToolTest, RefusesWhatHoldsNoRecord) {
    fs::path bad = dir / "bad.atgame";
    savetest::WriteFile(bad, {0, 1, 2, 3});
    ToolRun r = Tool(dir, {"dump", bad.string()});
    EXPECT_EQ(r.code, 1);
    // The message has to name the file that was refused.
    EXPECT_NE(r.err.find("bad.atgame"), std::string::npos) << r.err;
    // Nothing may reach stdout on a refusal, so that redirected output does not look like a dump.
    EXPECT_TRUE(r.out.empty());

    std::string error;
    nlohmann::json j = SaveJson::ToJson(SavesValuesData(SaveValue()));
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas captures anything.
        void (*spoil)(nlohmann::json&);
    } cases[] = {
        {"capacity 5", [](nlohmann::json& x) { x["bighint"][0]["capacity"] = 5; }},
        {"tail too short", [](nlohmann::json& x) { x["dopsmall"][0]["tail"] = {0}; }},
        {"six languages", [](nlohmann::json& x) { x["etap"].erase(0); }},
        {"no coins", [](nlohmann::json& x) { x.erase("coins"); }},
    };
    // Every case starts from a fresh copy of a valid record, so its one change is the only
    // possible cause of the refusal.
    for (const Case& c : cases) {
        auto spoiled = j;
        c.spoil(spoiled);
        EXPECT_FALSE(SaveJson::FromJson(spoiled, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// The tables are indexed by language, with English at 0, French at 1 and German at 5. The entries
// checked one by one pin exact wording; the loop at the end checks rules that hold for every text.
TEST(InterfaceTextsTest, EntriesThatScreensDependOn) {
    // Cyrillic "ок", upper-cased by the dialogs, not the Latin "ok".
    EXPECT_EQ(Translation::m_ok[2], "\xD0\xBE\xD0\xBA");
    EXPECT_EQ(Translation::m_ok[0], "ok");
    EXPECT_EQ(Translation::m_reset[5], "ZURÜCKSTELLEN");
    EXPECT_EQ(Translation::m_reset[6], "RESET");
    EXPECT_EQ(Translation::m_solved[1], "mot");
    EXPECT_EQ(Translation::m_level[1], "niveau");
    EXPECT_EQ(Translation::m_helpText[0],
              "Find all words using photos as hints.\n\nTap a photo to zoom in for a closer look.");
    EXPECT_EQ(Translation::m_rateInvitationStart[1],
              "Si vous aimez ce jeu,\ns.v.p. donnez-nous votre opinion");
    // The pointer type fixes each table at seven texts, so a table of another size would not
    // compile. A table is checked only if it is listed here.
    const std::array<std::string, 7>* tables[] = {&Translation::m_level,
                                                  &Translation::m_chooseLevel,
                                                  &Translation::m_solved,
                                                  &Translation::m_of,
                                                  &Translation::m_play,
                                                  &Translation::m_help,
                                                  &Translation::m_free,
                                                  &Translation::m_getCoins,
                                                  &Translation::m_ok,
                                                  &Translation::m_rules,
                                                  &Translation::m_helpText,
                                                  &Translation::please_wait,
                                                  &Translation::m_whatCommon,
                                                  &Translation::m_rate,
                                                  &Translation::m_rateInvitationStart,
                                                  &Translation::m_close,
                                                  &Translation::m_nxt,
                                                  &Translation::m_success,
                                                  &Translation::thankforbuy,
                                                  &Translation::errorforbuy,
                                                  &Translation::m_error,
                                                  &Translation::m_reset,
                                                  &Translation::m_eraseWarning,
                                                  &Translation::ourgame,
                                                  &Translation::m_pbPricePrefix};
    for (const auto* table : tables) {
        for (const auto& text : *table) {
            // This must be an ASSERT, as front and back below are undefined on an empty string. It
            // also catches a table with too few texts, whose remaining entries would be empty.
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text.front(), ' ') << text;
            EXPECT_NE(text.back(), ' ') << text;
            // The cast matters for UTF-8: the byte 0xD0 is 208 as unsigned, but -48 where char is
            // signed, and would then fail as a control character. Line breaks are allowed because
            // some texts span several lines.
            for (char ch : text) EXPECT_TRUE(ch == '\n' || (unsigned char)(ch) >= 0x20) << text;
        }
    }
}

}  // namespace
