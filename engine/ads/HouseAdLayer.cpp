/*
 * Builds the three advert views once, hidden, under a canvas root that outlives scene loads; after
 * that, showing an advert is refilling a view and switching it on. Create calls Build, which fills
 * the pointers that the show and hide methods use without checking. Taps and the back key go out
 * through callbacks that the owner sets after Create returns. Nothing here keeps time: the owner
 * decides when the close button appears and how far the rewarded bar has run, mostly from the
 * onTick that Update calls.
 */
#include "engine/ads/HouseAdLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdType.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Above every dialog of the game.
constexpr int kSortingOrder = 1000;
const Color kScrim{0.06f, 0.04f, 0.12f, 0.88f};
const Color kPaper = Color::FromBytes(255, 255, 255);
const Color kInk = Color::FromBytes(61, 53, 81);
const Color kAccent = Color::FromBytes(124, 92, 250);

// One point serves as both anchors and the pivot, so pos is the offset from that point of the
// parent to the same point of the child. With anchor {1, 1} and pos {-28, -28}, the child's
// top-right corner lies 28 units in from the parent's on both axes.
GameObject* Pinned(GameObject* parent, const char* name, Vector2 size, Vector2 pos,
                   Vector2 anchor) {
    GameObject* o = parent->AddChild(name);
    auto* rt = RectTransform::Of(o);
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

GameObject* Stretched(GameObject* parent, const char* name) {
    GameObject* o = parent->AddChild(name);
    RectTransform::Of(o)->Stretch(0, 0, 0, 0);
    return o;
}

Image* Paint(GameObject* o, Color c, float radius) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

// The text fills its parent and may shrink to half its size, but not below 12: size 54 gives a
// minimum of 27, size 20 gives 12. It is no tap target, so it does not get between a tap and the
// button beneath it.
Text* Caption(GameObject* parent, const char* name, int size, Color color) {
    GameObject* o = Stretched(parent, name);
    auto* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    t->bestFit = true;
    t->minSize = std::max(12, size / 2);
    t->raycastTarget = false;
    return t;
}

// The round close button of a full-screen advert, at its top-right corner.
GameObject* CloseButton(GameObject* parent, HouseAdLayer* layer, int adType) {
    GameObject* close = Pinned(parent, "AdClose", {76, 76}, {-28, -28}, {1, 1});
    Paint(close, Color(1, 1, 1, 0.92f), 38);
    // The callback is looked up at the tap and not copied here, because Build runs before the
    // owner has set onClose.
    close->AddComponent<Button>()->onClick.AddListener([layer, adType] {
        if (layer->onClose) layer->onClose(adType);
    });
    Caption(close, "Label", 40, kInk)->text = "\u2715";
    return close;
}

// The word for "advert" on every view, by language; English for any other.
struct AdWord {
    const char* language;
    const char* word;
};
// The first entry is also the fallback of AdWordFor, so English has to stay first.
constexpr AdWord kAdWords[] = {{"en", "Ad"},      {"fr", "Pub"},     {"ru", "Реклама"},
                               {"es", "Anuncio"}, {"pt", "Anúncio"}, {"de", "Anzeige"},
                               {"it", "Pubblicità"}};

// Only an exact match counts: "fr" finds its word, while "fr-FR" gets the English one.
const char* AdWordFor(const std::string& language) {
    for (const AdWord& w : kAdWords) {
        if (language == w.language) return w.word;
    }
    return kAdWords[0].word;
}

// Hands back the text and not its box, since SetLanguage rewrites the word later.
Text* AdMark(GameObject* parent, Vector2 pos, Vector2 anchor) {
    GameObject* mark = Pinned(parent, "AdMark", {132, 30}, pos, anchor);
    Paint(mark, Color(0.24f, 0.21f, 0.32f, 0.78f), 15)->raycastTarget = false;
    Text* word = Caption(mark, "Label", 20, kPaper);
    word->text = AdWordFor("");
    return word;
}

// Placed to clear an AdMark in the same corner: the mark starts 16 down and is 30 high, so it ends
// at 46, and the badge starts at 56.
GameObject* TestBadge(GameObject* parent) {
    GameObject* badge = Pinned(parent, "AdTestBadge", {132, 40}, {16, -56}, {0, 1});
    Paint(badge, Color::FromBytes(255, 200, 61), 20)->raycastTarget = false;
    Caption(badge, "Label", 24, kInk)->text = "TEST";
    badge->SetActive(false);
    return badge;
}

}  // namespace

