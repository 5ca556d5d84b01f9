/*
 * Builds two screens in code as trees of GameObjects and registers their builder functions with
 * the SceneManager by index. Box places an object, Fill paints it, Label puts text in a child and
 * MakeButton combines the three; the screen builders rest on these. Click handlers reach other
 * objects through captured raw pointers, while the click sound is looked up by name. Creation
 * order matters on the play screen: later siblings are drawn on top, the word field must exist
 * before the tiles that write to it, and the hint panel before the button that opens it.
 */
#include "tests/ui/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace demo {
namespace {

using namespace engine;

constexpr Color kBackground = Color::FromBytes(244, 239, 251);
// Serves twice: as the white of panels and as the text colour on violet and green fills.
constexpr Color kCard = Color::FromBytes(255, 255, 255);
constexpr Color kViolet = Color::FromBytes(124, 92, 250);
constexpr Color kVioletSoft = Color::FromBytes(231, 224, 255);
constexpr Color kInk = Color::FromBytes(61, 53, 81);
constexpr Color kMuted = Color::FromBytes(150, 143, 170);
constexpr Color kGreen = Color::FromBytes(46, 204, 113);
constexpr Color kGold = Color::FromBytes(255, 200, 61);
constexpr Color kCoral = Color::FromBytes(255, 122, 122);

// An object under `parent` pinned at `anchor` of it, its pivot there too, offset by `pos` pixels.
GameObject* Box(GameObject* parent, const char* name, Vector2 size, Vector2 pos,
                Vector2 anchor = {0.5f, 1.0f}) {
    GameObject* o = parent->AddChild(name);
    RectTransform* rt = RectTransform::Of(o);
    // With both anchors on one point, sizeDelta is the whole size, whatever the parent's. Positive
    // y points up, so the default top-centre anchor takes negative offsets: {0, -16} puts the top
    // bar 16 pixels below the canvas's top edge.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

// Returns the image so a caller can go on to set its sprite or raycastTarget. A radius of half the
// side makes a circle, as for the 40 pixel coin with radius 20.
Image* Fill(GameObject* o, Color c, float radius, bool shadow = false) {
    Image* img = o->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    if (shadow) o->AddComponent<Shadow>();
    return img;
}

// The text lives in a child stretched over `parent`, so its place and size are set through the
// parent's box, and the parent keeps its own Image.
Text* Label(GameObject* parent, const char* name, const std::string& s, int size, Color c,
            bool bold = false, TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* o = parent->AddChild(name);
    RectTransform::Of(o)->Stretch();
    Text* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    t->alignment = align;
    return t;
}

Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vector2 size,
                   Vector2 pos, Color fill, Color ink, Vector2 anchor = {0.5f, 1.0f}) {
    GameObject* o = Box(parent, name, size, pos, anchor);
    // Half the shorter side rounds the ends fully: {300, 76} gets radius 38 and becomes a pill,
    // {68, 68} gets 34 and becomes a circle.
    Fill(o, fill, std::min(size.x, size.y) / 2, true);
    Button* b = o->AddComponent<Button>();
    Label(o, "Text", label, 30, ink, true);
    return b;
}

// Finds the sound object anew at each click, so no handler has to hold a pointer to it. The name
// must match the one BuildPlayScreen gives; without such an object the click is silent.
void PlayClick() {
    if (GameObject* s = GameObject::FindByName("soundgameobj")) {
        if (auto* src = s->GetComponentInChildren<AudioSource>()) src->Play();
    }
}

void BuildTopBar(GameObject* canvas) {
    GameObject* bar = Box(canvas, "TopBar", {680, 96}, {0, -16});
    Fill(bar, kCard, 30, true);
    MakeButton(bar, "BackButton", "‹", {68, 68}, {20, 0}, kVioletSoft, kViolet, {0, 0.5f});
    GameObject* title = Box(bar, "LevelTitle", {300, 60}, {110, 0}, {0, 0.5f});
    Label(title, "levelText", "Level 3", 36, kInk, true)->Owner()->SetName("levelText");
    // The sound button takes the 20 to 88 pixels from the bar's right edge, so an offset of 104
    // leaves a gap of 16 beside it.
    GameObject* coins = Box(bar, "Coins", {150, 60}, {-104, 0}, {1, 0.5f});
    Fill(coins, kVioletSoft, 30);
    GameObject* coin = Box(coins, "CoinIcon", {40, 40}, {12, 0}, {0, 0.5f});
    Fill(coin, kGold, 20);
    coin->AddComponent<Outline>()->effectColor = Color::FromBytes(240, 170, 40);
    GameObject* count = Box(coins, "CoinCount", {90, 60}, {-10, 0}, {1, 0.5f});
    Label(count, "coinsText", "210", 30, kInk, true);
    MakeButton(bar, "SoundButton", "♪", {68, 68}, {-20, 0}, kVioletSoft, kViolet, {1, 0.5f});
}

void BuildAnswerRows(GameObject* canvas) {
    // The height is exactly that of the rows: 4 * 52 plus 3 gaps of 8 is 232.
    GameObject* rows = Box(canvas, "AnswerTextPrefPanel", {600, 232}, {0, -452});
    auto* v = rows->AddComponent<VerticalLayoutGroup>();
    v->spacing = 8;
    v->childAlignment = TextAnchor::UpperCenter;
    const char* words[] = {"SUN", "HILL", "SKY", "CLOUD"};
    // Letters shown from the left of the word at the same index, so the two arrays must stay in
    // step. HILL with 2 shows H and I; SUN with 3 of 3 counts as solved and turns green.
    const int revealed[] = {3, 2, 0, 1};
    for (int w = 0; w < 4; ++w) {
        GameObject* row = Box(rows, "AnswerRow", {600, 52}, {0, 0});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 8;
        h->childAlignment = TextAnchor::MiddleCenter;
        std::string word = words[w];
        bool solved = revealed[w] == int(word.size());
        for (size_t i = 0; i < word.size(); ++i) {
            GameObject* sq = Box(row, "Square", {48, 48}, {0, 0});
            bool shown = int(i) < revealed[w];
            Fill(sq, solved ? kGreen : shown ? kVioletSoft : kCard, 12, true);
            Label(sq, "Letter", shown ? std::string(1, word[i]) : "", 28, solved ? kCard : kViolet,
                  true);
        }
    }
}

void BuildTiles(GameObject* canvas, Text* field) {
    // Sized to hold 5 columns and 4 rows without slack: 5 * 120 + 4 * 15 = 660 wide, 4 * 80 + 3 *
    // 12 = 356 high. Changing the cells, gaps or number of tiles means changing this too.
    GameObject* grid = Box(canvas, "panelfortiles", {660, 356}, {0, -812});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {120, 80};
    g->spacing = {15, 12};
    g->constraintCount = 5;
    g->childAlignment = TextAnchor::UpperCenter;
    const char* slices[] = {"CL", "OU", "D",  "SK", "Y",  "HI", "LL", "RA", "IN", "BO",
                            "W",  "TR", "EE", "LA", "KE", "ST", "AR", "MO", "ON", "SE"};
    for (int i = 0; i < 20; ++i) {
        GameObject* tile = Box(grid, "Tile", {120, 80}, {0, 0});
        Image* img = Fill(tile, kCard, 22, true);
        Button* b = tile->AddComponent<Button>();
        std::string s = slices[i];
        Label(tile, "textBut", s, 34, kInk, true);
        Label(tile, "poriadokText", "", 18, kViolet, true, TextAnchor::UpperRight);
        auto* bord = tile->AddComponent<Outline>();
        // The outline is there from the start but clear, so marking a tile takes no more than a
        // change of colour.
        bord->effectColor = Color::Clear();
        bord->effectDistance = {4, 4};
        if (i == 3) {  // a tile marked by a hint
            bord->effectColor = kCoral;
            tile->Find("poriadokText")->GetComponent<Text>()->text = "1 ";
        }
        // `s` is copied because the loop's string is gone by the time of a click; `field` and
        // `img` are pointers to objects on the same canvas. Tapping CL, OU and D in turn makes the
        // field read CLOUD.
        b->onClick.AddListener([field, s, img] {
            field->text += s;
            img->color = kVioletSoft;
            PlayClick();
        });
    }
}

// Returns the panel inactive. To open it the caller activates it and plays HintPanel_start; the
// close button plays HintPanel_close, which deactivates it again at its end.
GameObject* BuildHintDialog(GameObject* canvas) {
    GameObject* panel = canvas->AddChild("HintPanel");
    RectTransform::Of(panel)->Stretch();
    // Half-transparent and as large as the canvas, this image dims the screen and takes the taps
    // meant for what lies below.
    Fill(panel, Color(0.12f, 0.08f, 0.22f, 0.5f), 0);
    panel->AddComponent<CanvasGroup>();
    GameObject* win = Box(panel, "Window", {600, 460}, {0, 0}, {0.5f, 0.5f});
    Fill(win, kCard, 40, true);
    GameObject* title = Box(win, "Title", {520, 70}, {0, -30});
    Label(title, "Text", "Hint", 44, kInk, true);
    GameObject* body = Box(win, "Body", {520, 120}, {0, -104});
    Text* t = Label(body, "Text",
                    "Open one more square of the word for 60 coins, or the whole word for 180.", 30,
                    kMuted);
    t->bestFit = true;
    t->minSize = 16;
    MakeButton(win, "SmallHint", "One square  60", {520, 80}, {0, -240}, kViolet, kCard);
    MakeButton(win, "BigHint", "Whole word  180", {520, 80}, {0, -336}, kVioletSoft, kViolet);
    Button* close =
        MakeButton(win, "CloseButton", "×", {64, 64}, {-24, -24}, kVioletSoft, kViolet, {1, 1});

    auto* anim = panel->AddComponent<Animation>();
    // Track paths start at the panel, which holds the Animation: "" is the panel itself, "Window"
    // its child. OutBack carries the scale a little past 1 before it settles.
    AnimationClip open("HintPanel_start");
    open.Alpha("", {{0, 0}, {0.2f, 1}})
        .Scale("Window", {{0, {0.6f, 0.6f, 1}}, {0.3f, {1, 1, 1}, Ease::OutBack}});
    AnimationClip shut("HintPanel_close");
    // The event falls at 0.2 s, together with the last keys; any earlier and it would cut the fade
    // short. Without it the faded panel would stay active on top of the screen.
    shut.Alpha("", {{0, 1}, {0.2f, 0}})
        .Scale("Window", {{0, {1, 1, 1}}, {0.2f, {0.7f, 0.7f, 1}, Ease::InQuad}})
        .AddEvent(0.2f, [panel] { panel->SetActive(false); });
    anim->AddClip(std::move(open));
    anim->AddClip(std::move(shut));
    close->onClick.AddListener([anim] { anim->Play("HintPanel_close"); });
    panel->SetActive(false);
    return panel;
}

void BuildPlayScreen(Scene& scene) {
    GameObject* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<Canvas>();
    Fill(canvas, kBackground, 0)->raycastTarget = false;

    GameObject* sound = canvas->AddChild("soundgameobj");
    auto click = std::make_shared<AudioClip>();
    click->name = "click";
    sound->AddComponent<AudioSource>()->clip = click;

    BuildTopBar(canvas);
    GameObject* photo = Box(canvas, "FotoLev", {600, 300}, {0, -132});
    Image* pic = Fill(photo, Color::White(), 32, true);
    pic->sprite = MakeLandscape(600, 300);
    pic->Owner()->AddComponent<Button>();
    auto* fotoAnim = photo->AddComponent<Animation>();
    AnimationClip appear("Foto_start");
    appear.Scale("", {{0, {0.9f, 0.9f, 1}}, {0.25f, {1, 1, 1}, Ease::OutBack}});
    fotoAnim->AddClip(std::move(appear));
    // Picks by name the clip that playAutomatically starts, so it must equal the name given to
    // `appear`.
    fotoAnim->clip = "Foto_start";
    fotoAnim->playAutomatically = true;

    BuildAnswerRows(canvas);

    GameObject* bar = Box(canvas, "progress", {460, 22}, {-60, -704});
    Fill(bar, Color::FromBytes(226, 220, 240), 11);
    GameObject* fill = bar->AddChild("Fill");
    RectTransform* fillRect = RectTransform::Of(fill);
    // The left-hand pivot keeps the fill's left edge in place while its width follows the value: 6
    // of 20 on a 460 pixel bar is 138 pixels.
    fillRect->pivot = {0, 0.5f};
    Fill(fill, kViolet, 11);
    auto* slider = bar->AddComponent<Slider>();
    slider->maxValue = 20;
    slider->fillRect = fillRect;
    fillRect->Stretch();
    slider->value = 6;
    GameObject* prog = Box(canvas, "progresLabel", {120, 40}, {-40, -694}, {1, 1});
    // This text is fixed and not tied to the slider, so it has to be edited along with value and
    // maxValue.
    Label(prog, "progresText", "6 - 20", 28, kInk, true)->Owner()->SetName("progresText");

    GameObject* word = Box(canvas, "Word", {600, 60}, {0, -740});
    Text* field = Label(word, "fildWords", "", 44, kViolet, true);

    BuildTiles(canvas, field);

    GameObject* panel = BuildHintDialog(canvas);
    Button* hint =
        MakeButton(canvas, "HintButton", "Hint  60", {300, 76}, {-170, -1184}, kViolet, kCard);
    hint->onClick.AddListener([panel] {
        // Activated before Play, since the Animation sits on the panel that was inactive until
        // now.
        panel->SetActive(true);
        // The hint and video buttons are created after the panel and would otherwise be drawn over
        // it.
        panel->SetAsLastSibling();
        panel->GetComponent<Animation>()->Play("HintPanel_start");
    });
    Button* video =
        MakeButton(canvas, "VideoButton", "Video  +25", {300, 76}, {170, -1184}, kGold, kInk);
    // Stays visible but does not react to taps.
    video->interactable = false;
}

void BuildLevelList(Scene& scene) {
    GameObject* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<Canvas>();
    Fill(canvas, kBackground, 0)->raycastTarget = false;
    GameObject* title = Box(canvas, "Title", {600, 90}, {0, -40});
    Label(title, "Text", "Levels", 52, kInk, true);

    GameObject* view = Box(canvas, "LevelPanelCanvas", {640, 1060}, {0, -160});
    Fill(view, Color::FromBytes(236, 230, 248), 36);
    auto* scroll = view->AddComponent<ScrollView>();
    GameObject* content = Box(view, "Content", {640, 100}, {0, 0});
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->spacing = 14;
    v->padding = {20, 20, 20, 20};
    // The 100 given to Content is just a starting height. Fitted to its rows it becomes 30 * 100 +
    // 29 * 14 + 2 * 20 = 3446, far taller than the 1060 view, and the pivot at its top makes it
    // grow downward.
    v->fitHeight = true;
    v->childAlignment = TextAnchor::UpperCenter;
    scroll->content = RectTransform::Of(content);
    for (int i = 0; i < 30; ++i) {
        // Rows 0 to 2 are finished and row 3, labelled "Level 4", is the current one; the rest are
        // locked, with muted text and no reaction to taps.
        bool done = i < 3, current = i == 3;
        GameObject* b = Box(content, "LevelButton", {600, 100}, {0, 0});
        Fill(b, done ? kCard : current ? kViolet : Color::FromBytes(250, 248, 253), 28, true);
        auto* btn = b->AddComponent<Button>();
        btn->interactable = done || current;
        Color ink = current ? kCard : done ? kInk : kMuted;
        // The second Stretch replaces the one made in Label and insets the text 36 pixels from the
        // left, clear of the rounded corner.
        Label(b, "Text", "Level " + std::to_string(i + 1), 34, ink, true, TextAnchor::MiddleLeft)
            ->Owner()
            ->GetComponent<RectTransform>()
            ->Stretch(36, 0, 0, 0);
        GameObject* mark = Box(b, "progres", {160, 60}, {-30, 0}, {1, 0.5f});
        Label(mark, "Text",
              done      ? "20 / 20"
              : current ? "Play"
                        : "●",
              28,
              done      ? kGreen
              : current ? kCard
                        : kMuted,
              true, TextAnchor::MiddleRight);
        btn->onClick.AddListener([] { SceneManager::LoadScene(0); });
    }
}

}  // namespace

