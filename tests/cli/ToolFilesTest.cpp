// What the tools do to files: quorna-save replaces a file only when told to, and keeps the old one;
// quorna-lint reports its problems on stderr and fails when there are any.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using clitest::ReadFile;

// The steps share one save file and depend on their order: the refused runs must come before the
// forced write, because that write changes the save and creates the .bak file whose absence they
// check.
TEST(ToolFilesTest, SaveToolReplacesAFileOnlyWithForceAndKeepsTheOldOne) {
    clitest::TempDir dir;
    std::string save = dir / "save.atgame";
    ASSERT_EQ(clitest::Run(QUORNA_SAVE_TOOL, {"new", save}).code, 0);
    const std::string fresh = ReadFile(save);
    clitest::Result dump = clitest::Run(QUORNA_SAVE_TOOL, {"dump", save});
    ASSERT_EQ(dump.code, 0);
    std::string json = dump.out;
    // The ten characters are the nine of "coins": with its space, plus one digit, so 5 becomes 77
    // but 100 becomes 7700. The search for 77 after the forced write matches either. If the dump
    // had no such key, find would give npos and replace would throw.
    json.replace(json.find("\"coins\": "), 10, "\"coins\": 77");  // "coins": N, the first digit
    clitest::WriteFile(dir / "rich.json", json);

    // None of these passes --force. The last two ask for the same write, with option values given
    // as separate arguments and after an equals sign.
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{"new", save}},
        {{"write", "--from", dir / "rich.json", "--to", save}},
        {{"write", "--from=" + (dir / "rich.json"), "--to=" + save}},
    };
    for (const Case& c : cases) {
        clitest::Result r = clitest::Run(QUORNA_SAVE_TOOL, c.args);
        EXPECT_EQ(r.code, 1) << c.args[0];
        EXPECT_NE(r.err.find("exists; give --force"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(save), fresh);
        EXPECT_FALSE(fs::exists(save + ".bak"));
    }

    clitest::Result r = clitest::Run(
        QUORNA_SAVE_TOOL, {"write", "--force", "--from", dir / "rich.json", "--to", save});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(save + ".bak"), fresh);
    // This only shows that the save changed; the dump below shows that it changed to the edited
    // coins.
    EXPECT_NE(ReadFile(save), fresh);
    EXPECT_NE(clitest::Run(QUORNA_SAVE_TOOL, {"dump", save}).out.find("\"coins\": 77"),
              std::string::npos);

    // Usage faults are usage errors, not failures to write.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                                {"write", "--to", save},
                                                {"dump"},
                                                {"burn", save},
                                                {"new", save, "--from", save}}) {
        // The save still exists here, so a tool that overlooked the surplus --from after "new"
        // would refuse with 1, not 2. The message guards against the empty list, which has no
        // bad[0].
        EXPECT_EQ(clitest::Run(QUORNA_SAVE_TOOL, bad).code, 2) << (bad.empty() ? "" : bad[0]);
    }
}

TEST(ToolFilesTest, LintReportsProblemsOnStderrAndFailsOnAny) {
    clitest::Result clean =
        clitest::Run(QUORNA_LINT_TOOL, {std::string(QUORNA_BINARY_DIR) + "/data/AssetBundles"});
    EXPECT_EQ(clean.code, 0) << clean.err;
    EXPECT_EQ(clean.err, "");

    clitest::TempDir dir;
    // The text folder stays empty, so level 0 exists without a single word file.
    fs::create_directories(dir / "Resources/Level_0/text");
    clitest::Result broken = clitest::Run(QUORNA_LINT_TOOL, {"--words", dir.Path()});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("error: "), std::string::npos) << broken.err;
    EXPECT_EQ(broken.out.find("error"), std::string::npos) << broken.out;
}

// An author's folder is content/levels with pictures/clues.txt and spelling-exceptions.txt beside
// it: the lint finds them however the folder is written, and says which package a missing
// dictionary comes from.
TEST(ToolFilesTest, LintFindsTheCluesBesideAnAuthorsFolderAndNamesMissingDictionaries) {
    clitest::TempDir dir;
    fs::create_directories(dir / "content/pictures");
    fs::create_directories(dir / "content/levels");
    // Copying a directory creates only its last folder, so content/levels has to exist first.
    fs::copy(std::string(QUORNA_SOURCE_DIR) + "/content/levels/Level_0",
             dir / "content/levels/Level_0", fs::copy_options::recursive);
    // Stage 1 gets three pictures for its four words and the other stages get four, which leaves
    // exactly one fault to report.
    clitest::WriteFile(dir / "content/pictures/clues.txt",
                       "0 1 red-apple banana grapes\n0 2 cow ewe horse pig\n"
                       "0 3 sun cloud cloud-with-rain cloud-with-snow\n"
                       "0 4 carrot tomato ear-of-corn onion\n0 5 fish dolphin octopus crab\n");
    // The trailing slash matters to path code: parent_path of "content/levels/" is
    // "content/levels", not "content".
    for (const std::string& folder : {dir / "content/levels", dir / "content/levels/"}) {
        clitest::Result r = clitest::Run(QUORNA_LINT_TOOL, {folder});
        EXPECT_EQ(r.code, 1) << folder;
        EXPECT_EQ(r.err,
                  "error: level 0, stage 1: the picture has 3 parts for 4 words (clues.txt)\n")
            << folder;
    }
    // The folder "none" is never created. The clues fault is still in place, so exit code 1 alone
    // would not prove that the dictionaries were missed; the package name does.
    clitest::Result r = clitest::Run(
        QUORNA_LINT_TOOL, {"--spelling", "--dictionaries", dir / "none", dir / "content/levels"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("hunspell-pt-br"), std::string::npos) << r.err;
}

}  // namespace
