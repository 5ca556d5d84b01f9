// The scripts' text= selector on the real level list: a level button is found by its name even
// when its check mark is a label before the name, and a button inside a button keeps its labels.
#include <nlohmann/json.hpp>

#include "engine/runtime/SceneDump.h"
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

TEST_F(ScreensTest, ADumpShowsTheLabelAndTheMarksOfEachLevelButton) {
    StartGame();
    WriteSave([](SaveValue& s) {
        s.lanindex = 0;
        s.progress_ended_levels[0] = 1;
    });
    StartGame();
    ASSERT_EQ(Scene(), 1);
    WaitForList();
    auto dump = nlohmann::json::parse(engine::SceneDump::Json(run->Scenes()));
    std::vector<nlohmann::json> rows;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        if (o["name"] == "LevelButton") rows.push_back(o);
        for (const auto& c : o["children"]) walk(c);
    };
    for (const auto& r : dump["roots"]) walk(r);
    ASSERT_GE(rows.size(), 3u);
    struct Want {
        const char* text;
        std::vector<std::string> marks;
    };
    const Want want[] = {{"level 1", {"✓"}}, {"level 2", {"▶"}}, {"level 3", {}}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::string text;
        std::vector<std::string> marks;
        bool picture = false;
        for (const auto& c : rows[i]["components"]) {
            if (c["type"] == "Text") text = c["text"];
            if (c.contains("labels")) marks = c["labels"].get<std::vector<std::string>>();
            picture = picture || c.contains("sprites");
        }
        EXPECT_EQ(text, want[i].text);
        EXPECT_EQ(marks, want[i].marks);
        EXPECT_TRUE(picture) << "the thumbnail of a row in view is named";
    }
}

}  // namespace
}  // namespace screenstest