// Paints each pixel from back to front: sky, sun, far hill, near hill, each overwriting the one
// before. Rows run from the top down, four bytes a pixel, so 600x300 takes 720000 bytes.
SpritePtr MakeLandscape(int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->name = "landscape";
    s->width = width;
    s->height = height;
    // The cast comes first so that the product is worked out in size_t and not in int.
    s->rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float fy = float(y) / height, fx = float(x) / width;
            Color c = Lerp(Color::FromBytes(120, 180, 250), Color::FromBytes(255, 214, 190), fy);
            // Scaling the vertical distance by height / width measures both directions in picture
            // widths, which keeps the sun round. At 600x300 its centre is (432, 90) and its radius
            // 42 pixels.
            float sun = std::hypot(fx - 0.72f, (fy - 0.3f) * height / width);
            if (sun < 0.07f) c = Color::FromBytes(255, 236, 150);
            // The far edge waves between 0.54 and 0.70 of the height and the near one between 0.72
            // and 0.84, so they never cross. Below the near edge both tests hold, and the later
            // one wins.
            float hill1 = 0.62f + 0.08f * std::sin(fx * 6.0f + 1.0f);
            float hill2 = 0.78f + 0.06f * std::sin(fx * 9.0f + 3.0f);
            if (fy > hill1) c = Color::FromBytes(120, 200, 140);
            if (fy > hill2) c = Color::FromBytes(70, 160, 110);
            uint8_t* p = &s->rgba[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = 255;
        }
    }
    return s;
}

void RegisterDemoScenes(SceneManager& scenes) {
    // The level rows call LoadScene(0), so the play screen has to keep index 0.
    scenes.Register(0, "DemoPlay", BuildPlayScreen);
    scenes.Register(1, "DemoLevels", BuildLevelList);
}

}  // namespace demo