// Gives null when there is no active scene to hold the root. The scene graph owns the layer, so
// the caller's pointer lasts only until onGone.
HouseAdLayer* HouseAdLayer::Create() {
    SceneManager* scenes = SceneManager::Current();
    if (!scenes || !scenes->ActiveScene()) return nullptr;
    GameObject* root = scenes->ActiveScene()->CreateRoot("AdCanvas");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    auto* layer = root->AddComponent<HouseAdLayer>();
    layer->Build();
    SceneManager::DontDestroyOnLoad(root);
    return layer;
}

void HouseAdLayer::Build() {
    GameObject* root = Owner();

    // The height of 100 is a starting value; ShowBanner replaces it from the picture's shape.
    banner = Pinned(root, "AdBanner", {720, 100}, {0, 0}, {0.5f, 0});
    bannerImage_ = Paint(banner, kPaper, 0);
    banner->AddComponent<Button>()->onClick.AddListener([this] {
        if (onClick) onClick(AdType::Banner);
    });
    // Beside the pictures on the banner's left, under the mark.
    bannerTitle_ =
        Caption(Pinned(banner, "Title", {430, 70}, {-16, 4}, {1, 0}), "Label", 30, kInk);
    // In adMarks_ and testBadges_, index 0 is the banner, 1 the interstitial and 2 the rewarded
    // card.
    adMarks_[0] = AdMark(banner, {-8, -4}, {1, 1});
    // The text sits on a label inside the mark, so its parent is the box to shrink.
    RectTransform::Of(adMarks_[0]->Owner()->Parent())->sizeDelta = {132, 24};
    adMarks_[0]->fontSize = 16;
    testBadges_[0] = TestBadge(banner);
    // The banner's mark is on the right, so its badge can move up into the free left corner.
    RectTransform::Of(testBadges_[0])->SetAnchoredPosition({16, -16});
    banner->SetActive(false);

    interstitial = Stretched(root, "AdInterstitial");
    Paint(interstitial, kScrim, 0);
    GameObject* picture = Stretched(interstitial, "Creative");
    interstitialImage_ = Paint(picture, kPaper, 0);
    interstitialImage_->preserveAspect = true;
    picture->AddComponent<Button>()->onClick.AddListener([this] {
        if (onClick) onClick(AdType::Interstitial);
    });
    // In the room the picture leaves above its drawings.
    interstitialTitle_ = Caption(Pinned(interstitial, "Title", {560, 220}, {0, -170}, {0.5f, 1}),
                                 "Label", 54, kInk);
    adMarks_[1] = AdMark(interstitial, {16, -16}, {0, 1});
    testBadges_[1] = TestBadge(interstitial);
    // Kept in a field, unlike the rewarded card's button, because it is hidden at each showing
    // until its delay has passed.
    interstitialClose_ = CloseButton(interstitial, this, AdType::Interstitial);
    interstitial->SetActive(false);

    rewarded = Stretched(root, "AdRewarded");
    Paint(rewarded, kScrim, 0);
    GameObject* card = Pinned(rewarded, "Card", {640, 900}, {0, 30}, {0.5f, 0.5f});
    Paint(card, kPaper, 36);
    // Measured from the card's top, the picture ends at 620, the title runs from 630 to 740, and
    // the bar from 766 to 790. Changing one height means moving the others.
    GameObject* art = Pinned(card, "Creative", {600, 600}, {0, -20}, {0.5f, 1});
    rewardedImage_ = Paint(art, kPaper, 28);
    rewardedImage_->preserveAspect = true;
    art->AddComponent<Button>()->onClick.AddListener([this] {
        if (onClick) onClick(AdType::Rewarded);
    });
    rewardedTitle_ =
        Caption(Pinned(card, "Title", {580, 110}, {0, -630}, {0.5f, 1}), "Label", 40, kInk);
    GameObject* track = Pinned(card, "Progress", {520, 24}, {0, 110}, {0.5f, 0});
    Paint(track, Color::FromBytes(231, 224, 255), 12)->raycastTarget = false;
    rewardedBar_ = Paint(Stretched(track, "Fill"), kAccent, 12);
    rewardedBar_->type = Image::Type::Filled;
    rewardedBar_->raycastTarget = false;
    rewardedCountdown_ =
        Caption(Pinned(card, "Countdown", {300, 56}, {0, 36}, {0.5f, 0}), "Label", 36, kAccent);
    adMarks_[2] = AdMark(card, {16, -16}, {0, 1});
    testBadges_[2] = TestBadge(card);
    CloseButton(rewarded, this, AdType::Rewarded);
    rewarded->SetActive(false);
}

