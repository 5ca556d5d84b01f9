/*
 * Checks the script driver from line to frame: splitting a line into arguments, parsing selectors,
 * then whole scripts run against the demo play screen. The splitting and selector tests need no
 * game, while the others get a fresh GameRunner from the fixture and read back the exit code, the
 * message and the labels on screen. A script is parsed whole before its first command runs, so
 * malformed text leaves the screen untouched, while a line that fails at run time keeps the effect
 * of the lines before it. Frame counts, key states and the quit request are read through static
 * calls and not from the runner.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Host.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/HostedGame.h"
#include "engine/runtime/ScriptDriver.h"
#include "engine/runtime/Selector.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/CaseName.h"
#include "tests/ui/DemoScene.h"

namespace {

using engine::GameRunner;
using engine::ScriptDriver;
using engine::Selector;
namespace fs = std::filesystem;

struct SplitCase {
    std::string line;
    std::vector<std::string> args;
};

// GoogleTest finds this overload by the parameter's type and prints the script line in a failure;
// without it the struct would show as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.line;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsOnBlanksKeepsQuotedBlanksAndDropsComments) {
    auto got = ScriptDriver::SplitLine(GetParam().line);
    // Must be an ASSERT: the next line dereferences the result, which holds nothing when the line
    // cannot be split.
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, GetParam().args);
}

// The edge cases come in pairs. A # starts a comment after a blank but stays in the word in AB#2,
// and \n becomes a newline inside quotes but remains a backslash and an n outside them. A line
// with just a comment gives an empty list, not a failure, and "" gives an empty argument that
// still counts.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitTest,
    ::testing::Values(
        SplitCase{"wait 1.5", {"wait", "1.5"}},
        SplitCase{"  tap   \"text=level 1\"  ", {"tap", "text=level 1"}},
        SplitCase{"expect name=progresText \"6 - 20\"", {"expect", "name=progresText", "6 - 20"}},
        SplitCase{"tap text=AB#2 # the second AB tile", {"tap", "text=AB#2"}},
        SplitCase{"# only a comment", {}},
        SplitCase{"expect name=x \"\"", {"expect", "name=x", ""}},
        SplitCase{"expect name=x \"say \\\"hi\\\"\"", {"expect", "name=x", "say \"hi\""}},
        SplitCase{"expect name=x \"two\\nlines\"", {"expect", "name=x", "two\nlines"}},
        SplitCase{"tap text=a\\nb", {"tap", "text=a\\nb"}}),
    CaseName());

// Match numbers start at 1, which is also the default, so #0 is refused. A # with no digits after
// it belongs to the value: AB#2 is the second "AB", but C# is the first "C#".
TEST(SelectorTest, ParsesTheThreeFormsAndTheMatchNumber) {
    struct Case {
        std::string text;
        bool ok;
        Selector::Kind kind;
        std::string value;
        int index;
    };
    for (const Case& c : {
             Case{"text=level 1", true, Selector::Kind::Text, "level 1", 1},
             Case{"name=progresText", true, Selector::Kind::Name, "progresText", 1},
             Case{"path=Canvas/TopBar/BackButton", true, Selector::Kind::Path,
                  "Canvas/TopBar/BackButton", 1},
             Case{"text=AB#2", true, Selector::Kind::Text, "AB", 2},
             Case{"text=C#", true, Selector::Kind::Text, "C#", 1},
             Case{"name=x#0", false, {}, "", 0},
             Case{"label=x", false, {}, "", 0},
             Case{"name=", false, {}, "", 0},
         }) {
        auto s = Selector::Parse(c.text);
        ASSERT_EQ(bool(s), c.ok) << c.text;
        // The refused cases end here; their kind, value and index are fillers that nothing
        // compares.
        if (!s) continue;
        EXPECT_EQ(s->kind, c.kind) << c.text;
        EXPECT_EQ(s->value, c.value) << c.text;
        EXPECT_EQ(s->index, c.index) << c.text;
    }
}

// The demo play screen, driven by scripts through the C++ API.
class DriverTest : public ::testing::Test {
protected:
    DriverTest() : run(Options()) {
        run.Register(demo::RegisterDemoScenes);
        run.LoadScene(0);
    }
    // Static because the constructor calls it to build `run`, before the fixture's members exist.
    static GameRunner::Options Options() {
        GameRunner::Options o;
        o.quietLog = true;
        return o;
    }
    // The driver writes its explanation into `message`, so a test has to look at it before its
    // next Run.
    int Run(const std::string& script) { return ScriptDriver::Run(run, script, message); }

    GameRunner run;
    std::string message;
};

// The three tiles add up in tap order, CL + OU + D, through each form of selector. Tapping the
// letters alone leaves the progress at 6 - 20.
TEST_F(DriverTest, TapsByLabelNameAndPathAndChecksLabels) {
    EXPECT_EQ(Run("frames 2\n"
                  "tap text=CL\n"
                  "tap \"text=OU\"   # by the label as shown\n"
                  "tap path=Canvas/panelfortiles/Tile#3\n"
                  "expect name=fildWords CLOUD\n"
                  "expect name=progresText \"6 - 20\"\n"
                  "wait 0.25\n"),
              ScriptDriver::kOk)
        << message;
    EXPECT_EQ(run.TextOf("name=fildWords"), "CLOUD");
}

TEST_F(DriverTest, TheNthMatchTakesTheNthButtonInHierarchyOrder) {
    // Tiles 4 and 5 of the grid hold "SK" and "Y"; name=Tile#5 is the fifth tile.
    ASSERT_TRUE(run.Tap("name=Tile#5"));
    // Tapped after the fifth tile, so the word reads Y then SK: the label follows the order of
    // taps, not the order of the grid.
    ASSERT_TRUE(run.Tap("name=Tile#4"));
    EXPECT_EQ(run.TextOf("name=fildWords"), "YSK");
    std::string error;
    EXPECT_FALSE(run.Tap("name=Tile#21", &error));
    EXPECT_NE(error.find("Tile#21"), std::string::npos);
}

// One script with the exit code it must give and a piece of text its message must contain, which
// also serves as the printed form of the case.
struct FailCase {
    std::string script;
    int code;
    std::string inMessage;
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.inMessage;
}

// DriverTest is a plain fixture, so the parameter comes in through the second base and the demo
// screen is set up as for the other tests.
class DriverExitTest : public DriverTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DriverExitTest, ExitCodeNamesTheLine) {
    const FailCase& c = GetParam();
    EXPECT_EQ(Run(c.script), c.code) << message;
    EXPECT_NE(message.find(c.inMessage), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DriverExitTest,
    ::testing::Values(
        // A line that fails: 3, and nothing after it runs.
        FailCase{"frames 1\ntap text=NoSuchLabel\ntap text=CL\n", 3, "line 2"},
        FailCase{"expect name=progresText \"7 - 20\"\n", 3, "reads \"6 - 20\""},
        FailCase{"expect name=Nothing x\n", 3, "no active text label"},
        // A non-interactable button (the video button) cannot be tapped.
        FailCase{"tap name=VideoButton\n", 3, "line 1"},
        // Malformed: 2, before anything runs.
        FailCase{"frames 1\nfly away\n", 2, "line 2"}, FailCase{"wait soon\n", 2, "line 1"},
        FailCase{"wait -1\n", 2, "line 1"}, FailCase{"frames 1.5\n", 2, "line 1"},
        FailCase{"key NoSuchKey\n", 2, "SDL name"},
        FailCase{"key Shift+NoSuchKey\n", 2, "SDL name"}, FailCase{"click 10\n", 2, "X Y"},
        FailCase{"click 721 10\n", 2, "720x1280"}, FailCase{"click 1 2 thumb\n", 2, "X Y"},
        FailCase{"drag 1 2 3 4\n", 2, "SECONDS"}, FailCase{"wheel 0 1 1\n", 2, "STEPS"},
        FailCase{"wheel 1.5 1 1\n", 2, "STEPS"},
        FailCase{"tap \"text=unclosed\n", 2, "unclosed quote"},
        FailCase{"tap label=x\n", 2, "SELECTOR"}, FailCase{"expect name=x\n", 2, "TEXT"}),
    CaseName());

TEST_F(DriverTest, MalformedScriptRunsNothing) {
    EXPECT_EQ(Run("tap text=CL\nbogus\n"), 2);
    // The first line is a good tap, so an empty label shows that the bad second line was found
    // before that tap could run.
    EXPECT_EQ(run.TextOf("name=fildWords"), "");
}

TEST_F(DriverTest, QuittingEndsTheRunSuccessfully) {
    // The game quits on the back key (here a button does it for the test): later lines are moot.
    ASSERT_EQ(Run("tap text=CL\n"), 0);
    engine::Application::Quit();
    // The label reads CL, so this check would fail if it were reached; a result of 0 means the
    // quit request was seen first.
    EXPECT_EQ(Run("expect name=fildWords never-checked\n"), 0) << message;
    // The request was made through a static call and not on `run`, so it is taken back here
    // instead of being left for the next test in the process.
    engine::Application::ResetQuit();
}

// A host gives a script one frame a step, whatever the commands: a tap is one, a wait of 0.1 s six,
// a drag over 0.05 s a press, three moves and a release; a check or a dump takes none.
TEST_F(DriverTest, EachStepRunsAtMostOneFrameAndTheHostEndsWithTheResult) {
    std::string error;
    auto commands = ScriptDriver::Parse(
        "tap text=CL\n"
        "expect name=fildWords CL\n"
        "wait 0.1\n"
        "drag 100 900 100 800 0.05\n"
        "key Down\n"
        "expect name=fildWords CL\n",
        error);
    ASSERT_TRUE(commands) << error;
    ScriptDriver driver(run, std::move(*commands));
    // The counter may already have moved before this script, so the test compares differences from
    // here.
    const int64_t start = engine::Time::FrameCount();
    int steps = 0;
    while (driver.Step()) {
        ++steps;
        EXPECT_EQ(engine::Time::FrameCount() - start, steps) << "step " << steps;
    }
    // Tap, wait, drag and key make 13 frames. The checks add no step of their own, and the last
    // one runs in the call that returns false.
    EXPECT_EQ(steps, 1 + 6 + 5 + 1);
    EXPECT_EQ(driver.Result(), ScriptDriver::kOk) << driver.Message();
    EXPECT_FALSE(driver.Step()) << "a finished script runs no more frames";
    EXPECT_EQ(engine::Time::FrameCount() - start, steps);

    // Through the platform's own host, a failed line is the program's exit code.
    auto failing = ScriptDriver::Parse("frames 3\nexpect name=fildWords nothing\n", error);
    ASSERT_TRUE(failing) << error;
    ScriptDriver second(run, std::move(*failing));
    // The hosted game is given a pointer to the driver, so `second` is declared first and outlives
    // it; its message is read after the host returns.
    engine::HostedGame hosted(run, &second);
    EXPECT_EQ(engine::platform::MakeHost()->Run(hosted), ScriptDriver::kFailed);
    EXPECT_NE(second.Message().find("line 2"), std::string::npos) << second.Message();
}

TEST_F(DriverTest, KeyBackIsDownForExactlyOneFrame) {
    run.KeyBack();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    run.Frames(1);
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    // Checks the held state too: the key has been released, not just stopped being newly pressed.
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
}

TEST_F(DriverTest, DumpWritesTheTreeWithTheFieldsOfEachComponent) {
    fs::path path = fs::path(QUORNA_BINARY_DIR) / "driver-dump.json";
    // The tap comes first so that the dump has a word to show, and the path is quoted in case the
    // build directory has blanks in it.
    ASSERT_EQ(Run("tap text=SK\ndump \"" + path.string() + "\"\n"), 0) << message;
    std::ifstream in(path);
    auto j = nlohmann::json::parse(in);
    fs::remove(path);
    EXPECT_EQ(j["scene"], 0);
    const auto& canvas = j["roots"][0];
    EXPECT_EQ(canvas["name"], "Canvas");
    EXPECT_EQ(canvas["active"], true);
    // The canvas is centred on the world origin, which puts its top edge 640 px up, half of its
    // 1280; the photo's expected height below starts from that.
    EXPECT_EQ(canvas["position"], nlohmann::json::array({0, 0, 0}));
    std::map<std::string, nlohmann::json> byName;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        // Keeps the first object met under a name, parents before children, so repeated names such
        // as the tiles' stand for the first of them.
        byName.try_emplace(o["name"].get<std::string>(), o);
        for (const auto& c : o["children"]) walk(c);
    };
    walk(canvas);
    auto component = [&](const std::string& obj, const std::string& type) {
        for (const auto& c : byName.at(obj)["components"]) {
            if (c["type"] == type) return c;
        }
        // A missing component gives a null value; indexing that gives null again, so the
        // comparison fails instead of throwing. A missing object does throw, from at().
        return nlohmann::json();
    };
    EXPECT_EQ(component("fildWords", "Text")["text"], "SK");
    EXPECT_EQ(component("VideoButton", "Button")["interactable"], false);
    auto slider = component("progress", "Slider");
    EXPECT_EQ(slider["min"], 0);
    EXPECT_EQ(slider["max"], 20);
    EXPECT_EQ(slider["value"], 6);
    EXPECT_EQ(component("progress", "Image")["color"].size(), 4u);
    EXPECT_EQ(byName.at("HintPanel")["active"], false);
    // The photo's pivot is its top centre, 132 px below the canvas top: world y (640-132)/128.
    EXPECT_NEAR(byName.at("FotoLev")["position"][1].get<double>(), (640 - 132) / 128.0, 1e-4);
}

TEST_F(DriverTest, DialogOverTilesTakesTheTapsAndItsCloseAnimationHidesIt) {
    // The half second lets the dialog open before anything is aimed at the tiles behind it.
    ASSERT_EQ(Run("tap name=HintButton\nwait 0.5\n"), 0) << message;
    engine::GameObject* panel = run.Find("name=HintPanel");
    ASSERT_TRUE(panel && panel->ActiveSelf());
    // The first tile lies under the dim layer: `tap` refuses it and names what covers it, and a
    // raw click there, as a finger would, reaches the dialog and not the tile.
    engine::GameObject* tile = run.Find("text=CL");
    ASSERT_TRUE(tile);
    const engine::Vector2 at = engine::RectTransform::Of(tile)->Screen().Center();
    EXPECT_EQ(Run("tap text=CL\n"), ScriptDriver::kFailed);
    EXPECT_NE(message.find("line 1 (tap text=CL) failed: path=Canvas/panelfortiles/Tile"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("is covered by path=Canvas/HintPanel"), std::string::npos) << message;
    // A raw click succeeds whatever it lands on, so the empty label is what proves the tile did
    // not get it. The wait of 0.1 s then stops partway through the closing animation.
    EXPECT_EQ(Run("click " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) +
                  "\nexpect name=fildWords \"\"\ntap name=CloseButton\nwait 0.1\n"),
              0)
        << message;
    EXPECT_TRUE(panel->ActiveSelf()) << "still closing";
    // Together with the script's 0.1 s this makes 0.3 s since the close button, enough for the
    // clip to reach its end.
    run.Wait(0.2);
    EXPECT_FALSE(panel->ActiveSelf()) << "the close clip's end event hid it";
    // The same tap that was refused above now works, so the hidden panel no longer covers the
    // tile.
    EXPECT_EQ(Run("tap text=CL\nexpect name=fildWords CL\n"), 0) << message;
}

TEST_F(DriverTest, ScreenshotCommandWritesAPng) {
    fs::path path = fs::path(QUORNA_BINARY_DIR) / "driver-shot.png";
    ASSERT_EQ(Run("screenshot \"" + path.string() + "\"\n"), 0) << message;
    // Tells a written image from an empty or stub file by size alone; the picture itself is not
    // compared.
    EXPECT_GT(fs::file_size(path), 1000u);
    fs::remove(path);
}

}  // namespace
