// A bot plays the bundled levels in one language from the first to the last, as a player would:
// it taps the tiles of every word through the real hit test, waits out each stage change and
// closes the level-completed dialog before the next level starts. The words it spells are the
// author's plain sources, so a word the packages or the board lose or change stops it.
//
// The normal build plays every level in every language (some ten seconds a language for forty
// levels). A sanitizer build is about seven times slower (seventy seconds a language), so there
// each level is played in one language only (level N in language N mod 7), which still takes
// every level and every language through the sanitizers on each run; QUORNA_EVERY_LEVEL=1 in the
// environment plays them all there too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "PlayFixture.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Translation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using engine::String16;

namespace {

const char* const kLanguages[] = {"English",    "French", "Russian", "Spanish",
                                  "Portuguese", "German", "Italian"};

int SourceLevels() {
    int n = 0;
    while (
        fs::exists(fs::path(QUORNA_SOURCE_DIR) / "content/levels" / ("Level_" + std::to_string(n))))
        ++n;
    return n;
}

// The words of a level in one language, from its plain sources, in file order.
std::vector<String16> SourceWords(int level, int language) {
    const std::string key = engine::Utf16ToUtf8(Translation::langKey[size_t(language)]);
    std::vector<String16> words;
    for (int n = 11; n <= 30; ++n) {
        std::ifstream in(std::string(QUORNA_SOURCE_DIR) + "/content/levels/Level_" +
                         std::to_string(level) + "/text/" + std::to_string(n) + ".txt");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(key, 0) == 0) words.push_back(engine::Utf8ToUtf16(line.substr(2)));
    }
    return words;
}

bool Plays(int level, int language) {
#ifdef QUORNA_SANITIZED
    const char* all = std::getenv("QUORNA_EVERY_LEVEL");
    if (!(all && std::string(all) == "1")) return level % 7 == language;
#endif
    (void)level;
    (void)language;
    return true;
}

std::string PathOf(engine::GameObject* o) {
    std::string path = o->Name();
    for (engine::GameObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace

class EveryLevelTest : public PlayTest, public ::testing::WithParamInterface<int> {
protected:
    // Taps the first free tile showing `slice`, by its place among the active tiles of its path
    // (a label selector could also meet a dialog button with the same text).
    bool TapFreeTile(const std::string& slice) {
        const auto tiles = ActiveTiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            engine::GameObject* tile = tiles[i];
            auto* rec = tile->GetComponent<PrefabComponents>();
            if (rec->textBut->text != slice || rec->click || rec->solved) continue;
            int same = 0;
            for (size_t j = 0; j <= i; ++j) same += tiles[j]->Name() == tile->Name();
            std::string error;
            bool tapped = run->Tap("path=" + PathOf(tile) + "#" + std::to_string(same), &error);
            EXPECT_TRUE(tapped) << error;
            return tapped;
        }
        return false;
    }

    bool SpellOnBoard(const String16& word) {
        for (const auto& slice : CreateButtonWithText::SliceWords(engine::ToUpper(word), -1))
            if (!TapFreeTile(engine::Utf16ToUtf8(slice))) return false;
        run->Frames(1);
        return true;
    }
};

TEST_P(EveryLevelTest, ABotPlaysEveryLevelToItsEnd) {
    const int language = GetParam();
    const int levels = SourceLevels();
    ASSERT_GT(levels, 0);
    int first = 0;
    while (first < levels && !Plays(first, language)) ++first;
    ASSERT_LT(first, levels);
    SaveValue save = Record(false, true);
    save.lanindex = language;
    save.progress_ended_levels[size_t(language)] = first;
    Open(first, save);
    if (first == 0) {
        ASSERT_TRUE(logic->ReglasPanel->ActiveSelf());
        ASSERT_TRUE(run->Tap("name=OkButton"));
        run->Wait(0.5);
    }
    auto* direct = run->Find("name=GameController")->GetComponent<LevelDirectStart>();
    ASSERT_NE(direct, nullptr);

    int played = 0;
    for (int level = 0; level < levels; ++level) {
        if (!Plays(level, language)) continue;
        SCOPED_TRACE("level " + std::to_string(level + 1));
        if (level > first) {
            // The level list would open this level once the ones before it are done.
            SaveValue s = Saved();
            s.progress_ended_levels[size_t(language)] = level;
            s.ValueSave();
            ASSERT_TRUE(direct->StartLevel(level));
            run->Wait(0.5);
        }
        const auto words = SourceWords(level, language);
        ASSERT_EQ(words.size(), 20u);
        ASSERT_EQ(board->textingame, words) << "the game reads other words than the sources";
        for (size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(engine::Utf16ToUtf8(words[i]));
            ASSERT_TRUE(SpellOnBoard(words[i])) << "a slice is not on the board";
            ASSERT_EQ(logic->countguess, int(i) + 1) << "the spelled word was not taken";
            // The board refills 0.3 s after a word; the next stage's rows come 1.5 s after it.
            run->Wait(i % 4 == 3 ? 1.55 : 0.35);
        }
        ASSERT_TRUE(logic->LevelComletedPanel->ActiveSelf());
        ASSERT_EQ(Saved().progress_ended_levels[size_t(language)], level + 1);
        ASSERT_TRUE(run->Tap("name=NextButton"));
        run->Wait(0.3);
        ++played;
    }
    EXPECT_EQ(engine::Log::Count("уровень пройден"), played);
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLevelTest, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kLanguages[info.param]);
                         });
