#include "Scenes/PlayScreenBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Scenes/HintDialogBuilder.h"
#include "Scenes/ScreensUi.h"
#include "Scenes/SoundObjectBuilder.h"
#include "Scripts/ADS/AdsManager.h"
#include "Scripts/AnimationInGame.h"
#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/AnswerTextPrefPanel.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/HintLogic.h"
#include "Scripts/HintMarkLook.h"
#include "Scripts/KeyboardPlay.h"
#include "Scripts/LevelDirectStart.h"
#include "Scripts/MainLogic.h"
#include "Scripts/PrefabComponents.h"
#include "Scripts/Sound/SoundButtonLogic.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Sound/WinSound.h"
#include "Scripts/Translation.h"
#include "engine/anim/Animation.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using screens::Box;
using screens::Fill;
using screens::Label;

namespace {

constexpr Vector2 kTopCenter{0.5f, 1.0f};
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTileSize{124, 80};
const Color kTileInk{0.196f, 0.196f, 0.196f, 1};
// The hint badge: the darkest ink of the screens, so it stands out on any rim and face.
const Color kBadgeInk = Color::FromBytes(40, 28, 92);

// A soft vertical gradient, drawn tinted by an Image's colour.
SpritePtr Gradient(const char* name, Color top, Color bottom, int h = 64) {
    // Four pixels are wide enough because the colour changes only from row to row; the image
    // stretches the picture to its own size. The height must be at least 2, since the blend
    // divides by h - 1.
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = 4;
    s->height = h;
    s->rgba.resize(size_t(s->width * s->height * 4));
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes both ends exact: with 64 rows, row 0 is fully `top` and row 63
        // is 63/63, fully `bottom`.
        Color c = Lerp(top, bottom, float(y) / float(h - 1));
        for (int x = 0; x < s->width; ++x) {
            // Pixels are stored row by row, four bytes each: x = 1 in row 2 starts at byte (2 * 4
            // + 1) * 4 = 36.
            uint8_t* p = &s->rgba[size_t((y * s->width + x) * 4)];
            // Rounding matters because a bare cast cuts the fraction off: 0.5 gives 127.5, stored
            // as 128 and not 127. Components must stay within 0 to 1 to fit a byte.
            p[0] = uint8_t(std::lround(c.r * 255));
            p[1] = uint8_t(std::lround(c.g * 255));
            p[2] = uint8_t(std::lround(c.b * 255));
            p[3] = uint8_t(std::lround(c.a * 255));
        }
    }
    return s;
}

// Fills the parent except for the given margins, which run left, bottom, right, top. The centred
// pivot lets the object scale about its middle.
void StretchIn(GameObject* o, float l, float b, float r, float t) {
    auto* rt = RectTransform::Of(o);
    rt->pivot = kCenter;
    rt->Stretch(l, b, r, t);
}

