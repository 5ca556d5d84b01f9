/*
 * Builds two screens over the level list and a guide over the play screen, then ties buttons and
 * the back key to them. BuildExtras drives the rest in a fixed order: the guide and the
 * controller's components, then the statistics dialog, which needs the keeper, then the settings
 * screen, which needs the finished dialog to open it from a row. The hint panel, the sound button
 * and the back key component are looked up, not made, so they must exist before the call. The
 * listeners hold plain pointers, so the components must live as long as the buttons that call
 * them.
 */
#include "Scenes/ExtrasBuilder.h"

#include <functional>
#include <string>

#include "Scenes/ChooseScene.h"
#include "Scenes/PlayScreenBuilder.h"
#include "Scenes/ScreensUi.h"
#include "Scripts/ApplicationExitAndroid.h"
#include "Scripts/ExtraTexts.h"
#include "Scripts/FirstLevelGuide.h"
#include "Scripts/HighContrastTiles.h"
#include "Scripts/PlaySceneSettings.h"
#include "Scripts/Sound/SoundButtonLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/StatsKeeper.h"
#include "Scripts/WindowPanel/SettingsPanelWindow.h"
#include "Scripts/WindowPanel/StatsPanelWindow.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace screens;

namespace {

// Seconds for the opening and closing clips of both screens.
constexpr float kOpen = 0.25f;
constexpr float kClose = 0.2f;

// "<name>_start" fades the panel in and pops its card; "<name>_close" does the reverse and ends
// in `onEnd`.
void AddClips(GameObject* panel, const std::string& name, const char* card,
              std::function<void()> onEnd) {
    // The alpha tracks below have an empty path, which means the panel itself; the group carries
    // that alpha on to the card and everything in it.
    panel->AddComponent<CanvasGroup>();
    auto* anim = panel->AddComponent<Animation>();
    AnimationClip open(name + "_start");
    // The fade is done at 0.7 of the time, 0.175 s of 0.25 s, so the card is fully opaque while it
    // still overshoots and settles.
    open.Alpha("", {{0, 0}, {kOpen * 0.7f, 1}})
        .Scale(card, {{0, {0.7f, 0.7f, 1}}, {kOpen, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(open));
    AnimationClip shut(name + "_close");
    // The event sits on the same time as the last keys, 0.2 s, so onEnd comes when the panel has
    // faded out and not before. A change to kClose moves all three together.
    shut.Alpha("", {{0, 1}, {kClose, 0}})
        .Scale(card, {{0, {1, 1, 1}}, {kClose, {0.8f, 0.8f, 1}, Ease::InQuad}})
        .AddEvent(kClose, std::move(onEnd));
    anim->AddClip(std::move(shut));
}

// Makes a box with an empty one-line label in it, hung by default from the middle of the parent's
// left edge. The caller or the dialog that receives the label fills in the text.
Text* LabelIn(GameObject* parent, const char* name, Vector2 size, Vector2 pos, int fontSize,
              Color ink, bool bold, TextAnchor align, Vector2 anchor = {0, 0.5f}) {
    Text* t = Label(Box(parent, name, size, pos, anchor), "Text", "", fontSize, ink, bold, align);
    t->bestFit = true;
    // A text too long for its box shrinks to two thirds at the least, in whole numbers: 30 goes
    // down to 20, 44 to 29.
    t->minSize = fontSize * 2 / 3;
    t->wrap = false;
    return t;
}

// The button comes without a listener, since the dialog's closing differs by type; the caller has
// to add one. As the default button it also answers Enter.
Button* CloseButton(GameObject* window) {
    Button* close = MakeButton(window, "CloseButton", "×", {64, 64}, {-22, -22}, kVioletSoft,
                               kViolet, {1, 1}, 40);
    close->isDefault = true;
    return close;
}

// Builds the dialog switched off and hands its labels to StatsPanelWindow by index, so the row
// order here has to match the order in which that class fills them. The keeper is null when the
// play screen has no controller.
StatsPanelWindow* BuildStatsDialog(GameObject* parent, StatsKeeper* keeper) {
    GameObject* panel = parent->AddChild("StatsPanel");
    RectTransform::Of(panel)->Stretch();
    Fill(panel, kDim, 0);
    GameObject* window = Box(panel, "Window", {660, 1040}, {0, 0}, {0.5f, 0.5f});
    Fill(window, kCard, 44, true);

    auto* dialog = panel->AddComponent<StatsPanelWindow>();
    dialog->StatsPanel = panel;
    dialog->keeper = keeper;
    dialog->panelText = LabelIn(window, "PanelText", {460, 72}, {0, -40}, 44, kViolet, true,
                                TextAnchor::MiddleCenter, {0.5f, 1});
    Button* close = CloseButton(window);

    // The table: a language a row, its words and its levels; the totals under a rule.
    constexpr float kTop = 140, kRow = 58, kNameX = 40, kWordsX = 330, kLevelsX = 490;
    // The heads may take two lines: "Abgeschlossene Level" is long.
    dialog->wordsHead = LabelIn(window, "WordsHead", {160, 64}, {kWordsX - 10, -kTop + 8}, 24,
                                kMuted, true, TextAnchor::MiddleRight, {0, 1});
    // Heads and cells share their right edge: this head runs from 480 for 160 and a levels cell
    // from 490 for 150, both ending at 640. Moving or widening one means adjusting the other.
    dialog->levelsHead = LabelIn(window, "LevelsHead", {160, 64}, {kLevelsX - 10, -kTop + 8}, 24,
                                 kMuted, true, TextAnchor::MiddleRight, {0, 1});
    // LabelIn turns wrapping off, so it has to be turned on again after the call.
    dialog->wordsHead->wrap = dialog->levelsHead->wrap = true;
    for (size_t L = 0; L < 8; ++L) {
        // Row 0 starts at -196, right where the heads end (132 + 64). Row 6 is at -544, and row 7,
        // the totals, at -618 rather than -602 because of its extra gap of 16.
        const float y = -kTop - 56 - kRow * float(L) - (L == 7 ? 16 : 0);
        GameObject* row = Box(window, ("Language" + std::to_string(L)).c_str(), {600, kRow - 6},
                              {0, y}, {0.5f, 1});
        if (L == 7) Fill(row, kVioletSoft, 18);
        const bool total = L == 7;
        dialog->languageText[L] = LabelIn(row, "languageText", {280, kRow - 6}, {kNameX - 30, 0},
                                          30, kInk, total, TextAnchor::MiddleLeft);
        dialog->wordsText[L] = LabelIn(row, "wordsText", {150, kRow - 6}, {kWordsX - 30, 0}, 30,
                                       total ? kViolet : kInk, true, TextAnchor::MiddleRight);
        dialog->levelsText[L] = LabelIn(row, "levelsText", {150, kRow - 6}, {kLevelsX - 30, 0}, 30,
                                        total ? kViolet : kInk, true, TextAnchor::MiddleRight);
    }
    // The hints and the coins.
    const float countsTop = kTop + 56 + kRow * 8 + 40;
    // The table takes eight steps of 58, so this block starts at 700 (140 + 56 + 464 + 40). The
    // fifth row starts at 932 and ends at 984, inside the window's 1040; a sixth would run past
    // the edge.
    for (size_t i = 0; i < 5; ++i) {
        const float y = -countsTop - kRow * float(i);
        GameObject* row =
            Box(window, ("Count" + std::to_string(i)).c_str(), {600, kRow - 6}, {0, y}, {0.5f, 1});
        dialog->countName[i] = LabelIn(row, "countName", {420, kRow - 6}, {kNameX - 30, 0}, 30,
                                       kInk, false, TextAnchor::MiddleLeft);
        dialog->countText[i] = LabelIn(row, "countText", {150, kRow - 6}, {kLevelsX - 30, 0}, 30,
                                       kInk, true, TextAnchor::MiddleRight);
    }
    // Closing has two steps: the button calls CloseWithAnim, and Close is left to the event at the
    // end of the closing clip. Calling Close from the button would skip the animation.
    AddClips(panel, "StatsPanel", "Window", [dialog] { dialog->Close(); });
    close->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    panel->SetActive(false);
    return dialog;
}

// A row of the settings screen: the name on the left, a button with the value on the right.
struct Row {
    GameObject* row;
    Text* name;
    Button* button;
    Text* value;
};

// Lays out one row, with top measured downwards from the page's top edge. The returned pointers
// are only handles; the objects belong to the page.
Row SettingsRow(GameObject* page, const char* name, float top, Color fill, Color ink) {
    GameObject* row = Box(page, name, {640, 120}, {0, -top});
    Fill(row, kCard, 32, true);
    Text* label = LabelIn(row, "Name", {330, 80}, {32, 0}, 34, kInk, true, TextAnchor::MiddleLeft);
    // Two lines of 34 fit the box's height of 80, so a long name breaks before it has to shrink.
    label->wrap = true;
    Button* button = MakeButton(row, "Value", "", {240, 80}, {-24, 0}, fill, ink, {1, 0.5f}, 30);
    return {row, label, button, button->Owner()->GetComponentInChildren<Text>(true)};
}

SettingsPanelWindow* BuildSettingsScreen(GameObject* parent, PlaySceneSettings* strip,
                                         StatsPanelWindow* stats, SoundButtonLogic* soundButton) {
    GameObject* panel = parent->AddChild("SettingsPanel");
    RectTransform::Of(panel)->Stretch();
    Fill(panel, kBackground, 0);
    // The page keeps a fixed size in the middle while the panel's background stretches over the
    // whole parent. The clips scale only the page, so the background fades without baring its
    // edges.
    GameObject* page = Box(panel, "Page", {720, 1280}, {0, 0}, {0.5f, 0.5f});

    auto* screen = panel->AddComponent<SettingsPanelWindow>();
    screen->SettingsPanel = panel;
    screen->strip = strip;
    screen->stats = stats;
    screen->soundButton = soundButton;
    screen->panelText = LabelIn(page, "PanelText", {520, 96}, {0, -34}, 56, kInk, true,
                                TextAnchor::MiddleCenter, {0.5f, 1});
    Fill(Box(page, "Underline", {96, 8}, {0, -134}), kViolet, 4);
    Button* close = MakeButton(page, "CloseButton", "×", {72, 72}, {-30, -46}, kVioletSoft, kViolet,
                               {1, 1}, 44);
    close->isDefault = true;

    // Rows are 120 high and 140 apart, which leaves gaps of 20; the last one ends at 880 of the
    // page's 1280.
    Row sound = SettingsRow(page, "SoundRow", 200, kVioletSoft, kViolet);
    Row language = SettingsRow(page, "LanguageRow", 340, kVioletSoft, kViolet);
    Row contrast = SettingsRow(page, "ContrastRow", 480, kVioletSoft, kViolet);
    Row statistics = SettingsRow(page, "StatsRow", 620, kVioletSoft, kViolet);
    Row reset = SettingsRow(page, "ResetRow", 760, kCoral, kCard);
    screen->soundText = sound.name;
    screen->soundValue = sound.value;
    screen->languageText = language.name;
    screen->languageValue = language.value;
    screen->contrastText = contrast.name;
    screen->contrastValue = contrast.value;
    screen->statsText = statistics.name;
    // The arrow is set once here and its label is not handed to the screen, unlike the values of
    // the sound, language and contrast rows.
    statistics.value->text = "›";
    statistics.value->fontSize = 48;
    // The reset row carries its caption on the button itself, so the button's label is passed as
    // resetText and the name on the left stays empty.
    screen->resetText = reset.value;
    reset.name->text = "";
    screen->resetRow = reset.row;
    // Without a settings strip there is no reset button to pass on, and the screen gets null.
    screen->ResetButton = strip ? strip->ResetButton : nullptr;

    sound.button->onClick.AddListener([screen] { screen->ToggleSound(); });
    // The component sits on the button's own object and so lives exactly as long as the listener
    // that uses it. Index 0 is the language screen as registered in RegisterGameScenes.
    auto* choose = language.button->Owner()->AddComponent<ChooseScene>();
    choose->sceneindex = 0;
    language.button->onClick.AddListener([choose] {
        SoundMain::ClickSound(0);
        choose->OpenLangScene();
    });
    contrast.button->onClick.AddListener([screen] { screen->ToggleContrast(); });
    statistics.button->onClick.AddListener([screen] { screen->OpenStats(); });
    reset.button->onClick.AddListener([screen] {
        screen->ShowReset();
        // The reset dialog lives on the list; it is seen once this screen is out of the way.
        screen->Close();
    });
    close->onClick.AddListener([screen] { screen->CloseWithAnim(); });
    AddClips(panel, "SettingsPanel", "Page", [screen] { screen->Close(); });
    panel->SetActive(false);
    return screen;
}

// A small bar chart drawn from three rounded bars, for the strip's statistics button.
void ChartIcon(GameObject* button) {
    const float heights[3] = {20, 34, 26};
    for (int i = 0; i < 3; ++i) {
        // Offsets of -15, 0 and 15 with a width of 10 leave gaps of 5 between the bars. They all
        // stand 20 above the button's lower edge, the tallest reaching 54 of 80.
        GameObject* bar = Box(button, ("Bar" + std::to_string(i)).c_str(), {10, heights[i]},
                              {float(i - 1) * 15, 20}, {0.5f, 0});
        Image* image = Fill(bar, kViolet, 4);
        // The bars must not catch taps meant for the button under them.
        image->raycastTarget = false;
    }
}

// The guide's overlay over the play screen, under its dialogs: it takes no taps but its own
// buttons', so the player spells the word on the tiles beneath it.
FirstLevelGuide* BuildGuide(GameObject* canvas, PlayScreen& play, LevelBuild* list) {
    GameObject* panel = canvas->AddChild("GuidePanel");
    RectTransform::Of(panel)->Stretch();
    // The slot right after the play panel puts the overlay above the board but below the siblings
    // that follow, such as dialogs. Without a play panel it stays where AddChild put it.
    if (play.playPanel) panel->SetSiblingIndex(play.playPanel->SiblingIndex() + 1);

    // On the controller: the overlay it hides would stop its own components.
    auto* guide = (play.controller ? play.controller : canvas)->AddComponent<FirstLevelGuide>();
    guide->GuidePanel = panel;
    guide->board = play.board;
    guide->list = list;
    // These are looked up by object name, so renaming the photo card or the coin icon in the play
    // screen breaks the link without a compile error.
    if (play.playPanel) {
        guide->photo = play.playPanel->Find("FotoCard");
        guide->coins = play.playPanel->Find("TopBar/CoinIcon");
    }
    guide->help = play.hintButton;
    guide->rules = play.ReglasPanel;

    GameObject* ring = Box(panel, "GuideRing", {100, 100}, {0, 0}, {0, 1});
    // The fill is see-through, with an alpha of 110 out of 255, and lets taps pass, so what it
    // marks stays visible and usable.
    Image* glow = Fill(ring, Color::FromBytes(255, 200, 61, 110), 26);
    glow->raycastTarget = false;
    guide->ring = ring;

    GameObject* bubble = Box(panel, "GuideBubble", {660, 210}, {0, -110});
    Fill(bubble, kInk, 32, true);
    guide->bubble = bubble;
    Text* text = Label(Box(bubble, "guideText", {620, 110}, {0, -14}), "Text", "", 30, kCard, true);
    text->bestFit = true;
    text->minSize = 22;
    guide->guideText = text;
    // The two buttons share the bubble's lower edge: 250 each with margins of 20 leaves 120
    // between them in a width of 660. Only the next button is the default, so Enter moves the
    // guide on and does not skip it.
    Button* skip =
        MakeButton(bubble, "GuideSkipButton", "", {250, 64}, {20, 16}, kInk, kVioletSoft, {0, 0}, 26);
    guide->skipText = skip->Owner()->GetComponentInChildren<Text>(true);
    Button* next =
        MakeButton(bubble, "GuideNextButton", "", {250, 64}, {-20, 16}, kGold, kInk, {1, 0}, 28);
    next->isDefault = true;
    guide->nextButton = next;
    guide->nextText = next->Owner()->GetComponentInChildren<Text>(true);
    skip->onClick.AddListener([guide] { guide->Skip(); });
    next->onClick.AddListener([guide] { guide->Next(); });
    return guide;
}

}  // namespace

void BuildExtras(GameObject* canvas, GameObject* levelPanel, GameObject* strip,
                 PlaySceneSettings* settings, PlayScreen& play, LevelBuild* list) {
    FirstLevelGuide* guide = BuildGuide(canvas, play, list);
    StatsKeeper* keeper = nullptr;
    // Both components need the controller as their owner; without one the keeper stays null and
    // the shuffle below is not counted.
    if (play.controller) {
        keeper = play.controller->AddComponent<StatsKeeper>();
        keeper->board = play.board;
        auto* contrast = play.controller->AddComponent<HighContrastTiles>();
        contrast->board = play.board;
    }
    // The free shuffle is counted where it is chosen.
    if (play.HintPanel && keeper) {
        // The path is made of the names BuildHintDialog gives its card and its third option. If
        // either is renamed, the lookup finds nothing and the count silently stops.
        if (GameObject* shuffle = play.HintPanel->Find("Window/ShuffleHint")) {
            if (auto* button = shuffle->GetComponent<Button>())
                button->onClick.AddListener([keeper] { keeper->CountShuffle(); });
        }
    }

    // The gear before the screens, so that they cover it when open.
    Button* gear = MakeButton(levelPanel, "SettingsButton", "⚙", {80, 80}, {-24, -42}, kVioletSoft,
                              kViolet, {1, 1}, 46);
    // The statistics are built first because the settings screen takes the dialog as an argument.
    // That leaves them below it among the siblings, hence the reordering afterwards.
    StatsPanelWindow* stats = BuildStatsDialog(levelPanel, keeper);
    auto* soundButton = canvas->GetComponentInChildren<SoundButtonLogic>(true);
    SettingsPanelWindow* screen = BuildSettingsScreen(levelPanel, settings, stats, soundButton);
    // The statistics open over the settings screen too.
    stats->Owner()->SetAsLastSibling();

    // The gear was made earlier for its place in the drawing order, but its listener has to wait
    // until the screen exists.
    gear->onClick.AddListener([screen] {
        SoundMain::ClickSound(0);
        screen->Show();
    });
    // Without a strip there is no chart button, and the statistics are reached through the
    // settings row alone.
    if (strip) {
        Button* chart = MakeButton(strip, "StatsButton", "", {80, 80}, {0, 0}, kVioletSoft, kViolet,
                                   {0.5f, 0.5f}, 26);
        ChartIcon(chart->Owner());
        chart->onClick.AddListener([stats] {
            SoundMain::ClickSound(0);
            stats->Show();
        });
    }

    // The statistics go in before the settings because they lie on top: with both open, their
    // entry comes first in the list. An entry for a panel that is not active returns false and
    // changes nothing; otherwise it starts the closing and returns true.
    if (auto* backKey = canvas->GetComponentInChildren<ApplicationExitAndroid>(true)) {
        backKey->closesFirst.push_back([guide] { return guide->SkipIfShown(); });
        backKey->closesFirst.push_back([stats] {
            if (!stats->StatsPanel->ActiveSelf()) return false;
            stats->CloseWithAnim();
            return true;
        });
        backKey->closesFirst.push_back([screen] {
            if (!screen->SettingsPanel->ActiveSelf()) return false;
            screen->CloseWithAnim();
            return true;
        });
    }
}
