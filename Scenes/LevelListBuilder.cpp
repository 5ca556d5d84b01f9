#include "Scenes/LevelListBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Scenes/ChooseScene.h"
#include "Scenes/ExtrasBuilder.h"
#include "Scenes/LevelButtonLook.h"
#include "Scenes/LevelDialogsBuilder.h"
#include "Scenes/ScreensUi.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/ApplicationExitAndroid.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/DailyPuzzle.h"
#include "Scripts/GameSettings.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/LevelPrefabComponent.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PlaySceneSettings.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace screens;

namespace {

constexpr float kTitleHeight = 150;
constexpr float kStripHeight = 132;
// The daily puzzle's card between the title and the levels.
constexpr float kDailyHeight = 124;

// The template of a level button: a card that draws the thumbnail, the progress bar and the
// lock, check or play badge itself (LevelButtonLook), with its label in its own part of it. A list
// of ten thousand levels keeps ten thousand of them, so a row is one object, not one a part.
GameObject* MakeLevelButton(GameObject* parent) {
    GameObject* card = parent->AddChild("LevelButton");
    RectTransform::Of(card)->sizeDelta = LevelButtonLook::kSize;
    auto* look = card->AddComponent<LevelButtonLook>();
    auto* button = card->AddComponent<Button>();
    // A completed level is not tappable but must not look faded.
    button->disabledTint = Color(0.97f, 0.97f, 0.99f, 1);
    auto* record = card->AddComponent<LevelPrefabComponent>();
    look->record = record;

    Text* label = card->AddComponent<Text>();
    const ScreenRect at = LevelButtonLook::kLabel;
    label->padding = {at.x, at.y, LevelButtonLook::kSize.x - at.x - at.w,
                      LevelButtonLook::kSize.y - at.y - at.h};
    label->fontSize = 38;
    label->color = kInk;
    label->bold = true;
    label->alignment = TextAnchor::MiddleLeft;
    label->bestFit = true;
    label->minSize = 19;
    record->levelText = label;
    return card;
}

// The daily puzzle's card: a calendar leaf with the day of the month, the title and a line of the
// streak and what today pays, and the play badge (or the done mark once today is paid).
void BuildDailyButton(GameObject* panel, DailyPuzzle* daily) {
    GameObject* card = Box(panel, "DailyButton", {640, kDailyHeight - 16}, {0, -kTitleHeight - 4});
    Fill(card, kCard, 34, true);
    auto* button = card->AddComponent<Button>();

    GameObject* leaf = Box(card, "Calendar", {84, 84}, {18, 0}, {0, 0.5f});
    Fill(leaf, kCoral, 20);
    GameObject* page = Box(leaf, "Page", {84, 60}, {0, 0}, {0.5f, 0});
    Fill(page, kCard, 16);
    daily->dayText = Label(page, "dayText", "", 36, kInk, true);
    daily->dayText->wrap = false;

    GameObject* title = Box(card, "dailyTitle", {400, 50}, {124, 22}, {0, 0.5f});
    daily->titleText = Label(title, "Text", "", 36, kInk, true, TextAnchor::MiddleLeft);
    daily->titleText->wrap = false;
    GameObject* info = Box(card, "dailyInfo", {410, 40}, {124, -26}, {0, 0.5f});
    daily->infoText = Label(info, "Text", "", 26, kMutedOnTint, false, TextAnchor::MiddleLeft);
    daily->infoText->wrap = false;

    GameObject* badge = Box(card, "PlayBadge", {64, 64}, {-30, 0}, {1, 0.5f});
    Fill(badge, kViolet, 32, true);
    Label(badge, "Mark", "▶", 30, kCard, true, TextAnchor::MiddleCenter, 4);
    GameObject* done = Box(card, "DoneMark", {64, 64}, {-30, 0}, {1, 0.5f});
    Fill(done, kGreen, 32, true);
    Label(done, "Mark", "✓", 34, kCard, true);
    done->SetActive(false);
    daily->playBadge = badge;
    daily->doneMark = done;
    button->onClick.AddListener([daily] { daily->OnDailyTap(); });
}

struct Strip {
    PlaySceneSettings* settings;
    GameObject* resetButton;
};

// The settings strip along the bottom: change the language, the developer's other games, and the
// reset button once it is offered.
Strip BuildSettingsStrip(GameObject* panel) {
    GameObject* strip =
        Box(panel, "PlaySceneSettings", {700, kStripHeight - 20}, {0, 14 + kBannerRoom}, {0.5f, 0});
    Fill(strip, kCard, 40, true);
    auto* row = strip->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    row->padding = {14, 14, 14, 14};
    row->childAlignment = TextAnchor::MiddleCenter;

    size_t L = size_t(std::clamp(Translation::languageindex, 0, 6));
    Button* lang = MakeButton(strip, "ChangeLanguage", Translation::language[L], {180, 80}, {0, 0},
                              kVioletSoft, kViolet, {0.5f, 0.5f}, 28);
    auto* choose = lang->Owner()->AddComponent<ChooseScene>();
    choose->sceneindex = 0;
    lang->onClick.AddListener([choose] { choose->OpenLangScene(); });

    Button* games = MakeButton(strip, "OurGames", "", {180, 80}, {0, 0}, kVioletSoft, kViolet,
                               {0.5f, 0.5f}, 26);
    Button* reset =
        MakeButton(strip, "ResetButton", "", {180, 80}, {0, 0}, kCoral, kCard, {0.5f, 0.5f}, 26);
    reset->Owner()->SetActive(false);
    // One long word ("ZURÜCKSTELLEN") shrinks rather than breaks.
    reset->Owner()->GetComponentInChildren<Text>(true)->wrap = false;

    auto* settings = strip->AddComponent<PlaySceneSettings>();
    settings->ResetButton = reset->Owner();
    settings->resetText = reset->Owner()->GetComponentInChildren<Text>(true);
    settings->ourGameText = games->Owner()->GetComponentInChildren<Text>(true);
    settings->indexLevel = GameSettings::Get().indexLevel;
    games->onClick.AddListener([settings] { settings->OpenUrlAllOurGame(); });
    // No page of the maker's set for this build: no button that would open nothing.
    games->Owner()->SetActive(GameSettings::Get().DeveloperPageSet());
    reset->onClick.AddListener([settings] { settings->ShowResetPanelWindow(); });
    return {settings, reset->Owner()};
}

}  // namespace