// A found word's tiles pop and fade, in their places: the board tops up 0.3 s after a word is
// found, and the farewell is over by then so that no tile moves over a fading one. A shuffled
// tile dips and springs back.
void AddTileClips(Animation* anim) {
    AnimationClip solved("Buttontext_solved");
    // The empty path addresses the tile itself; it swells to 1.16 by 0.08 s and then shrinks to
    // 0.3 by 0.28 s.
    solved.Scale("", {{0, {1, 1, 1}},
                      {0.08f, {1.16f, 1.16f, 1}, Ease::OutQuad},
                      {0.28f, {0.3f, 0.3f, 1}, Ease::InBack}});
    // Opacity holds at 1 until 0.1 s, just past the peak of the pop, so the swelling is seen in
    // full; the fade then ends together with the shrinking. Nothing in the clip restores scale or
    // alpha afterwards.
    solved.Alpha("", {{0, 1}, {0.1f, 1}, {0.28f, 0, Ease::InQuad}});
    anim->AddClip(std::move(solved));
    AnimationClip shuffle("Buttontext_shuffle");
    // Ends at the scale it started from, so the tile can be shuffled again and again without
    // changing size. Alpha is left alone.
    shuffle.Scale("", {{0, {1, 1, 1}},
                       {0.1f, {0.84f, 0.84f, 1}, Ease::OutQuad},
                       {0.3f, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(shuffle));
}

// The letter tile: a violet edge under a pastel rim (back_sprite) and a white face, the slice in
// bold capitals on it.
GameObject* MakeTile(GameObject* parent, SpritePtr face) {
    GameObject* tile = parent->AddChild("Buttontext");
    RectTransform::Of(tile)->sizeDelta = kTileSize;
    auto* rec = tile->AddComponent<PrefabComponents>();
    rec->tileBut = tile;
    rec->border = Fill(tile, Color::FromBytes(120, 96, 200), 20);
    tile->AddComponent<Shadow>();
    rec->bord = tile->AddComponent<Outline>();
    // The rim every tile has until a hint marks it; the hints put it back when they clear marks.
    rec->bord->effectColor = Color(78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1);
    rec->bord->effectDistance = {4, 4};
    tile->AddComponent<CanvasGroup>();
    AddTileClips(tile->AddComponent<Animation>());
    rec->nameAnim = {"Buttontext_solved", "Buttontext_shuffle"};

    GameObject* back = tile->AddChild("back_sprite");
    StretchIn(back, 0, 7, 0, 0);
    rec->back_sprite = Fill(back, Color::White(), 20);
    GameObject* faceObj = tile->AddChild("fullImage");
    StretchIn(faceObj, 5, 12, 5, 5);
    rec->fullImage = Fill(faceObj, Color::White(), 15);
    rec->fullImage->sprite = face;
    rec->textBut = Label(tile, "textBut", "", 40, kTileInk, true, TextAnchor::MiddleCenter, 6);
    RectTransform::Of(rec->textBut->Owner())->Stretch(4, 11, 4, 2);
    rec->textBut->wrap = false;
    // A hint's order number sits on a dark badge over the tile's corner: a shape that shows the
    // mark whatever colours the player tells apart (HintMarkLook shows it with the number).
    GameObject* badge = Box(tile, "hintBadge", {36, 36}, {2, 2}, {1, 1});
    RectTransform::Of(badge)->pivot = kCenter;
    Fill(badge, kBadgeInk, 18)->raycastTarget = false;
    GameObject* order = badge->AddChild("poriadokText");
    RectTransform::Of(order)->Stretch();
    rec->poriadokText = order->AddComponent<Text>();
    rec->poriadokText->fontSize = 20;
    rec->poriadokText->bold = true;
    rec->poriadokText->color = Color::White();
    rec->poriadokText->alignment = TextAnchor::MiddleCenter;
    rec->poriadokText->raycastTarget = false;
    auto* look = tile->AddComponent<HintMarkLook>();
    look->tile = rec;
    look->badge = badge;
    look->plainOutline = rec->bord->effectDistance;
    badge->SetActive(false);

    auto* button = tile->AddComponent<Button>();
    button->targetGraphic = rec->fullImage;
    return tile;
}

// Makes one answer row with an empty text. The answer panel gets this function as its prText and
// calls for rows under the parent it chooses. Neither wrapping nor taps are wanted: the answer
// stays on a single line, and the row's background lets the pointer through.
GameObject* MakeAnswerRow(GameObject* parent) {
    GameObject* row = parent->AddChild("AnswerRow");
    RectTransform::Of(row)->sizeDelta = {600, 48};
    Fill(row, Color(1, 1, 1, 0.92f), 24, true)->raycastTarget = false;
    auto* rec = row->AddComponent<AnswerTextPrefComponent>();
    rec->answerText =
        Label(row, "answerText", "", 30, screens::kInk, true, TextAnchor::MiddleCenter, 4);
    rec->answerText->wrap = false;
    return row;
}

// A dialog: a dimmed screen that takes every tap, and a card that scales in over it.
GameObject* MakeDialog(GameObject* canvas, const char* name, Vector2 cardSize) {
    // The panel is built completely and only then switched off, so whoever opens it has to
    // activate it before playing its start clip.
    GameObject* panel = canvas->AddChild(name);
    StretchIn(panel, 0, 0, 0, 0);
    Fill(panel, screens::kDim, 0);
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* card = Box(panel, "Window", cardSize, {0, 20}, kCenter);
    Fill(card, screens::kCard, 36, true);

    auto* anim = panel->AddComponent<Animation>();
    // Clip names come from the panel's name, as in "RatePanel_start", so renaming a panel also
    // renames the clips that callers play.
    AnimationClip open(std::string(name) + "_start");
    // Alpha works on the whole panel through its CanvasGroup, while the scale is aimed at the
    // child "Window"; the dimmed backdrop therefore fades but always covers the full screen.
    open.Alpha("", {{0, 0}, {0.2f, 1, Ease::OutQuad}});
    open.Scale("Window", {{0, {0.7f, 0.7f, 1}}, {0.32f, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(open));
    AnimationClip close(std::string(name) + "_close");
    close.Alpha("", {{0, 1}, {0.2f, 0, Ease::InQuad}});
    close.Scale("Window", {{0, {1, 1, 1}}, {0.2f, {0.85f, 0.85f, 1}, Ease::InQuad}});
    // Fires at 0.2 s, exactly when the fade is done, so the panel is not cut off midway. Setting
    // alpha back to 1 undoes the fade; without it the panel would stay invisible if it were
    // activated without its start clip.
    close.AddEvent(0.2f, [panel, group] {
        panel->SetActive(false);
        group->alpha = 1;
    });
    anim->AddClip(std::move(close));
    panel->SetActive(false);
    return panel;
}

// Gives each sound a child object with its own source, so one effect does not replace the clip of
// another. The clip is loaded here but not played.
AudioSource* SoundSource(GameObject* parent, const char* name, const char* clip) {
    auto* source = parent->AddChild(name)->AddComponent<AudioSource>();
    source->clip = AudioClip::Load(SoundPath(clip));
    return source;
}

// One of the interface icons of the data folder; an empty picture when it is missing.
SpritePtr Icon(const std::string& name) {
    return LoadImageFile(Application::DataPath() + "/Ui/" + name + ".png");
}

// The rewarded-video button: a film clapper and "+25" on a violet pill. It pops in when a video is
// on offer and shrinks away after one has paid; it stays active all along.
GameObject* MakeVideoButton(GameObject* parent, Vector2 pos) {
    GameObject* video = Box(parent, "VIDEOButton", {150, 64}, pos, {0.5f, 0});
    RectTransform::Of(video)->pivot = kCenter;  // it grows from its middle
    // Moving the pivot from the bottom edge to the middle would sink the button by half its
    // height. Adding 32, half of 64, keeps the bottom edge at pos.y.
    RectTransform::Of(video)->SetAnchoredPosition({pos.x, pos.y + 32});
    Fill(video, screens::kViolet, 32, true);
    video->AddComponent<Button>();
    Image* icon = Fill(Box(video, "Icon", {44, 44}, {14, 0}, {0, 0.5f}), Color::White(), 0);
    icon->sprite = Icon("video");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // The figure is taken from the reward constant, so the label follows when the amount changes.
    Text* label = Label(Box(video, "Reward", {80, 56}, {-10, 0}, {1, 0.5f}), "Label",
                        "+" + std::to_string(AdsManager::kRewardCoins), 30, Color::White(), true);
    label->wrap = false;
    auto* anim = video->AddComponent<Animation>();
    AnimationClip start("ADSButton_start");
    start.Scale("", {{0, {0, 0, 1}}, {0.4f, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(start));
    AnimationClip hide("ADSButton_hide");
    // Unlike a dialog's close clip, this one has no event that switches the object off: zero scale
    // alone hides the button, and the start clip brings it back from there.
    hide.Scale("", {{0, {1, 1, 1}}, {0.3f, {0, 0, 1}, Ease::InBack}});
    anim->AddClip(std::move(hide));
    video->SetActive(false);
    return video;
}

// Picks the text of the current language. The index is clamped to the seven entries, so -1 reads
// entry 0 and 9 reads entry 6 instead of running off the array. Labels filled from it take the
// language in force when they are built.
const std::string& InLanguage(const std::array<std::string, 7>& texts) {
    return texts[size_t(std::clamp(Translation::languageindex, 0, 6))];
}

}  // namespace

PlayScreen BuildPlayScreen(GameObject* canvas) {
    PlayScreen s;
    screens::PrepareCanvas(canvas);

    s.playPanel = canvas->AddChild("PlayPanel");
    StretchIn(s.playPanel, 0, 0, 0, 0);
    Fill(s.playPanel, Color::White(), 0)->sprite = Gradient(
        "play_background", Color::FromBytes(236, 230, 255), Color::FromBytes(255, 236, 244));

    // Top bar: level, coins, sound switch.
    GameObject* bar = Box(s.playPanel, "TopBar", {720, 96}, {0, 0}, kTopCenter);
    Fill(bar, Color(1, 1, 1, 0.6f), 0)->raycastTarget = false;
    GameObject* back = Box(bar, "BackButton", {64, 64}, {20 + 32 - 360, -16}, kTopCenter);
    Fill(back, screens::kCard, 32, true);
    s.backButton = back->AddComponent<Button>();
    Image* backIcon = Fill(Box(back, "Icon", {36, 36}, {0, 0}, kCenter), Color::White(), 0);
    backIcon->sprite = Icon("back");
    backIcon->preserveAspect = true;
    backIcon->raycastTarget = false;
    s.levelindexText =
        Label(Box(bar, "levelindexText", {290, 64}, {100 + 145 - 360, -16}, kTopCenter), "Label",
              "", 34, screens::kInk, true, TextAnchor::MiddleLeft);
    GameObject* coin = Box(bar, "CoinIcon", {48, 48}, {460 + 22 - 360, -24}, kTopCenter);
    Image* coinImage = Fill(coin, Color::White(), 0);
    coinImage->sprite = Icon("coin");
    coinImage->preserveAspect = true;
    coinImage->raycastTarget = false;
    s.coinsText = Label(Box(bar, "coinsText", {110, 64}, {514 + 55 - 360, -16}, kTopCenter),
                        "Label", "", 34, screens::kInk, true, TextAnchor::MiddleLeft);
    s.soundButton = Box(bar, "SoundButton", {64, 64}, {628 + 32 - 360, -16}, kTopCenter);
    s.soundButtonImage = Fill(s.soundButton, screens::kCard, 32, true);
    auto* soundClick = s.soundButton->AddComponent<Button>();
    Image* soundIcon =
        Fill(Box(s.soundButton, "soundbutton", {40, 40}, {0, 0}, kCenter), Color::White(), 0);
    soundIcon->preserveAspect = true;
    soundIcon->raycastTarget = false;
    auto* soundLogic = s.soundButton->AddComponent<SoundButtonLogic>();
    soundLogic->soundbutton = soundIcon;
    soundLogic->soundImage = {Icon("sound_on"), Icon("sound_off")};
    // Clicks follow the switch at once too: the button brings the click player in line after
    // flipping the saved switch (and so clicks when the sound comes back on).
    soundClick->onClick.AddListener([soundLogic] {
        soundLogic->ButtonSounsActive();
        if (GameObject* holder = GameObject::FindByName("soundgameobj")) {
            if (auto* player = holder->GetComponent<SoundMain>()) player->SoundForButton();
        }
    });

    // The stage photo, large and rounded, on a white card.
    GameObject* card = Box(s.playPanel, "FotoCard", {320, 320}, {0, -100}, kTopCenter);
    Fill(card, screens::kCard, 34, true)->raycastTarget = false;
    GameObject* foto = Box(s.playPanel, "FotoLev", {304, 304}, {0, -260}, kTopCenter);
    RectTransform::Of(foto)->pivot = kCenter;  // it grows from its middle
    Image* fotoImage = Fill(foto, Color::White(), 28);
    fotoImage->preserveAspect = true;
    auto* fotoButton = foto->AddComponent<Button>();
    // The fade-in works on the group, never on the picture's own colour, which the zoom view
    // keeps transparent while the photo is zoomed.
    foto->AddComponent<CanvasGroup>();
    auto* fotoAnim = foto->AddComponent<Animation>();
    AnimationClip fotoStart("Foto_start");
    fotoStart.Scale("", {{0, {0.94f, 0.94f, 1}}, {0.45f, {1, 1, 1}, Ease::OutBack}});
    fotoStart.Alpha("", {{0, 0}, {0.35f, 1, Ease::OutQuad}});
    fotoAnim->AddClip(std::move(fotoStart));

    // The four answer rows.
    GameObject* rows = Box(s.playPanel, "AnswerPanel", {600, 210}, {0, -428}, kTopCenter);
    auto* rowLayout = rows->AddComponent<VerticalLayoutGroup>();
    rowLayout->spacing = 6;
    rowLayout->childForceExpandWidth = true;
    rowLayout->childAlignment = TextAnchor::UpperCenter;

    // Progress: the bar and its "found - total" label.
    GameObject* track = Box(s.playPanel, "slide_progress", {470, 22}, {-45, -648}, kTopCenter);
    Fill(track, Color(1, 1, 1, 0.85f), 11)->raycastTarget = false;
    GameObject* fill = track->AddChild("Fill");
    StretchIn(fill, 0, 0, 0, 0);
    Fill(fill, screens::kGreen, 11)->raycastTarget = false;
    s.slide_progress = track->AddComponent<Slider>();
    s.slide_progress->fillRect = RectTransform::Of(fill);
    s.slide_progress->wholeNumbers = false;
    s.progresText = Label(Box(s.playPanel, "progresText", {120, 40}, {250, -639}, kTopCenter),
                          "Label", "", 26, screens::kInk, true, TextAnchor::MiddleLeft);

    // The spelled word.
    GameObject* spelled = Box(s.playPanel, "SpelledWord", {600, 52}, {0, -680}, kTopCenter);
    Fill(spelled, Color(1, 1, 1, 0.95f), 28, true)->raycastTarget = false;
    s.fildWords =
        Label(spelled, "fildWords", "", 38, screens::kViolet, true, TextAnchor::MiddleCenter, 6);
    s.fildWords->wrap = false;

    // The tile grid: five columns, four rows.
    s.panelfortiles = Box(s.playPanel, "panelfortiles", {668, 356}, {0, -742}, kTopCenter);
    auto* grid = s.panelfortiles->AddComponent<GridLayoutGroup>();
    grid->cellSize = kTileSize;
    grid->spacing = {12, 12};
    grid->constraintCount = 5;
    grid->childAlignment = TextAnchor::UpperCenter;

    // The hint and rewarded-video buttons sit just above the banner's room.
    const float buttonsY = screens::kBannerRoom + 8;
    GameObject* hint = Box(s.playPanel, "HintButton", {240, 64}, {0, buttonsY}, {0.5f, 0});
    Fill(hint, screens::kGold, 32, true);
    hint->AddComponent<Button>();
    Label(hint, "Text", InLanguage(Translation::m_help), 30, screens::kInk, true,
          TextAnchor::MiddleCenter, 12);
    s.hintButton = hint;
    s.VIDEOButton = MakeVideoButton(s.playPanel, {220, buttonsY});

    // The controller and its companions.
    s.controller = canvas->AddChild("GameController");
    s.board = s.controller->AddComponent<CreateButtonWithText>();
    s.mainLogic = s.controller->AddComponent<MainLogic>();
    s.answerPanel = s.controller->AddComponent<AnswerTextPrefPanel>();
    s.winSound = s.controller->AddComponent<WinSound>();
    s.hintLogic = s.controller->AddComponent<HintLogic>();
    auto* keys = s.controller->AddComponent<KeyboardPlay>();
    keys->board = s.board;
    keys->mainLogic = s.mainLogic;
    // After the play controller, so that its banner request at start comes before any advert
    // controller has started in the process.
    s.adsManager = s.controller->AddComponent<AdsManager>();
    AudioSource* found = SoundSource(s.controller, "onewinsound", "found");
    AudioSource* win = SoundSource(s.controller, "winsound", "win");
    s.winSound->sou.AddListener([win] { win->Play(); });

    SpritePtr face = Gradient("tile_face", Color::White(), Color::FromBytes(236, 236, 242));
    s.board->trText = s.panelfortiles;
    s.board->prText = [face](GameObject* parent) { return MakeTile(parent, face); };
    s.board->field = s.fildWords;
    s.board->back_sprites = {
        Gradient("tile_rim_lilac", Color::FromBytes(214, 200, 255),
                 Color::FromBytes(186, 164, 250)),
        Gradient("tile_rim_peach", Color::FromBytes(255, 214, 190),
                 Color::FromBytes(252, 186, 160)),
        Gradient("tile_rim_mint", Color::FromBytes(190, 242, 214), Color::FromBytes(150, 226, 190)),
        Gradient("tile_rim_sky", Color::FromBytes(190, 226, 255), Color::FromBytes(150, 200, 250))};

    AnswerTextPrefPanel* panel = s.answerPanel;
    panel->buttonWithText = s.board;
    panel->trText = rows;
    panel->prText = MakeAnswerRow;
    panel->FotoLev = foto;
    panel->FotoLevImage = fotoImage;
    panel->FotoLevButton = fotoButton;
    panel->FotoLevAnimation = fotoAnim;

    MainLogic* logic = s.mainLogic;
    logic->answerText = panel;
    logic->panelfortiles = s.panelfortiles;
    logic->slide_progress = s.slide_progress;
    logic->VIDEOButton = s.VIDEOButton;
    logic->onewinsound = found;
    logic->fildWords = s.fildWords;
    logic->progresText = s.progresText;
    logic->levelindexText = s.levelindexText;
    logic->coinsText = s.coinsText;
    logic->adsManager = s.adsManager;
    s.adsManager->mainLogic = logic;
    s.adsManager->adsButton = s.VIDEOButton;
    s.adsManager->hintButton = s.hintButton->GetComponent<Button>();
    AdsManager* ads = s.adsManager;
    s.VIDEOButton->GetComponent<Button>()->onClick.AddListener([ads] { ads->ShowRewardAd(); });

    // The zoom view: the picture grows out of the photo and travels to the middle of the screen.
    GameObject* zoom = canvas->AddChild("BigImagePanel");
    StretchIn(zoom, 0, 0, 0, 0);
    GameObject* dim = zoom->AddChild("Dim");
    StretchIn(dim, 0, 0, 0, 0);
    Fill(dim, Color(0.08f, 0.05f, 0.16f, 0.75f), 0);
    // A tap beside the picture closes it too; the keyboard focus passes the backdrop by.
    auto* dimButton = dim->AddComponent<Button>();
    dimButton->takesFocus = false;
    dimButton->pressedTint = Color::White();
    dimButton->onClick.AddListener([panel] { panel->DismissZoom(); });
    GameObject* target = Box(zoom, "bigImageposition", {10, 10}, {0, 40}, kCenter);
    Image* targetImage = Fill(target, Color::Clear(), 0);
    targetImage->raycastTarget = false;
    GameObject* big = Box(zoom, "bigimage", {640, 640}, {0, 40}, kCenter);
    Image* bigImage = Fill(big, screens::kCard, 34, true);
    big->AddComponent<Button>();
    GameObject* bigPicture = big->AddChild("bigimageSprite");
    StretchIn(bigPicture, 12, 12, 12, 12);
    Image* bigSprite = Fill(bigPicture, Color::White(), 26);
    bigSprite->raycastTarget = false;
    bigSprite->preserveAspect = true;
    auto* zoomAnim = zoom->AddComponent<Animation>();
    AnimationClip grow("resizeImage_start");
    grow.Scale("bigimage", {{0, {0, 0, 1}}, {0.4f, {1, 1, 1}, Ease::OutCubic}});
    grow.Alpha("Dim", {{0, 0}, {0.3f, 0.75f}});
    zoomAnim->AddClip(std::move(grow));
    auto* ender = zoom->AddComponent<AnimationInGame>();
    ender->FotoSprite = fotoImage;
    AnimationClip shrink("resizeImage_end");
    shrink.Scale("bigimage", {{0, {1, 1, 1}}, {0.3f, {0.05f, 0.05f, 1}, Ease::InQuad}});
    shrink.Alpha("Dim", {{0, 0.75f}, {0.3f, 0}});
    shrink.AddEvent(0.3f, [ender] { ender->HideObject(); });
    zoomAnim->AddClip(std::move(shrink));
    zoom->SetActive(false);
    panel->BigImagePanel = zoom;
    panel->bigimage = bigImage;
    panel->bigimageSprite = bigSprite;
    panel->bigImageposition = targetImage;

    // The dialogs the controller opens; their texts and buttons are filled in by the dialogs.
    s.ReglasPanel = MakeDialog(canvas, "ReglasPanel", {600, 640});
    s.LevelComletedPanel = MakeDialog(canvas, "LevelComletedPanel", {600, 560});
    s.RatePanel = MakeDialog(canvas, "RatePanel", {600, 480});
    logic->ReglasPanel = s.ReglasPanel;
    logic->LevelComletedPanel = s.LevelComletedPanel;
    logic->RatePanel = s.RatePanel;

    s.HintPanel = BuildHintDialog(canvas, s);
    s.Purchasewindow = canvas->AddChild("PurchasePanel");
    StretchIn(s.Purchasewindow, 0, 0, 0, 0);
    s.Purchasewindow->SetActive(false);
    s.hintLogic->tile = s.panelfortiles;
    s.hintLogic->Purchasewindow = s.Purchasewindow;

    s.pleaseWaitPanel = canvas->AddChild("pleaseWaitPanel");
    StretchIn(s.pleaseWaitPanel, 0, 0, 0, 0);
    Fill(s.pleaseWaitPanel, screens::kDim, 0);
    s.pleaseWaitText = Label(s.pleaseWaitPanel, "Text", InLanguage(Translation::please_wait), 40,
                             Color::White(), true, TextAnchor::MiddleCenter, 40);
    s.pleaseWaitPanel->SetActive(false);
    s.board->pleaseWaitPanel = s.pleaseWaitPanel;

    s.directStart = s.controller->AddComponent<LevelDirectStart>();
    s.directStart->mainLogic = logic;
    s.directStart->levelIndex = LevelDirectStart::requestedLevel;
    return s;
}
