// Every label of the level list and its dialogs in each of the seven languages, as the tables
// say, with the OK labels in upper case.
#include "Scripts/WindowPanel/LevelComletedPanelWindow.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Goes through UTF-16 because the labels hold accented and Cyrillic letters, which take more than
// one byte in UTF-8; upper-casing byte by byte would miss or break them.
std::string Upper(const std::string& s) {
    return engine::Utf16ToUtf8(engine::ToUpper(engine::Utf8ToUtf16(s)));
}

TEST_F(ScreensTest, TheListAndEveryDialogSpeakTheChosenLanguage) {
    UseSettings(kLinkSettings);
    // One full run per language. The index picks the column in the Translation tables and in the
    // local arrays below, so all of them must keep the same language order.
    for (int L = 0; L < 7; ++L) {
        SCOPED_TRACE(Translation::language[size_t(L)]);
        size_t l = size_t(L);
        StartGame();
        // The language is written to the save between two starts, so that the second start comes
        // up in it and builds the list with its labels.
        WriteSave([&](SaveValue& s) { s.lanindex = L; });
        StartGame();
        WaitForList();
        for (const char* panel : {"ReglasPanel", "RatePanel", "LevelComletedPanel"}) {
            run->Find(std::string("name=") + panel)->SetActive(true);
        }
        run->Find("name=ResetProgressPanel")->SetActive(true);
        // The panels were switched on by hand, so a frame runs before their texts are read.
        run->Frames(1);

        EXPECT_EQ(TextOf("name=chooseLevel"), Translation::m_chooseLevel[l]);
        // Levels are indexed from 0 but labelled from 1, so button 0 ends in " 1".
        EXPECT_EQ(LevelButton(0)->levelText->text, Translation::m_level[l] + " 1");
        EXPECT_EQ(TextOf("name=OurGames"), Translation::ourgame[l]);
        EXPECT_EQ(run->Find("name=ResetButton")->GetComponentInChildren<engine::Text>(true)->text,
                  Translation::m_reset[l]);
        EXPECT_EQ(TextOf("name=ChangeLanguage"), Translation::language[l]);

        EXPECT_EQ(TextOf("path=Canvas/ReglasPanel/Window/Title"), Translation::m_rules[l]);
        EXPECT_EQ(TextOf("path=Canvas/ReglasPanel/Window/Body"), Translation::m_helpText[l]);
        EXPECT_EQ(TextOf("path=Canvas/ReglasPanel/Window/OkButton"), Upper(Translation::m_ok[l]));
        // The small print names the way back through the buttons as the keyboard labels it, and
        // what Escape does: it leaves the game.
        const char* shiftTab[] = {"Shift+Tab", "Maj+Tab",      "Shift+Tab", "Mayús+Tab",
                                  "Shift+Tab", "Umschalt+Tab", "Maiusc+Tab"};
        // Both arrays follow the language index: at 5, German, the small print must contain
        // "Umschalt+Tab" and "Esc beendet das Spiel". Only these fragments are searched for, so
        // the wording around them may change freely.
        const char* escape[] = {"Esc quits the game",      "Échap pour quitter le jeu",
                                "Esc — выход из игры",     "Esc para salir del juego",
                                "Esc para sair do jogo",   "Esc beendet das Spiel",
                                "Esc per uscire dal gioco"};
        const std::string keys = TextOf("path=Canvas/ReglasPanel/Window/KeysText");
        EXPECT_NE(keys.find(shiftTab[l]), std::string::npos) << keys;
        EXPECT_NE(keys.find(escape[l]), std::string::npos) << keys;

        EXPECT_EQ(TextOf("path=Canvas/RatePanel/Window/Title"), Translation::m_rate[l]);
        EXPECT_EQ(TextOf("path=Canvas/RatePanel/Window/Body"),
                  Translation::m_rateInvitationStart[l]);
        // The button shares its string with the panel's title, and is compared as the table has
        // it, without the upper-casing of the OK labels.
        EXPECT_EQ(TextOf("path=Canvas/RatePanel/Window/RateButton"), Translation::m_rate[l]);
        EXPECT_EQ(TextOf("path=Canvas/RatePanel/Window/LaterButton"), Translation::m_close[l]);

        auto* done = run->Find("name=LevelComletedPanel")->GetComponent<LevelComletedPanelWindow>();
        EXPECT_EQ(TextOf("path=Canvas/LevelComletedPanel/Window/NextButton"),
                  Translation::m_nxt[l]);
        const auto& praise = done->m_bravoText[l];
        // The praise may be any entry of the language's list, so the test checks membership rather
        // than one fixed text.
        EXPECT_NE(std::find(praise.begin(), praise.end(), done->bravoText->text), praise.end());

        const char* reset = "path=Canvas/LevelPanelCanvas/ResetProgressPanel/Window/";
        EXPECT_EQ(TextOf(std::string(reset) + "Title"), Translation::m_reset[l]);
        EXPECT_EQ(TextOf(std::string(reset) + "Body"), Translation::m_eraseWarning[l]);
        EXPECT_EQ(TextOf(std::string(reset) + "OkButton"), Upper(Translation::m_ok[l]));
    }
    // The Russian OK is Cyrillic.
    EXPECT_EQ(Upper(Translation::m_ok[2]), "ОК");
}

TEST_F(ScreensTest, ThePraiseListsHoldTheirEntriesAndGermanEndsInEnglish) {
    StartGame();
    WriteSave([](SaveValue& s) { s.lanindex = 5; });
    StartGame();
    engine::GameObject* panel = run->Find("name=LevelComletedPanel");
    panel->SetActive(true);
    run->Frames(1);
    auto* done = panel->GetComponent<LevelComletedPanelWindow>();
    // Entries per language, in index order; adding or removing a praise text means changing its
    // number here.
    const size_t sizes[] = {4, 4, 4, 5, 5, 5, 4};
    for (size_t l = 0; l < 7; ++l) EXPECT_EQ(done->m_bravoText[l].size(), sizes[l]) << l;
    EXPECT_EQ(done->m_bravoText[5].back(), "Good job!");
}

}  // namespace
}  // namespace screenstest
