// The driver's raw input commands: clicks, drags, the wheel and keys in canvas pixels, fed as the
// window's SDL events, with nothing looked up or scrolled into view on the script's behalf.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/runtime/GameRunner.h"
#include "engine/runtime/ScriptDriver.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/DemoScene.h"

namespace {

using engine::GameRunner;
using engine::Input;
using engine::KeyCode;
using engine::ScriptDriver;

class RawInputTest : public ::testing::Test {
protected:
    explicit RawInputTest(int scene = 0) : run(Options()) {
        run.Register(demo::RegisterDemoScenes);
        run.LoadScene(scene);
        run.Frames(1);
    }
    static GameRunner::Options Options() {
        GameRunner::Options o;
        o.quietLog = true;
        return o;
    }
    int Run(const std::string& script) { return ScriptDriver::Run(run, script, message); }
    // "X Y" of the centre of the selected object, as a script writes it.
    std::string At(const std::string& selector) {
        engine::GameObject* o = run.Find(selector);
        EXPECT_NE(o, nullptr) << selector;
        if (!o) return "0 0";
        engine::Vector2 c = engine::RectTransform::Of(o)->Screen().Center();
        return std::to_string(int(c.x)) + " " + std::to_string(int(c.y));
    }

    GameRunner run;
    std::string message;
};

TEST_F(RawInputTest, ClickByMouseOrFingerTapsWhatIsUnderThePoint) {
    ASSERT_EQ(Run("click " + At("text=CL") + "\nclick " + At("text=OU") + " finger\n" +
                  "expect name=fildWords CLOU\n"
                  // Beside the grid, on the background, nothing takes the click.
                  "click 5 1270\nclick 5 1270 finger\nexpect name=fildWords CLOU\n"),
              ScriptDriver::kOk)
        << message;
}

TEST_F(RawInputTest, KeysGoDownForOneFrameWithTheTextTheyType) {
    struct Case {
        std::string name;
        KeyCode code;
        std::string text;
        bool shift = false;  // Shift is held while the key is down
    };
    for (const Case& c :
         {Case{"Down", KeyCode::Down, ""}, Case{"Return", KeyCode::Return, ""},
          Case{"A", KeyCode::A, "a"}, Case{"Backspace", KeyCode::Backspace, ""},
          Case{"space", KeyCode::Space, " "}, Case{"7", KeyCode::Num7, "7"},
          Case{"back", KeyCode::Escape, ""}, Case{"Escape", KeyCode::Escape, ""},
          Case{"Shift+Tab", KeyCode::Tab, "", true}, Case{"shift+a", KeyCode::A, "A", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run("key " + c.name + "\n"), ScriptDriver::kOk) << message;
        EXPECT_TRUE(Input::GetKeyDown(c.code));
        EXPECT_EQ(Input::GetKey(KeyCode::Shift), c.shift);
        EXPECT_EQ(Input::TypedText(), c.text);
        run.Frames(1);
        EXPECT_FALSE(Input::GetKeyDown(c.code));
        EXPECT_FALSE(Input::GetKey(c.code));
        EXPECT_FALSE(Input::GetKey(KeyCode::Shift));
        EXPECT_EQ(Input::TypedText(), "");
    }
}

TEST_F(RawInputTest, TheSameKeyTwiceInARowGoesDownTwice) {
    ASSERT_EQ(Run("key Down\n"), ScriptDriver::kOk);
    ASSERT_EQ(Run("key Down\n"), ScriptDriver::kOk);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Down));
}

// The demo level list: 30 rows of 100 px, the first four tappable, the rest locked.
class RawScrollTest : public RawInputTest {
protected:
    RawScrollTest() : RawInputTest(1) {
        scroll = run.Find("name=LevelPanelCanvas")->GetComponent<engine::ScrollView>();
    }
    bool StillOnTheList() { return engine::SceneManager::ActiveSceneIndex() == 1; }
    engine::ScrollView* scroll = nullptr;
};

TEST_F(RawScrollTest, WheelTowardsThePlayerBringsTheLowerRowsIntoView) {
    ASSERT_EQ(Run("wheel 3 360 640\n"), ScriptDriver::kOk) << message;
    EXPECT_FLOAT_EQ(scroll->Offset(), 3 * scroll->WheelStep());
    ASSERT_EQ(Run("wheel -1 360 640\n"), ScriptDriver::kOk) << message;
    EXPECT_FLOAT_EQ(scroll->Offset(), 2 * scroll->WheelStep());
    // Outside the list the wheel moves nothing.
    ASSERT_EQ(Run("wheel 3 360 30\n"), ScriptDriver::kOk) << message;
    EXPECT_FLOAT_EQ(scroll->Offset(), 2 * scroll->WheelStep());
}

TEST_F(RawScrollTest, ADragByMouseOrFingerScrollsAndDoesNotTapTheRowItStartedOn) {
    float offset = 0;
    for (std::string how : {"", " finger"}) {
        SCOPED_TRACE(how.empty() ? "mouse" : "finger");
        // The current row (the fourth) takes a click; a drag from it scrolls instead.
        std::string from = At("name=LevelButton#4");
        int y = std::stoi(from.substr(from.find(' ') + 1));
        ASSERT_EQ(Run("drag " + from + " 360 " + std::to_string(y - 200) + " 0.3" + how + "\n"),
                  ScriptDriver::kOk)
            << message;
        EXPECT_NEAR(scroll->Offset(), offset + 200, 1);
        EXPECT_TRUE(StillOnTheList());
        offset = scroll->Offset();
    }
    ASSERT_EQ(Run("drag 360 400 360 1100 0.5\n"), ScriptDriver::kOk) << message;
    EXPECT_FLOAT_EQ(scroll->Offset(), 0) << "dragged back down past the top";
    ASSERT_EQ(Run("click " + At("name=LevelButton#4") + "\n"), ScriptDriver::kOk) << message;
    EXPECT_FALSE(StillOnTheList()) << "a click on the same row still opens it";
}

}  // namespace
