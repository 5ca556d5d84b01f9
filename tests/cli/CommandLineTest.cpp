// Every program of the game reads its command line the same way: --help on stdout, --version,
// --opt=value as well as --opt value, and bad usage on stderr with exit code 2.
#include <gtest/gtest.h>

#include "ProgramRun.h"

namespace {

// The name is what the program must call itself in its usage, version and error texts; the path is
// the binary that gets run.
struct Program {
    const char* name;
    const char* path;
};
const Program kPrograms[] = {
    {"quorna", QUORNA_GAME_BINARY},    {"quorna-save", QUORNA_SAVE_TOOL},
    {"quorna-lint", QUORNA_LINT_TOOL}, {"quorna-scramble", QUORNA_SCRAMBLE_TOOL},
    {"quorna-pack", QUORNA_PACK_TOOL},
};

TEST(CommandLineTest, EveryProgramHelpsShowsItsVersionAndRefusesBadUsage) {
    for (const Program& p : kPrograms) {
        // Adds the program's name to each failure in this round, since the same checks run for all
        // of them.
        SCOPED_TRACE(p.name);
        clitest::Result help = clitest::Run(p.path, {"--help"});
        EXPECT_EQ(help.code, 0);
        // rfind with position 0 matches only at the start, so this is a prefix test. The blank
        // after the name matters: without it "usage: quorna" would also accept the usage text of
        // quorna-save.
        EXPECT_EQ(help.out.rfind(std::string("usage: ") + p.name + " ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos);
        EXPECT_EQ(help.err, "");
        // The short form must give the very same text as --help.
        EXPECT_EQ(clitest::Run(p.path, {"-h"}).out, help.out);

        clitest::Result version = clitest::Run(p.path, {"--version"});
        EXPECT_EQ(version.code, 0);
        EXPECT_EQ(version.out.rfind(std::string(p.name) + " ", 0), 0u) << version.out;

        // An unknown long option, one with a joined value and a short one must all end alike: code
        // 2, nothing on stdout, and an error on stderr that names the program and points to
        // --help.
        for (const std::vector<std::string>& bad :
             {std::vector<std::string>{"--no-such-option"}, {"--no-such=1"}, {"-q"}}) {
            clitest::Result r = clitest::Run(p.path, bad);
            EXPECT_EQ(r.code, 2) << bad[0];
            EXPECT_EQ(r.out, "") << bad[0];
            EXPECT_NE(r.err.find(std::string(p.name) + ": unknown option"), std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        }
    }
}

TEST(CommandLineTest, TheGameTakesBothSpellingsOfAValueAndNamesWhatIsWrong) {
    clitest::TempDir dir;
    clitest::WriteFile(dir / "s.txt", "frames 2\n");
    // The same run in both spellings, value apart and value joined with an equals sign. Each has
    // its own data folder, so the second does not start from the save of the first.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--seed", "4", "--data-dir", dir / "d1",
                                   "--script", dir / "s.txt"},
          {"--headless", "--seed=4", "--data-dir=" + (dir / "d2"),
           "--script=" + (dir / "s.txt")}}) {
        clitest::Result r = clitest::Run(QUORNA_GAME_BINARY, args);
        // The third argument tells the runs apart in a failure: "4" for the spelling with separate
        // values, the --data-dir option for the joined one.
        EXPECT_EQ(r.code, 0) << args[2] << "\n" << r.err;
    }
    // Each message is looked for as a part of stderr, so it may stop short of the full line. In
    // the case of --level the -1 has to be taken as the option's value and refused as such, not
    // read as another option.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--seed"}, "quorna: --seed needs a value"},
        {{"--seed=many"}, "quorna: bad value for --seed: many"},
        {{"--level", "-1"}, "quorna: bad value for --level: -1"},
        {{"--content-server", "ftp://x"}, "quorna: bad value for --content-server"},
        {{"--headless", "stray"}, "quorna: unexpected argument stray"},
    };
    for (const Case& c : cases) {
        clitest::Result r = clitest::Run(QUORNA_GAME_BINARY, c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
