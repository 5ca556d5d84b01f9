// The sound switch: the click player's process-wide copy, the on/off button, and the sounds that
// read the save record at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Scenes/SoundObjectBuilder.h"
#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Sound/PanelSound.h"
#include "Scripts/Sound/SoundButtonLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Sound/WinSound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace fs = std::filesystem;

namespace {

// Every test runs in a data folder named after the process and the test, so neither parallel runs
// nor neighbouring tests read each other's save. The scene is put together by the callback given
// to Register, so logic_ and panel_ stay null until a test loads scene 0. They are plain pointers
// to components the scene holds and must not be used after run_ is reset.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = fs::temp_directory_path() /
                   ("quorna-sound-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        // These statics outlive a test when several run in one process. Left alone, a true from
        // the previous test would let clicks play before SoundMain has started.
        SoundMain::soundStatus = false;  // as at process start
        SavesXMLLogic::path.clear();     // worked out again for this test's data folder
        engine::GameRunner::Options o;
        o.dataDir = dataDir_.string();
        o.contentDir = std::string(QUORNA_BINARY_DIR) + "/data";
        o.quietLog = true;
        run_ = std::make_unique<engine::GameRunner>(o);
        run_->Register(0, "sound", [this](engine::Scene& s) {
            BuildSoundObject(s);
            engine::GameObject* canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* b = canvas->AddChild("soundbutton");
            auto* image = b->AddComponent<engine::Image>();
            auto* button = b->AddComponent<engine::Button>();
            logic_ = b->AddComponent<SoundButtonLogic>();
            logic_->soundbutton = image;
            logic_->soundImage = {on_, off_};
            // The button is wired by hand, so a Tap reaches ButtonSounsActive just as a player's
            // press would. The listener reads logic_ when clicked, not when added.
            button->onClick.AddListener([this] { logic_->ButtonSounsActive(); });
            panel_ = canvas->AddChild("panel")->AddComponent<PanelSound>();
            panel_->audioPanel = panel_->Owner()->AddComponent<engine::AudioSource>();
            panel_->audioPanel->clip = engine::AudioClip::Load(SoundPath("win"));
        });
    }
    void TearDown() override {
        // The runner goes before its data folder, so nothing is still running on files that are
        // being deleted.
        run_.reset();
        fs::remove_all(dataDir_);
    }
    // The count covers the whole test so far, so a later check that still expects 1 means that no
    // further play was added.
    int Plays(const std::string& clip) { return engine::Audio::Recorder()->Count(clip); }
    // Reads the file into a fresh record each time, so the checks see what was really written and
    // not what some component holds in memory.
    SaveValue Saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }

    fs::path dataDir_;
    std::unique_ptr<engine::GameRunner> run_;
    SoundButtonLogic* logic_ = nullptr;
    PanelSound* panel_ = nullptr;
    engine::SpritePtr on_ = std::make_shared<engine::Sprite>();
    engine::SpritePtr off_ = std::make_shared<engine::Sprite>();
};

TEST_F(SoundTest, ClicksAreSilentUntilASoundMainStarts) {
    SaveValue().ValueSave();  // a new record: sound on
    run_->LoadScene(0);
    // Loading builds the scene but no frame has run, so the switch is still false. The click is
    // dropped although the saved record says sound is on.
    SoundMain::ClickSound(0);
    EXPECT_EQ(engine::Audio::Recorder()->Total(), 0);
    run_->Frames(1);  // SoundMain starts and copies the switch
    EXPECT_TRUE(SoundMain::soundStatus);
    // The argument picks the clip: one call with 0 gives one "click", two calls with 1 give two
    // "shuffle".
    SoundMain::ClickSound(0);
    SoundMain::ClickSound(1);
    SoundMain::ClickSound(1);
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_EQ(Plays("shuffle"), 2);
}

// The switch lives in three places: the button's active, the file's sound and the static
// soundStatus. A tap changes the first two, and the third keeps its value until SoundForButton
// runs.
TEST_F(SoundTest, TheButtonFlipsItsOwnValueAndTheFileButNotTheClickCopy) {
    SaveValue().ValueSave();
    run_->LoadScene(0);
    run_->Frames(1);
    EXPECT_TRUE(logic_->active);
    EXPECT_EQ(logic_->soundbutton->sprite, on_);

    ASSERT_TRUE(run_->Tap("name=soundbutton"));
    EXPECT_FALSE(logic_->active);
    EXPECT_EQ(logic_->soundbutton->sprite, off_);
    EXPECT_FALSE(Saved().sound);
    // The dialog sound reads the file and goes quiet at once; clicks follow the old copy.
    panel_->Sound();
    EXPECT_EQ(Plays("win"), 0);
    SoundMain::ClickSound(0);
    EXPECT_EQ(Plays("click"), 1);
    // Until the copy is brought in line.
    engine::GameObject::FindByName("soundgameobj")->GetComponent<SoundMain>()->SoundForButton();
    SoundMain::ClickSound(0);
    // Still 1: the play counted above came from the old copy, and the click after SoundForButton
    // added none.
    EXPECT_EQ(Plays("click"), 1);

    ASSERT_TRUE(run_->Tap("name=soundbutton"));
    EXPECT_TRUE(logic_->active);
    EXPECT_EQ(logic_->soundbutton->sprite, on_);
    EXPECT_TRUE(Saved().sound);
    panel_->Sound();
    EXPECT_EQ(Plays("win"), 1);
}

TEST_F(SoundTest, TheButtonTogglesFromItsOwnValueNotTheFiles) {
    SaveValue().ValueSave();
    run_->LoadScene(0);
    run_->Frames(1);
    SaveValue elsewhere;  // someone else turns the sound off behind the button's back
    // Loading first keeps the other fields of the record as they are, so the save below changes
    // nothing but the switch.
    elsewhere.LoadSave();
    elsewhere.sound = false;
    elsewhere.ValueSave();
    ASSERT_TRUE(run_->Tap("name=soundbutton"));
    // The button still holds true, so its tap writes false over a false. Had it inverted the
    // file's value, the file would now say true.
    EXPECT_FALSE(Saved().sound) << "the inverse of the button's true, not of the file's false";
}

TEST_F(SoundTest, ClickCopyStartsFromTheSavedSwitch) {
    SaveValue off;
    off.sound = false;
    off.ValueSave();
    // The record has to be on disk before the scene loads, because both SoundMain and the button
    // take their first value from it.
    run_->LoadScene(0);
    run_->Frames(1);
    EXPECT_FALSE(SoundMain::soundStatus);
    EXPECT_FALSE(logic_->active);
    EXPECT_EQ(logic_->soundbutton->sprite, off_);
    SoundMain::ClickSound(0);
    EXPECT_EQ(engine::Audio::Recorder()->Total(), 0);
}

TEST(WinSoundTest, ClickSoundInvokesTheWinEvent) {
    WinSound win;
    int fired = 0;
    win.sou.AddListener([&] { ++fired; });
    win.ClickSound();
    EXPECT_EQ(fired, 1);
}

}  // namespace
