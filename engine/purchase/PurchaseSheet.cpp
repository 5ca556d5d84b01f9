/*
 * Builds a dimmed layer with a card on it and turns a tap on one of its two buttons into a call to
 * the matching callback. Build creates the objects once and leaves them hidden; Show fills in the
 * texts, stores the callbacks and activates the root. Both buttons lead to Answer, which closes
 * the sheet before it runs the chosen callback. Whether the sheet is open is simply the root
 * object's active flag, with no second state to keep in step.
 */
#include "engine/purchase/PurchaseSheet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const Color kSheet = Color::FromBytes(250, 250, 252);
const Color kInk = Color::FromBytes(28, 28, 34);
const Color kMutedInk = Color::FromBytes(110, 110, 122);
const Color kBlue = Color::FromBytes(10, 112, 245);
const Color kLine = Color::FromBytes(224, 224, 232);

// An object pinned at `anchor` of its parent, its pivot there too, `pos` pixels from it (y up).
GameObject* Place(GameObject* parent, const char* name, Vector2 size, Vector2 pos, Vector2 anchor) {
    GameObject* o = parent->AddChild(name);
    RectTransform* rt = RectTransform::Of(o);
    // One point serves as anchors and pivot, so offsets are measured from the matching edge: at
    // {0.5, 1} a y of -26 puts the top edge 26 pixels below the parent's top.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

Image* Shape(GameObject* o, Color c, float radius) {
    Image* img = o->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

Text* Words(GameObject* parent, const char* name, int size, Color color, bool bold) {
    GameObject* o = parent->AddChild(name);
    RectTransform::Of(o)->Stretch(12, 4, 12, 4);
    Text* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->bestFit = true;
    // Best fit may shrink a long text to half its size but not below 12: 38 goes down to 19, while
    // 20 would stop at 12.
    t->minSize = std::max(12, size / 2);
    // The text lies over its button and would otherwise take the tap.
    t->raycastTarget = false;
    return t;
}

Button* SheetButton(GameObject* parent, const char* name, const char* label, Vector2 pos,
                    Color fill, Color ink) {
    // Measured from the card's bottom: Cancel at 38 reaches up to 130 and Buy at 142 up to 234,
    // which leaves 12 pixels between them.
    GameObject* o = Place(parent, name, {560, 92}, pos, {0.5f, 0});
    // Half the height of 92, which makes the ends fully round.
    Shape(o, fill, 46);
    Button* b = o->AddComponent<Button>();
    Words(o, "Text", 36, ink, true)->text = label;
    return b;
}

struct Wording {
    const char* language;
    const char* buy;
    const char* cancel;
    // Nobody may take this sheet for a real payment.
    const char* testStore;
};
// English has to stay first, because WordingFor falls back to the first entry.
constexpr Wording kWordings[] = {
    {"en", "Buy", "Cancel", "This is a test store: no money is charged."},
    {"fr", "Acheter", "Annuler", "Ceci est une boutique de test : aucun argent n'est débité."},
    {"ru", "Купить", "Отмена", "Это тестовый магазин: деньги не списываются."},
    {"es", "Comprar", "Cancelar", "Esta es una tienda de prueba: no se cobra dinero."},
    {"pt", "Comprar", "Cancelar", "Esta é uma loja de teste: nenhum dinheiro é cobrado."},
    {"de", "Kaufen", "Abbrechen", "Dies ist ein Testshop: Es wird kein Geld abgebucht."},
    {"it", "Acquista", "Annulla", "Questo è un negozio di prova: non viene addebitato denaro."},
};

const Wording& WordingFor(const std::string& locale) {
    // Cuts at the first separator: "de_DE.UTF-8" gives "de". A plain "de" has none, so substr
    // keeps it whole.
    std::string language = locale.substr(0, locale.find_first_of("_.@-"));
    for (const Wording& w : kWordings) {
        if (language == w.language) return w;
    }
    return kWordings[0];
}

}  // namespace

// Called once per layer by the store. The wording is fixed here, so a later change of language
// does not reach a sheet already built.
PurchaseSheet* PurchaseSheet::Build(GameObject* layer, const std::string& locale) {
    const Wording& words = WordingFor(locale);
    GameObject* root = layer->AddChild("PurchaseSheet");
    RectTransform::Of(root)->Stretch();
    // The dim takes every tap: nothing under the sheet can be reached while it asks.
    Shape(root, Color(0, 0, 0, 0.45f), 0);
    auto* sheet = root->AddComponent<PurchaseSheet>();

    // The card's lower 30 pixels lie below the screen's edge, so 540 of its 570 show and Cancel
    // sits 8 pixels above that edge.
    GameObject* card = Place(root, "Sheet", {720, 570}, {0, -30}, {0.5f, 0});
    Shape(card, kSheet, 36);
    card->AddComponent<Shadow>();
    GameObject* store = Place(card, "StoreName", {660, 44}, {0, -26}, {0.5f, 1});
    Words(store, "Text", 26, kMutedInk, true)->text = "Desktop Store";
    GameObject* line = Place(card, "Line", {660, 2}, {0, -78}, {0.5f, 1});
    Shape(line, kLine, 0)->raycastTarget = false;
    GameObject* title = Place(card, "Title", {660, 60}, {0, -96}, {0.5f, 1});
    sheet->titleText = Words(title, "Text", 38, kInk, true);
    GameObject* price = Place(card, "Price", {660, 56}, {0, -158}, {0.5f, 1});
    sheet->priceText = Words(price, "Text", 36, kInk, false);
    GameObject* notice = Place(card, "TestStore", {660, 80}, {0, -226}, {0.5f, 1});
    Shape(notice, Color::FromBytes(255, 243, 205), 16)->raycastTarget = false;
    Text* noticeText = Words(notice, "Text", 26, kInk, false);
    noticeText->text = words.testStore;

    sheet->buyButton =
        SheetButton(card, "StoreSheetBuy", words.buy, {0, 142}, kBlue, Color::White());
    sheet->cancelButton = SheetButton(card, "StoreSheetCancel", words.cancel, {0, 38},
                                      Color::FromBytes(232, 232, 238), kBlue);
    // Capturing the bare pointer relies on the buttons being children of the sheet's own root
    // object, so they belong to the same tree.
    sheet->buyButton->onClick.AddListener([sheet] { sheet->Answer(true); });
    sheet->cancelButton->onClick.AddListener([sheet] { sheet->Answer(false); });
    root->SetActive(false);
    return sheet;
}

// Replaces the callbacks of an earlier Show without running them, so the store checks IsOpen
// before it calls this.
void PurchaseSheet::Show(const std::string& title, const std::string& price,
                         std::function<void()> onBuy, std::function<void()> onCancel) {
    titleText->text = title;
    priceText->text = price;
    onBuy_ = std::move(onBuy);
    onCancel_ = std::move(onCancel);
    // Moves the sheet above anything else added to the same layer.
    Owner()->SetAsLastSibling();
    Owner()->SetActive(true);
}

// Runs neither callback; clearing them also releases what they captured.
void PurchaseSheet::Hide() {
    Owner()->SetActive(false);
    onBuy_ = nullptr;
    onCancel_ = nullptr;
}

bool PurchaseSheet::IsOpen() const {
    return Owner()->ActiveSelf();
}

void PurchaseSheet::Answer(bool buy) {
    // Moved out first, because Hide clears both callbacks.
    std::function<void()> answer = std::move(buy ? onBuy_ : onCancel_);
    Hide();
    // Runs with the sheet already closed, so a callback that shows it again is not undone by the
    // Hide above.
    if (answer) answer();
}

}  // namespace engine
