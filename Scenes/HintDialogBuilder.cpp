#include "Scenes/HintDialogBuilder.h"

#include <string>

#include "Scenes/PlayScreenBuilder.h"
#include "Scenes/ScreensUi.h"
#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/HintLogic.h"
#include "Scripts/TrueGameObject.h"
#include "Scripts/WindowPanel/HintPanelWindow.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace screens;

namespace {

constexpr Vector2 kCardSize{620, 700};
constexpr Vector2 kOptionSize{540, 136};

struct Option {
    Button* button;
    Text* big;
    Text* small;
    Text* price;
};

// One option: its title and subtitle on the left, a price pill on the right (a coin before the
// price unless the option is free).
Option MakeOption(GameObject* window, const char* name, float top, Color tint, bool coin) {
    GameObject* o = Box(window, name, kOptionSize, {0, -top});
    Fill(o, tint, 30, true);
    Option opt{o->AddComponent<Button>(), nullptr, nullptr, nullptr};
    GameObject* big = Box(o, "BigText", {300, 56}, {28, -18}, {0, 1});
    opt.big = Label(big, "Text", "", 38, kInk, true, TextAnchor::MiddleLeft);
    opt.big->wrap = false;
    opt.big->bestFit = true;
    opt.big->minSize = 24;
    GameObject* small = Box(o, "SmallText", {300, 44}, {28, -76}, {0, 1});
    // The muted ink of the screens is too light on the tinted options: a darker one of its kind.
    opt.small = Label(small, "Text", "", 28, kMutedOnTint, false, TextAnchor::MiddleLeft);
    opt.small->wrap = false;
    opt.small->bestFit = true;
    opt.small->minSize = 20;

    GameObject* pill = Box(o, "Price", {176, 72}, {-22, 0}, {1, 0.5f});
    Fill(pill, kCard, 36);
    if (coin) {
        Image* icon = Fill(Box(pill, "CoinIcon", {44, 44}, {16, 0}, {0, 0.5f}), Color::White(), 0);
        icon->sprite = LoadImageFile(Application::DataPath() + "/Ui/coin.png");
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        GameObject* price = Box(pill, "CoinsText", {104, 60}, {-12, 0}, {1, 0.5f});
        opt.price = Label(price, "Text", "", 34, kInk, true, TextAnchor::MiddleCenter);
    } else {
        GameObject* price = Box(pill, "CoinsText", {160, 60}, {0, 0}, {0.5f, 0.5f});
        // The green of "free" as ink: darker than the fills' green, so that it reads on white.
        opt.price = Label(price, "Text", "", 30, kGreenInk, true, TextAnchor::MiddleCenter);
    }
    opt.price->wrap = false;
    opt.price->bestFit = true;
    opt.price->minSize = 20;
    return opt;
}

void AddClips(GameObject* panel, HintPanelWindow* dialog) {
    auto* anim = panel->AddComponent<Animation>();
    AnimationClip open("HintPanel_start");
    open.Alpha("", {{0, 0}, {0.2f, 1, Ease::OutQuad}})
        .Scale("Window", {{0, {0.7f, 0.7f, 1}}, {0.32f, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(open));
    AnimationClip close("HintPanel_close");
    close.Alpha("", {{0, 1}, {0.2f, 0, Ease::InQuad}})
        .Scale("Window", {{0, {1, 1, 1}}, {0.2f, {0.85f, 0.85f, 1}, Ease::InQuad}})
        .AddEvent(0.2f, [dialog] { dialog->Close(); });
    anim->AddClip(std::move(close));
}

}  // namespace

GameObject* BuildHintDialog(GameObject* canvas, PlayScreen& play) {
    HintLogic* hints = play.hintLogic;
    GameObject* panel = canvas->AddChild("HintPanel");
    RectTransform::Of(panel)->Stretch();
    Fill(panel, kDim, 0);
    panel->AddComponent<CanvasGroup>();
    GameObject* window = Box(panel, "Window", kCardSize, {0, 20}, {0.5f, 0.5f});
    Fill(window, kCard, 40, true);

    auto* dialog = panel->AddComponent<HintPanelWindow>();
    dialog->HintPanel = panel;
    GameObject* title = Box(window, "PanelText", {440, 80}, {0, -36});
    dialog->PanelText = Label(title, "Text", "", 46, kViolet, true);
    dialog->PanelText->wrap = false;
    Button* close = MakeButton(window, "CloseButton", "×", {64, 64}, {-22, -22}, kVioletSoft,
                               kViolet, {1, 1}, 40);
    close->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    // Enter spends no coins: it closes the dialog.
    close->isDefault = true;

    // The options in the order of their prices: a square, a word, the free shuffle. Choosing
    // one closes the dialog, so the player sees what the hint did (or the store over the board).
    const Option options[3] = {
        MakeOption(window, "SquareHint", 150, kVioletSoft, true),
        MakeOption(window, "WordHint", 150 + 168, Color::FromBytes(255, 236, 196), true),
        MakeOption(window, "ShuffleHint", 150 + 2 * 168, Color::FromBytes(214, 245, 226), false),
    };
    for (size_t i = 0; i < 3; ++i) {
        dialog->BigText[i] = options[i].big;
        dialog->SmallText[i] = options[i].small;
        dialog->CoinsText[i] = options[i].price;
    }
    options[0].button->onClick.AddListener([hints, dialog] {
        hints->SmallHint(false);
        dialog->CloseWithAnim();
    });
    options[1].button->onClick.AddListener([hints, dialog] {
        hints->BgHint();
        dialog->CloseWithAnim();
    });
    options[2].button->onClick.AddListener([hints, dialog] {
        hints->Shuffle();
        dialog->CloseWithAnim();
    });
    AddClips(panel, dialog);
    panel->SetActive(false);

    if (play.hintButton) {
        auto* opener = play.hintButton->AddComponent<TrueGameObject>();
        opener->game = panel;
        if (auto* button = play.hintButton->GetComponent<Button>()) {
            button->onClick.AddListener([opener] { opener->SetActiveObject(true); });
        }
    }

    // A tap on the row being revealed shows its letters on the tiles again, free of charge.
    if (AnswerTextPrefPanel* rows = play.answerPanel) {
        rows->prText = [make = rows->prText, hints](GameObject* parent) {
            GameObject* row = make(parent);
            if (auto* back = row->GetComponent<Image>()) back->raycastTarget = true;
            auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
            row->AddComponent<Button>()->onClick.AddListener([rec, hints] {
                if (!rec || rec->answeryes || !rec->answerText) return;
                if (rec->answerText->Text16() == AnswerTextPrefComponent::FreshForm(rec->answer))
                    return;
                hints->SmallHint(true);
            });
            return row;
        };
    }
    return panel;
}
