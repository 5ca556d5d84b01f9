/*
 * Fills dialog panels with texts and buttons and ties each dialog to a component that runs it. The
 * builders share one path: get the card, add the widgets, hand them to the component, make sure
 * the opening and closing clips exist, then wire the buttons. A button calls CloseWithAnim, while
 * Close hangs as an event on the end of the closing clip. Some pointers are copied while building,
 * so the list's LevelPanelCanvas must be set before BuildLevelDialogs runs, and the daily puzzle's
 * mainLogic before BuildDailyDialog.
 */
#include "Scenes/LevelDialogsBuilder.h"

#include <functional>
#include <string>

#include "Scenes/PlayScreenBuilder.h"
#include "Scenes/ScreensUi.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/DailyPuzzle.h"
#include "Scripts/GameSettings.h"
#include "Scripts/LevelBuild.h"
#include "Scripts/MainLogic.h"
#include "Scripts/WindowPanel/DailyPanelWindow.h"
#include "Scripts/WindowPanel/LevelComletedPanelWindow.h"
#include "Scripts/WindowPanel/RatePanelWindow.h"
#include "Scripts/WindowPanel/ReglasPanelWindow.h"
#include "Scripts/WindowPanel/ResetProgressPanelWindow.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace screens;

namespace {

// These times apply to clips built here. A panel that brings a clip of the requested name keeps
// that clip's own timing, such as the 0.32 s pop of the play screen's dialogs.
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;

// Makes sure the panel is a dimmed full-screen layer with a centred card called "Window", and
// hands back the card. Panels the play screen made keep what they have.
GameObject* DialogWindow(GameObject* panel, Vector2 size) {
    // An Image on the panel is the sign that it is already stretched and dimmed; a second Fill
    // would override the look its maker gave it.
    if (!panel->GetComponent<Image>()) {
        RectTransform::Of(panel)->Stretch();
        Fill(panel, kDim, 0);
    }
    // The clips fade the panel as a whole, card and texts included, which takes a group on the
    // panel itself.
    if (!panel->GetComponent<CanvasGroup>()) panel->AddComponent<CanvasGroup>();
    // The name matters beyond this lookup: the opening and closing clips scale the child called
    // "Window".
    GameObject* window = panel->Find("Window");
    if (!window) {
        window = Box(panel, "Window", size, {0, 0}, {0.5f, 0.5f});
        Fill(window, kCard, 44, true);
    }
    // A card that was already there is resized too, because the widgets are laid out for the size
    // asked for here. The rules card, for example, arrives as 600 x 640 and becomes 620 x 730.
    RectTransform::Of(window)->sizeDelta = size;
    return window;
}

// Reuses an Animation found on the panel or below it, so that the clip lookups by name see what is
// already there. The search includes inactive objects, since the play screen hands its panels over
// hidden.
Animation* PanelAnim(GameObject* panel) {
    if (auto* anim = panel->GetComponentInChildren<Animation>(true)) return anim;
    return panel->AddComponent<Animation>();
}

// The opening clip (fade in, the card pops) unless the panel has one already.
void EnsureOpenClip(GameObject* panel, const std::string& name) {
    Animation* anim = PanelAnim(panel);
    if (anim->HasClip(name)) return;
    AnimationClip open(name);
    // The empty path is the panel itself. The fade is done after 0.3 * 0.7 = 0.21 s, so the card
    // is fully opaque while it settles from its overshoot.
    open.Alpha("", {{0, 0}, {kOpenSeconds * 0.7f, 1}})
        .Scale("Window", {{0, {0.6f, 0.6f, 1}}, {kOpenSeconds, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(open));
}

// The closing clip, ending in `onEnd` (the dialog's Close). A clip the panel already has gets the
// event at its end.
void EnsureCloseClip(GameObject* panel, const std::string& name, std::function<void()> onEnd) {
    Animation* anim = PanelAnim(panel);
    if (AnimationClip* clip = anim->GetClip(name)) {
        // The play screen's closing clips already carry an event that hides the panel and resets
        // its alpha. The dialog's Close is added beside it and does not replace it.
        clip->AddEvent(clip->Length(), std::move(onEnd));
        return;
    }
    AnimationClip shut(name);
    shut.Alpha("", {{0, 1}, {kCloseSeconds, 0}})
        .Scale("Window", {{0, {1, 1, 1}}, {kCloseSeconds, {0.7f, 0.7f, 1}, Ease::InQuad}})
        .AddEvent(kCloseSeconds, std::move(onEnd));
    anim->AddClip(std::move(shut));
}

// `top` is the distance down from the card's upper edge and is negated because y grows upwards:
// 104 gives y = -104. The text starts empty and is set through the pointer the dialog component
// receives.
Text* Title(GameObject* window, float top, float width = 520) {
    GameObject* box = Box(window, "Title", {width, 72}, {0, -top});
    Text* t = Label(box, "Text", "", 46, kInk, true);
    t->wrap = false;
    return t;
}

Text* Body(GameObject* window, float top, float height, int size = 32) {
    GameObject* box = Box(window, "Body", {520, height}, {0, -top});
    return Label(box, "Text", "", size, kMuted, false);
}

// Finds the label MakeButton put inside the button, so that a component can set its wording later.
Text* ButtonText(Button* b) {
    return b->Owner()->GetComponentInChildren<Text>(true);
}

void BuildLevelCompleted(GameObject* panel, MainLogic* mainLogic, CreateButtonWithText* board,
                         AnswerTextPrefPanel* answer, LevelBuild* list) {
    GameObject* window = DialogWindow(panel, {600, 520});
    // A gold medal over the praise.
    GameObject* medal = Box(window, "Medal", {132, 132}, {0, -40});
    // A corner radius of half the side turns the square into a disc: 66 for 132 here, 48 for 96 on
    // the inner one.
    Fill(medal, kGold, 66, true);
    GameObject* inner = Box(medal, "Inner", {96, 96}, {0, 0}, {0.5f, 0.5f});
    Fill(inner, Color::FromBytes(255, 221, 120), 48);
    Label(inner, "Star", "★", 60, kCard, true);

    GameObject* bravoBox = Box(window, "bravoText", {540, 90}, {0, -196});
    Text* bravo = Label(bravoBox, "Text", "", 54, kViolet, true);
    bravo->wrap = false;
    Button* next =
        MakeButton(window, "NextButton", "", {400, 96}, {0, 44}, kViolet, kCard, {0.5f, 0}, 38);

    next->isDefault = true;

    auto* dialog = panel->AddComponent<LevelComletedPanelWindow>();
    dialog->createText = board;
    dialog->answer = answer;
    dialog->mainLogic = mainLogic;
    // Copied at this moment, so the list must already know its panel.
    dialog->LevelPanelCanvas = list->LevelPanelCanvas;
    dialog->LevelComletedPanel = panel;
    dialog->bravoText = bravo;
    dialog->nextText = ButtonText(next);

    EnsureOpenClip(panel, "LevelComletedPanel_start");
    // The play screen's closing clip for this panel has another name, so none is found and a new
    // one is built, with Close as its one event.
    EnsureCloseClip(panel, "ReglasPanel_close", [dialog] { dialog->Close(); });
    // The list adds its return handler (back on screen, marks refreshed) to this same button.
    next->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    list->nextPlay = next;
}

void BuildRate(GameObject* panel) {
    GameObject* window = DialogWindow(panel, {600, 640});
    GameObject* stars = Box(window, "Stars", {360, 70}, {0, -30});
    Label(stars, "Text", "★★★★★", 56, kGold, true);
    Text* title = Title(window, 104);
    // Room for three lines of the longest invitations.
    Text* body = Body(window, 186, 180);
    body->color = kInk;
    // Measured from the bottom edge: the later button covers 40 to 124 and this one 146 to 238. On
    // the 640 high card its top is therefore 402 down, clear of the body, which ends at 186 + 180
    // = 366.
    Button* rate =
        MakeButton(window, "RateButton", "", {420, 92}, {0, 146}, kViolet, kCard, {0.5f, 0}, 36);
    Button* later = MakeButton(window, "LaterButton", "", {420, 84}, {0, 40}, kVioletSoft, kViolet,
                               {0.5f, 0}, 32);
    // Enter moves on without sending the player off to the store page.
    later->isDefault = true;

    auto* dialog = panel->AddComponent<RatePanelWindow>();
    dialog->RatePanel = panel;
    dialog->panelText = title;
    dialog->fullText = body;
    dialog->rateText = ButtonText(rate);
    dialog->laterText = ButtonText(later);
    dialog->gpURL = GameSettings::Get().gpURL;

    EnsureOpenClip(panel, "RatePanel_start");
    EnsureCloseClip(panel, "RatePanel_close", [dialog] { dialog->Close(); });
    // Opening the page does not end the dialog by itself, so the same tap also starts the closing
    // clip.
    rate->onClick.AddListener([dialog] {
        dialog->OpenUrl();
        dialog->CloseWithAnim();
    });
    later->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
}

void BuildRules(GameObject* panel) {
    GameObject* window = DialogWindow(panel, {620, 730});
    Text* title = Title(window, 40);
    Text* body = Body(window, 130, 340, 34);
    body->color = kInk;
    GameObject* keysBox = Box(window, "KeysText", {540, 100}, {0, -478});
    Text* keys = Label(keysBox, "Text", "", 24, kMutedOnTint, false);
    // The key help has a fixed box of 540 x 100 between the body and the button; longer wording
    // shrinks from 24 down to 18 to stay inside it.
    keys->bestFit = true;
    keys->minSize = 18;
    Button* ok =
        MakeButton(window, "OkButton", "", {300, 92}, {0, 48}, kViolet, kCard, {0.5f, 0}, 38);

    ok->isDefault = true;

    auto* dialog = panel->AddComponent<ReglasPanelWindow>();
    dialog->ReglasPanel = panel;
    dialog->PanelText = title;
    dialog->ReglationText = body;
    dialog->keysText = keys;
    dialog->okTet = ButtonText(ok);

    // The play screen named its clips after the panel, so this finds one and adds nothing, and the
    // next call just appends Close to the existing closing clip.
    EnsureOpenClip(panel, "ReglasPanel_start");
    EnsureCloseClip(panel, "ReglasPanel_close", [dialog] { dialog->Close(); });
    ok->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
}

}  // namespace

void BuildPleaseWaitExtras(GameObject* pleaseWaitPanel, Text* pleaseWaitText, LevelBuild* list) {
    if (!pleaseWaitText) {
        pleaseWaitText =
            Label(pleaseWaitPanel, "Text", "", 40, kCard, true, TextAnchor::MiddleCenter, 40);
    }
    // Set whether the label was passed in or made above. The daily puzzle later takes its own
    // pointer from this field, so this has to run before that wiring.
    list->pleaseWaitText = pleaseWaitText;
    Button* retry = MakeButton(pleaseWaitPanel, "RetryButton", "", {380, 96}, {0, -170}, kViolet,
                               kCard, {0.5f, 0.5f}, 36);
    retry->onClick.AddListener([list] { list->RetryBundleRequest(); });
    retry->isDefault = true;
    list->retryButton = retry->Owner();
    list->retryText = ButtonText(retry);
    // Hidden at first, so a normal wait shows the leave button alone.
    retry->Owner()->SetActive(false);
    // The way out while a level is pending, however long its package takes.
    Button* leave = MakeButton(pleaseWaitPanel, "LeaveWaitButton", "", {300, 84}, {0, 120},
                               kVioletSoft, kViolet, {0.5f, 0}, 34);
    leave->onClick.AddListener([list] { list->LeaveWaiting(); });
    list->leaveText = ButtonText(leave);
}

GameObject* BuildResetDialog(GameObject* levelPanel, GameObject* resetButton, LevelBuild* list) {
    // A child of the list's panel, so it is hidden along with the list.
    GameObject* panel = levelPanel->AddChild("ResetProgressPanel");
    RectTransform::Of(panel)->Stretch();
    Fill(panel, kDim, 0);
    // The panel has its dim Image by now, so this call adds just the group and the card.
    GameObject* window = DialogWindow(panel, {600, 500});
    // Well clear of the close button in the corner, on both sides so that it stays centred; the
    // longest title (German) shrinks to fit.
    Text* title = Title(window, 40, 360);
    title->bestFit = true;
    title->minSize = 28;
    title->color = kCoral;
    Text* message = Body(window, 130, 150, 36);
    message->color = kInk;
    Button* ok =
        MakeButton(window, "OkButton", "", {300, 92}, {0, 48}, kCoral, kCard, {0.5f, 0}, 38);
    // On the 600 wide card this button covers 514 to 578 and the 360 wide title 120 to 480, which
    // leaves 34 between them.
    Button* close = MakeButton(window, "CloseButton", "×", {64, 64}, {-22, -22}, kVioletSoft,
                               kViolet, {1, 1}, 40);
    // A stray Enter must not erase the progress: it keeps it and closes the dialog.
    close->isDefault = true;

    auto* dialog = panel->AddComponent<ResetProgressPanelWindow>();
    dialog->ResetProgressPanel = panel;
    dialog->ResetButton = resetButton;
    dialog->topText = title;
    dialog->okText = ButtonText(ok);
    dialog->messageText = message;

    EnsureOpenClip(panel, "ResetProgressPanel_start");
    EnsureCloseClip(panel, "ResetProgressPanel_close", [dialog] { dialog->Close(); });
    // The progress is cleared before the list is checked, otherwise the list would be refreshed
    // from the old state. Closing comes last, so the card fades away over a list that is already
    // up to date.
    ok->onClick.AddListener([dialog, list] {
        dialog->ClearAllProgress();
        // The list shows the fresh start at once.
        list->CheckLevelProgress();
        dialog->CloseWithAnim();
    });
    close->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    panel->SetActive(false);
    return panel;
}

// A null panel is skipped, and its dialog is then not built. Without the level-completed panel,
// the list's nextPlay is not set here either.
void BuildLevelDialogs(PlayScreen& play, LevelBuild* list) {
    if (play.LevelComletedPanel) {
        BuildLevelCompleted(play.LevelComletedPanel, play.mainLogic, play.board, play.answerPanel,
                            list);
    }
    if (play.RatePanel) BuildRate(play.RatePanel);
    if (play.ReglasPanel) BuildRules(play.ReglasPanel);
    // Over the level list, so that a dialog closing as the list comes back is seen to close; the
    // rate dialog above the level-completed one it opens with.
    for (GameObject* panel :
         {play.ReglasPanel, play.LevelComletedPanel, play.RatePanel, play.pleaseWaitPanel}) {
        // Each call moves its panel to the top, so the array reads from bottom to top: rules,
        // level completed, rate, and the please-wait panel above them all.
        if (panel) panel->SetAsLastSibling();
    }
}

// The work is split between two components: `daily` receives the title, body and button texts to
// fill in, while DailyPanelWindow handles the closing. The new panel starts bare, so the dim
// layer, the card and both clips are all made here.
GameObject* BuildDailyDialog(GameObject* canvas, DailyPuzzle* daily, LevelBuild* list) {
    GameObject* panel = canvas->AddChild("DailyPanel");
    GameObject* window = DialogWindow(panel, {600, 560});
    // A sun over the day's news: the daily puzzle's own mark.
    GameObject* medal = Box(window, "Medal", {132, 132}, {0, -40});
    Fill(medal, kGold, 66, true);
    GameObject* inner = Box(medal, "Inner", {96, 96}, {0, 0}, {0.5f, 0.5f});
    Fill(inner, Color::FromBytes(255, 221, 120), 48);
    Label(inner, "Sun", "☀", 60, kCard, true);

    daily->panelTitle = Title(window, 190, 540);
    daily->panelTitle->color = kViolet;
    // The column is tight: the title covers 190 to 262, this text 266 to 416, and the button
    // starts at 560 - 44 - 96 = 420. A taller body needs a taller card.
    daily->panelBody = Body(window, 266, 150, 36);
    daily->panelBody->color = kInk;
    Button* ok =
        MakeButton(window, "OkButton", "", {400, 96}, {0, 44}, kViolet, kCard, {0.5f, 0}, 38);
    ok->isDefault = true;
    daily->panelButtonText = ButtonText(ok);
    daily->DailyPanel = panel;

    auto* dialog = panel->AddComponent<DailyPanelWindow>();
    dialog->DailyPanel = panel;
    // Taken from `daily` now, so its mainLogic must be assigned before this builder is called.
    dialog->mainLogic = daily->mainLogic;
    dialog->levelBuild = list;
    EnsureOpenClip(panel, "DailyPanel_start");
    EnsureCloseClip(panel, "DailyPanel_close", [dialog] { dialog->Close(); });
    ok->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    panel->SetActive(false);
    return panel;
}