void BuildLevelList(GameObject* canvas, PlayScreen& playScreen) {
    screens::PrepareCanvas(canvas);
    GameObject* controller = playScreen.controller;

    // The list covers the play screen while it is on screen; taps do not reach what is below.
    GameObject* panel = canvas->AddChild("LevelPanelCanvas");
    RectTransform::Of(panel)->Stretch();
    Fill(panel, kBackground, 0);

    GameObject* title = Box(panel, "Title", {640, 96}, {0, -34});
    Text* chooseLevel = Label(title, "chooseLevel", "", 56, kInk, true);
    chooseLevel->wrap = false;
    GameObject* underline = Box(panel, "Underline", {96, 8}, {0, -134});
    Fill(underline, kViolet, 4);

    GameObject* viewport = panel->AddChild("Levels");
    RectTransform::Of(viewport)->Stretch(0, kBannerRoom + kStripHeight + 8, 0,
                                         kTitleHeight + kDailyHeight + 4);
    auto* scroll = viewport->AddComponent<ScrollView>();
    // Clear, but there for the pointer: a drag or the wheel between two rows scrolls the list too.
    viewport->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    GameObject* content = Box(viewport, "Content", {720, 100}, {0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 18;
    column->padding = {40, 40, 12, 24};
    column->fitHeight = true;
    column->childAlignment = TextAnchor::UpperCenter;
    scroll->content = RectTransform::Of(content);

    Strip strip = BuildSettingsStrip(panel);

    LevelBuild* list = controller ? controller->AddComponent<LevelBuild>() : nullptr;
    if (!list) return;
    list->LevelPanelCanvas = panel;
    if (playScreen.directStart) playScreen.directStart->list = list;
    list->Tlevel = content;
    list->PrLevel = MakeLevelButton;
    // The content's levels are its thumbnails; each is read once its row comes near the view.
    list->thumbnails.folder = Application::DataPath();
    list->thumbnails.count = LevelThumbnails::Count(list->thumbnails.folder);
    list->thumbnails.view = RectTransform::Of(viewport);
    list->colLevel = list->thumbnails.count;
    list->sprite.assign(size_t(list->colLevel), nullptr);
    list->chooseLevel = chooseLevel;
    list->pleaseWaitPanel = playScreen.pleaseWaitPanel;
    if (list->pleaseWaitPanel) {
        BuildPleaseWaitExtras(list->pleaseWaitPanel, playScreen.pleaseWaitText, list);
    }

    auto* daily = controller->AddComponent<DailyPuzzle>();
    daily->mainLogic = playScreen.mainLogic;
    daily->levelBuild = list;
    daily->LevelPanelCanvas = panel;
    daily->pleaseWaitPanel = playScreen.pleaseWaitPanel;
    daily->pleaseWaitText = list->pleaseWaitText;
    daily->hintButton = playScreen.hintButton;
    BuildDailyButton(panel, daily);

    GameObject* resetPanel = BuildResetDialog(panel, strip.resetButton, list);
    strip.settings->ResetProgressPanel = resetPanel;
    BuildLevelDialogs(playScreen, list);
    // The play screen's back button takes the player to the list as the list's own return
    // handler does; the level stays as it was left, and tapping it again goes on with it.
    if (playScreen.backButton) {
        playScreen.backButton->onClick.AddListener([list] {
            SoundMain::ClickSound(0);
            list->ReturnToList();
        });
    }

    auto* backKey = canvas->GetComponentInChildren<ApplicationExitAndroid>(true);
    if (!backKey) backKey = canvas->AddComponent<ApplicationExitAndroid>();
    // A zoomed photo is closed by the back key, not the game.
    if (AnswerTextPrefPanel* rows = playScreen.answerPanel) {
        backKey->closesFirst.push_back([rows] { return rows->DismissZoom(); });
    }
    BuildExtras(canvas, panel, strip.settings->Owner(), strip.settings, playScreen, list);
    // Last, so that it comes over the play screen and the list alike.
    BuildDailyDialog(canvas, daily, list);
}
