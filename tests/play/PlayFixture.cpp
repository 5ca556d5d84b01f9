/*
 * Drives the real game for the play tests: it gives a test its own directory and save file, runs
 * the game scene in a GameRunner and spells words by tapping tiles. SetUp resets the statics, Open
 * writes the save and then starts the level, and the helpers that tap or read the screen work
 * through the pointers Open fills in, so they need it to have succeeded.
 */
#include "PlayFixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Scenes/GameScenes.h"
#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/StartOperation.h"
#include "Scripts/Translation.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/purchase/DesktopStore.h"
#include "engine/purchase/Purchasing.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

void PlayTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel test processes apart. A parameterised test's name holds a
    // slash, which makes the path a level deeper, hence create_directories below.
    dir = fs::temp_directory_path() /
          ("quorna-play-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    SavesXMLLogic::path = (dir / "save.atgame").string();
    // Statics outlive the runner, so what one test leaves here would reach the next.
    Translation::languageindex = 0;
    Translation::LevelIndex = 0;
    Translation::imageindex = -1;
    Translation::fotoIndex = 0;
    Translation::hintindex = 0;
    Translation::colind = 0;
    Translation::sprite_asset.clear();
    Translation::text_asset.clear();
    CreateButtonWithText::howmanytiles = 0;
    SoundMain::soundStatus = false;
    Translation::adInitializer = false;
    Translation::adInitializerCounter = 0;
    engine::Log::Clear();
}

void PlayTest::TearDown() {
    // The runner goes first, since its data directory is the one removed below.
    run.reset();
    // Open returns early when the scene fails to load, and then leaves the request set.
    LevelDirectStart::requestedLevel = -1;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

SaveValue PlayTest::Record(bool sound, bool rate) {
    SaveValue save;
    save.lanindex = 0;
    save.sound = sound;
    save.rate = rate;
    return save;
}

void PlayTest::Open(int level, const SaveValue& save) {
    SaveValue copy = save;
    copy.ValueSave();
    engine::GameRunner::Options options;
    options.dataDir = dir.string();
    options.contentDir = std::string(QUORNA_BINARY_DIR) + "/data";
    options.seed = 7;
    options.quietLog = true;
    // The desktop store, as the game's main installs it.
    engine::Purchasing::Install(std::make_unique<engine::DesktopStore>());
    // When a test opens the game again, the new runner is built before the assignment destroys the
    // old one; logic, board and rows belong to the old scene until they are set again below.
    run = std::make_unique<engine::GameRunner>(options);
    run->Register(RegisterGameScenes);
    LevelDirectStart::requestedLevel = level;
    ASSERT_TRUE(run->LoadScene(1));
    LevelDirectStart::requestedLevel = -1;
    run->Frames(2);
    engine::GameObject* controller = run->Find("name=GameController");
    ASSERT_NE(controller, nullptr);
    logic = controller->GetComponent<MainLogic>();
    board = controller->GetComponent<CreateButtonWithText>();
    rows = controller->GetComponent<AnswerTextPrefPanel>();
    ASSERT_TRUE(logic && board && rows);
    ASSERT_EQ(logic->activeLevelIndex, level) << "the level did not start";
    if (auto* rec = engine::Audio::Recorder()) rec->Clear();
}

void PlayTest::StartWords(const std::vector<engine::String16>& words) {
    std::vector<engine::TextAssetPtr> files;
    for (const auto& w : words) {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->bytes =
            engine::Utf16ToUtf8(StartOperation::Preobras(u"e:" + w, StartOperation::kKey));
        files.push_back(asset);
    }
    // The running level is cleared before its assets are replaced, and MainLogicStart comes last
    // so that it starts from the new ones.
    board->CreateTextClear();
    rows->AnswerTextClearProgress();
    logic->MainLogicClear();
    Translation::text_asset = files;
    Translation::sprite_asset.resize(1);
    Translation::LevelIndex = 9;
    logic->MainLogicStart();
}

std::vector<engine::String16> PlayTest::WordsOf(int level) {
    std::vector<engine::String16> words;
    // With one English line in each file, 13.txt gives the word at index 2.
    for (int n = 11; n <= 30; ++n) {
        std::ifstream in(std::string(QUORNA_SOURCE_DIR) + "/content/levels/Level_" +
                         std::to_string(level) + "/text/" + std::to_string(n) + ".txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("e:", 0) == 0) words.push_back(engine::Utf8ToUtf16(line.substr(2)));
        }
    }
    return words;
}

void PlayTest::TapSlice(const std::string& slice) {
    // The runner counts matches in hierarchy order: the tile's place among the active tiles that
    // show the same slice gives its #N.
    int n = 0;
    // Taken tiles count too: with two EE tiles and the first already clicked, n stops at 2 and the
    // selector ends in EE#2.
    for (engine::GameObject* tile : ActiveTiles()) {
        auto* rec = tile->GetComponent<PrefabComponents>();
        if (rec->textBut->text != slice) continue;
        ++n;
        if (!rec->click && !rec->solved) break;
    }
    std::string error;
    ASSERT_TRUE(run->Tap("text=" + slice + "#" + std::to_string(n), &error)) << error;
}

// GREEN is tapped as GR, EE and N, each looked up afresh because the tap before has taken a tile.
// The closing frame lets the controller take the word.
void PlayTest::Spell(const engine::String16& word) {
    for (const auto& slice : CreateButtonWithText::SliceWords(engine::ToUpper(word), -1)) {
        TapSlice(engine::Utf16ToUtf8(slice));
    }
    run->Frames(1);
}

// Loads the file on each call, so a test checks what was written and not the game's state in
// memory.
SaveValue PlayTest::Saved() {
    SaveValue save;
    save.LoadSave();
    return save;
}

std::vector<std::string> PlayTest::RowTexts() {
    std::vector<std::string> out;
    for (engine::GameObject* row : rows->TextList) {
        out.push_back(row->GetComponentInChildren<AnswerTextPrefComponent>(true)->answerText->text);
    }
    return out;
}

std::vector<engine::GameObject*> PlayTest::ActiveTiles() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* tile : logic->panelfortiles->Children()) {
        if (tile->ActiveInHierarchy()) out.push_back(tile);
    }
    return out;
}

// A selector without a match gives a marker text, which stays distinct from an empty label.
std::string PlayTest::Text(const std::string& selector) {
    return run->TextOf(selector).value_or("<none>");
}
