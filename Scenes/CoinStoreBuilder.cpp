#include "Scenes/CoinStoreBuilder.h"

#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "Scenes/PlayScreenBuilder.h"
#include "Scenes/ScreensUi.h"
#include "Scripts/ADS/AdsManager.h"
#include "Scripts/Purchase/Purchaser.h"
#include "Scripts/WindowPanel/PanelAnimation.h"
#include "Scripts/WindowPanel/PurchaseErrorPanelWindow.h"
#include "Scripts/WindowPanel/PurchasePanelWindow.h"
#include "Scripts/WindowPanel/PurchaseYesPanelWindow.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace screens;

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
// What a price label shows until the store has given its price.
constexpr const char* kPriceUnknown = "…";
constexpr std::array<int, 4> kPackCoins = {300, 1500, 3000, 9000};

// The panel as a dimmed layer over the screen taking every tap, its card "Window" in the middle,
// and on the panel itself the opening and closing clips; the closing one ends in `onClosed`.
GameObject* MakeWindow(GameObject* panel, Vector2 size, std::function<void()> onClosed) {
    RectTransform::Of(panel)->Stretch();
    Fill(panel, kDim, 0);
    panel->AddComponent<CanvasGroup>();
    GameObject* window = Box(panel, "Window", size, {0, 0}, {0.5f, 0.5f});
    Fill(window, kCard, 44, true);

    auto* anim = panel->AddComponent<Animation>();
    const std::string name = panel->Name();
    AnimationClip open(name + "_start");
    open.Alpha("", {{0, 0}, {kOpenSeconds * 0.7f, 1}})
        .Scale("Window", {{0, {0.6f, 0.6f, 1}}, {kOpenSeconds, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(open));
    AnimationClip shut(name + "_close");
    shut.Alpha("", {{0, 1}, {kCloseSeconds, 0}})
        .Scale("Window", {{0, {1, 1, 1}}, {kCloseSeconds, {0.7f, 0.7f, 1}, Ease::InQuad}})
        .AddEvent(kCloseSeconds, std::move(onClosed));
    anim->AddClip(std::move(shut));
    panel->SetActive(false);
    return window;
}

Text* ButtonText(Button* b) {
    return b->Owner()->GetComponentInChildren<Text>(true);
}

SpritePtr CoinIcon() {
    return LoadImageFile(Application::DataPath() + "/Ui/coin.png");
}

// One pack: the coin amount with its coin, the pack's name, and the buy button with the price.
Button* MakePackRow(GameObject* window, int pack, SpritePtr coin, Text** name, Text** price) {
    const std::string rowName = "Pack" + std::to_string(pack + 1);
    GameObject* row = Box(window, rowName.c_str(), {560, 118}, {0, -132 - pack * 134.0f});
    Fill(row, kVioletSoft, 30);
    GameObject* icon = Box(row, "Coin", {56, 56}, {24, 14}, {0, 0.5f});
    Image* image = Fill(icon, Color::White(), 0);
    image->sprite = coin;
    image->preserveAspect = true;
    image->raycastTarget = false;
    GameObject* amount = Box(row, "Coins", {150, 40}, {90, 18}, {0, 0.5f});
    Label(amount, "Text", std::to_string(kPackCoins[size_t(pack)]), 34, kInk, true,
          TextAnchor::MiddleLeft);
    // Room left before the buy button; a long name shrinks.
    GameObject* title = Box(row, "BigText", {260, 40}, {24, -28}, {0, 0.5f});
    *name = Label(title, "Text", "", 26, kViolet, true, TextAnchor::MiddleLeft);
    (*name)->wrap = false;
    (*name)->bestFit = true;
    (*name)->minSize = 20;
    const std::string buttonName = "BuyKon" + std::to_string(pack + 1);
    Button* buy = MakeButton(row, buttonName.c_str(), kPriceUnknown, {220, 78}, {-20, 0}, kGreen,
                             kCard, {1, 0.5f}, 28);
    *price = ButtonText(buy);
    (*price)->wrap = false;
    return buy;
}

PurchasePanelWindow* BuildPackDialog(GameObject* panel, Purchaser* store) {
    auto* dialog = panel->AddComponent<PurchasePanelWindow>();
    dialog->PurchasePanel = panel;
    GameObject* window = MakeWindow(panel, {620, 690}, [dialog] { dialog->Close(); });

    // Well clear of the close button in the corner, on both sides so that it stays centred; the
    // longest titles shrink to fit.
    GameObject* title = Box(window, "panelText", {380, 72}, {0, -34});
    dialog->panelText = Label(title, "Text", "", 44, kInk, true);
    dialog->panelText->wrap = false;
    dialog->panelText->bestFit = true;
    dialog->panelText->minSize = 28;
    Button* close = MakeButton(window, "CloseButton", "×", {64, 64}, {-22, -22}, kVioletSoft,
                               kViolet, {1, 1}, 40);
    close->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    // Enter buys nothing: it closes the store.
    close->isDefault = true;

    SpritePtr coin = CoinIcon();
    const std::array<std::function<void()>, 4> buys = {
        [store] { store->BuyKon1(); }, [store] { store->BuyKon2(); }, [store] { store->BuyKon3(); },
        [store] { store->BuyKon4(); }};
    for (int i = 0; i < 4; ++i) {
        Text* price = nullptr;
        Button* buy = MakePackRow(window, i, coin, &dialog->BigText[size_t(i)], &price);
        store->constcoins[size_t(i)] = price;
        buy->onClick.AddListener(buys[size_t(i)]);
    }
    return dialog;
}

// The success and error dialogs: a title, a message and OK.
template <class Dialog>
Dialog* BuildMessageDialog(GameObject* canvas, const char* name, Color accent) {
    GameObject* panel = canvas->AddChild(name);
    Dialog* dialog = panel->AddComponent<Dialog>();
    constexpr bool kError = std::is_same_v<Dialog, PurchaseErrorPanelWindow>;
    // The error dialog has room for a line on what went wrong under its message.
    GameObject* window =
        MakeWindow(panel, {600, kError ? 600.f : 460.f}, [dialog] { dialog->Close(); });
    GameObject* titleBox = Box(window, "Title", {520, 72}, {0, -40});
    Text* title = Label(titleBox, "Text", "", 46, accent, true);
    title->wrap = false;
    GameObject* messageBox = Box(window, "Body", {520, 130}, {0, -128});
    Text* message = Label(messageBox, "Text", "", 34, kInk, false);
    Button* ok =
        MakeButton(window, "OkButton", "", {300, 92}, {0, 48}, accent, kCard, {0.5f, 0}, 38);
    ok->onClick.AddListener([dialog] { dialog->CloseWithAnim(); });
    ok->isDefault = true;
    if constexpr (std::is_same_v<Dialog, PurchaseYesPanelWindow>) {
        dialog->PurchaseYesPanel = panel;
        dialog->topText = title;
    } else {
        dialog->PurchaseErrorPanel = panel;
        dialog->panelText = title;
        GameObject* reasonBox = Box(window, "Reason", {520, 140}, {0, -262});
        dialog->reasonText = Label(reasonBox, "Text", "", 28, kInk, false);
        reasonBox->SetActive(false);
    }
    dialog->okText = ButtonText(ok);
    dialog->messageText = message;
    return dialog;
}

// The coin count in the top bar becomes a way into the store, with a small plus on the coin.
void MakeCoinsTappable(PlayScreen& play) {
    GameObject* label = play.coinsText ? play.coinsText->Owner()->Parent() : nullptr;
    GameObject* bar = label ? label->Parent() : nullptr;
    if (!bar) return;
    GameObject* area = Box(bar, "CoinsButton", {170, 72}, {460 + 85 - 360, -12}, {0.5f, 1});
    Fill(area, Color::Clear(), 0);
    GameObject* plus = Box(area, "Plus", {26, 26}, {26, 10}, {0, 0});
    Fill(plus, kGreen, 13);
    Label(plus, "Text", "+", 24,
          engine::Contrast::ReadableInk(kGreen, kCard, kInk, kCard, 24, true), true);
    GameObject* panel = play.Purchasewindow;
    area->AddComponent<Button>()->onClick.AddListener([panel] { OpenPanel(panel); });
}

}  // namespace

Purchaser* BuildCoinStore(GameObject* canvas, PlayScreen& play) {
    auto* store = play.controller->AddComponent<Purchaser>();
    if (play.Purchasewindow) BuildPackDialog(play.Purchasewindow, store);
    auto* yes = BuildMessageDialog<PurchaseYesPanelWindow>(canvas, "PurchaseYesPanel", kGreen);
    auto* error =
        BuildMessageDialog<PurchaseErrorPanelWindow>(canvas, "PurchaseErrorPanel", kCoral);
    store->PurchaseYesPanel = yes->PurchaseYesPanel;
    store->PurchaseErrorPanel = error->PurchaseErrorPanel;
    MakeCoinsTappable(play);
    if (play.adsManager) play.adsManager->coinPacksPanel = play.Purchasewindow;
    // Above every other dialog: the packs open over the hint dialog, their answers over the packs.
    for (GameObject* panel :
         {play.Purchasewindow, yes->PurchaseYesPanel, error->PurchaseErrorPanel}) {
        if (panel) panel->SetAsLastSibling();
    }
    return store;
}