// The layer is kept across loads, so its Update comes before every component of the scene.
void HouseAdLayer::Update() {
    // The order of the tests matters: keys are taken only while a full-screen view is up, so a
    // banner alone leaves them to the game. Back is handled before onTick, so a close it causes is
    // reported in the same frame.
    if ((interstitial->ActiveSelf() || rewarded->ActiveSelf()) && Input::TakeKeys() && onBack)
        onBack();
    if (onTick) onTick();
}

void HouseAdLayer::OnDestroy() {
    if (onGone) onGone();
}

// Changes hidden views too, so each is right whenever it is next switched on.
void HouseAdLayer::SetLanguage(const std::string& code) {
    for (Text* mark : adMarks_) mark->text = AdWordFor(code);
}

void HouseAdLayer::ShowBanner(const SpritePtr& picture, const std::string& title, bool testing) {
    bannerImage_->sprite = picture;
    bannerTitle_->text = title;
    // Keeps the width at 720 and fits the height: a 1440 by 200 picture gives 100. Without a
    // usable width the earlier height stays, which also avoids dividing by zero.
    if (picture && picture->width > 0) {
        RectTransform::Of(banner)->sizeDelta = {
            720, std::round(720.0f * float(picture->height) / float(picture->width))};
    }
    testBadges_[0]->SetActive(testing);
    banner->SetActive(true);
}

void HouseAdLayer::HideBanner() {
    banner->SetActive(false);
}

void HouseAdLayer::ShowInterstitial(const SpritePtr& picture, const std::string& title,
                                    bool testing) {
    interstitialImage_->sprite = picture;
    interstitialTitle_->text = title;
    testBadges_[1]->SetActive(testing);
    // The view is reused, so the button may still be on from the last showing.
    interstitialClose_->SetActive(false);
    interstitial->SetActive(true);
}

void HouseAdLayer::ShowInterstitialClose() {
    interstitialClose_->SetActive(true);
}

void HouseAdLayer::ShowRewarded(const SpritePtr& picture, const std::string& title, bool testing) {
    rewardedImage_->sprite = picture;
    rewardedTitle_->text = title;
    testBadges_[2]->SetActive(testing);
    // Clears the full bar and the tick that an earlier card may have left.
    SetRewardedProgress(0, 0);
    rewarded->SetActive(true);
}

void HouseAdLayer::SetRewardedProgress(float fraction, int secondsLeft) {
    rewardedBar_->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
    // The tick replaces the number once the fraction reaches 1; 0.4 with 6 seconds left reads "6".
    rewardedCountdown_->text = fraction >= 1 ? "\u2713" : std::to_string(secondsLeft);
}

void HouseAdLayer::HideFullScreen() {
    interstitial->SetActive(false);
    rewarded->SetActive(false);
}

}  // namespace engine
