// The scripts' text= selector on the real level list: a level button is found by its name even
// when its check mark is a label before the name, and a button inside a button keeps its labels.
#include "engine/ui/Text.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

using engine::Button;
using engine::GameObject;

TEST_F(ScreensTest, TextSelectorFindsAButtonByAnyOfItsLabels) {
    StartGame();
    WriteSave([](SaveValue& s) {
        s.lanindex = 0;
        s.progress_ended_levels[0] = 3;
    });
    StartGame();
    ASSERT_EQ(Scene(), 1);
    WaitForList();

    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        GameObject* found = run->Find("text=level " + std::to_string(i + 1));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetComponent<Button>(),
                  List()->levels.at(size_t(i))->GetComponentInChildren<Button>(true));
    }
    // The checked levels come first among the buttons showing a check mark.
    EXPECT_EQ(run->Find("text=✓#3")->GetComponent<Button>(),
              List()->levels.at(2)->GetComponentInChildren<Button>(true));

    GameObject* outer = List()->LevelPanelCanvas->AddChild("Outer");
    outer->AddComponent<Button>();
    outer->AddChild("Label")->AddComponent<engine::Text>()->text = "outer";
    GameObject* inner = outer->AddChild("Inner");
    inner->AddComponent<Button>();
    inner->AddChild("Label")->AddComponent<engine::Text>()->text = "inner";
    EXPECT_EQ(run->Find("text=inner"), inner);
    EXPECT_EQ(run->Find("text=inner#2"), nullptr);
    EXPECT_EQ(run->Find("text=outer"), outer);

    // The open level is tapped by its name and starts.
    std::string error;
    ASSERT_TRUE(run->Tap("text=level 4", &error)) << error;
    run->Wait(1);
    EXPECT_EQ(Logic()->activeLevelIndex, 3);
}

}  // namespace
}  // namespace screenstest
