/*
 * Fills the canvas with an animated word mark and a column meant for the language buttons. No
 * language button is made here: the LanguageButton component is given the column, the function
 * that makes one button, the fill colours and a dark ink. PrepareCanvas runs before anything is
 * added to the canvas.
 */
#include "Scenes/LanguageSceneBuilder.h"

#include "Scenes/ScreensUi.h"
#include "Scripts/ApplicationExitAndroid.h"
#include "Scripts/LanguageButton.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace screens;

namespace {

// The word mark over the buttons: the game's name spelled in letter tiles.
void BuildLogo(GameObject* canvas) {
    GameObject* logo = Box(canvas, "Logo", {600, 120}, {0, -110});
    const char* letters[] = {"Q", "U", "O", "R", "N", "A"};
    const Color tiles[] = {kViolet, kCoral, kGold, kGreen, Color::FromBytes(53, 156, 221), kViolet};
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5 centres the six tiles: at a pitch of 98 their offsets run from -245 to
        // 245, leaving gaps of 10 and fitting 578 into the 600 box.
        GameObject* tile = Box(logo, letters[i], {88, 88}, {float(i - 2.5f) * 98, 0}, {0.5f, 0.5f});
        Fill(tile, tiles[i], 22, true);
        tile->SetLocalScale({1, 1, 1});
        Label(tile, "Text", letters[i], 52,
              engine::Contrast::ReadableInk(tiles[i], kCard, kInk, kCard, 52, true), true);
    }
    auto* anim = logo->AddComponent<Animation>();
    AnimationClip pop("Logo_start");
    // The empty path targets the logo itself, so its tiles grow together from 0.8 to full size.
    pop.Scale("", {{0, {0.8f, 0.8f, 1}}, {0.35f, {1, 1, 1}, Ease::OutBack}});
    anim->AddClip(std::move(pop));
    anim->clip = "Logo_start";
    anim->playAutomatically = true;
}

GameObject* MakeLanguageButton(GameObject* parent) {
    GameObject* o = parent->AddChild("LanguageButton");
    RectTransform::Of(o)->sizeDelta = {520, 104};
    // A corner radius of 52, half the height of 104, rounds both ends into semicircles.
    Fill(o, kViolet, 52, true);
    o->AddComponent<Button>();
    Label(o, "Text", "", 40, kCard, true, TextAnchor::MiddleCenter, 16);
    return o;
}

}  // namespace

void BuildLanguageScene(GameObject* canvas) {
    PrepareCanvas(canvas);
    canvas->AddComponent<ApplicationExitAndroid>();
    BuildLogo(canvas);

    GameObject* panel = Box(canvas, "LanguagePanel", {560, 940}, {0, -270});
    auto* list = panel->AddComponent<VerticalLayoutGroup>();
    list->spacing = 26;
    list->childAlignment = TextAnchor::UpperCenter;

    auto* languages = panel->AddComponent<LanguageButton>();
    languages->langTransform = panel;
    languages->langPrefab = MakeLanguageButton;
    languages->col = {kViolet, kCoral, Color::FromBytes(53, 156, 221), kGreen};
    languages->darkInk = kInk;
}
