/*
 * Builds the rows and photo of one stage and runs the zoom view. AnswerTextStart loads the level's
 * photos and restores progress; CreateFoto reuses those photos for the next stage, and both work
 * from etap, the index of the stage's first word. During a zoom the clips on BigImagePanel change
 * the picture's scale while Update moves its position, steered by the click and click2 flags that
 * OpenBigImage and CloseBigImage set.
 */
#include "Scripts/AnswerTextPrefPanel.h"

#include <algorithm>
#include <cmath>

#include "Scripts/AnswerTextPrefComponent.h"
#include "Scripts/CreateButtonWithText.h"
#include "Scripts/Sound/SoundMain.h"
#include "Scripts/Translation.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::String16;

namespace {
// Keeps the language index within 0 to 6, as it selects the per-language entries of the save
// record.
size_t Lang() {
    return size_t(std::clamp(Translation::languageindex, 0, 6));
}
}  // namespace

void AnswerTextPrefPanel::AnswerTextStart(const std::vector<int>* found) {
    Translation::fotoIndex = 0;
    const size_t L = Lang();
    saves.LoadSave();
    // Set before the photo and the rows are made, since both are chosen by it.
    etap = found ? 0 : saves.etap[L];

    LoadImageFromResources();
    ShowStagePhoto();
    // Each level start attaches the reactions again: drop the previous level's first, so one tap
    // opens the zoom once.
    if (FotoLevButton) {
        if (openListener_) FotoLevButton->onClick.RemoveListener(openListener_);
        openListener_ = FotoLevButton->onClick.AddListener([this] { OpenBigImage(); });
    }
    if (bigimage) {
        // The listener must come off the button it was added to, so this happens before the lookup
        // below replaces closeButton_.
        if (closeButton_ && closeListener_) closeButton_->onClick.RemoveListener(closeListener_);
        closeButton_ = bigimage->Owner()->GetComponentInChildren<engine::Button>(true);
        if (closeButton_) {
            closeListener_ = closeButton_->onClick.AddListener([this] { CloseBigImage(); });
        }
    }

    InstantiateStageRows();
    for (GameObject* row : TextList) {
        auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
        if (!rec) continue;
        // Both lists hold indexes over the whole level, the same numbering as fotoind, so entries
        // from other stages match no row here.
        const std::vector<int> solvedWords =
            found ? *found
                  : std::vector<int>(saves.indexSolvedWords[L].Items().begin(),
                                     saves.indexSolvedWords[L].Items().end());
        for (int solved : solvedWords) {
            if (solved != rec->fotoind) continue;
            ++Translation::fotoIndex;
            if (rec->answerText) {
                rec->answerText->SetText16(AnswerTextPrefComponent::SolvedForm(rec->answer));
            }
            rec->answeryes = true;
        }
        if (found) continue;
        const auto& revealed = saves.dopsmall[L];
        // The list may be shorter than the level; a word past its end keeps its masks.
        if (rec->fotoind >= 0 && rec->fotoind < revealed.Count()) {
            const int k = revealed[rec->fotoind];
            // Both 0 and -1 mean there is no partial reveal to write; a 3 shows the word's first
            // three slices.
            if (k != 0 && k != -1 && rec->answerText) {
                rec->answerText->SetText16(AnswerTextPrefComponent::RevealedForm(rec->answer, k));
            }
        }
    }
}

void AnswerTextPrefPanel::CreateFoto() {
    saves.LoadSave();
    // Read from the save record, so the caller must have stored the new stage before calling.
    etap = saves.etap[Lang()];
    // The old rows go first, so that TextList holds just the new stage.
    DestroyRows();
    ShowStagePhoto();
    InstantiateStageRows();
}

void AnswerTextPrefPanel::AnswerTextClearProgress() {
    DestroyRows();
    imageingame.clear();
    etap = 0;
}

void AnswerTextPrefPanel::InstantiateStageRows() {
    if (!buttonWithText) return;
    const auto& words = buttonWithText->textingame;
    // A word list that ends inside a stage gives that stage fewer rows; the missing words are
    // simply not there to find.
    for (int i = std::max(etap, 0); i < etap + 4 && size_t(i) < words.size(); ++i) {
        InstantiateText(words[size_t(i)], i);
    }
}

void AnswerTextPrefPanel::InstantiateText(const String16& answer, int fotoind) {
    if (!prText || !trText) return;
    GameObject* row = prText(trText);
    auto* rec = row->GetComponentInChildren<AnswerTextPrefComponent>(true);
    if (rec) {
        rec->answer = answer;
        rec->fotoind = fotoind;
        if (rec->answerText) {
            // The masks are appended to whatever text the template's label already holds.
            rec->answerText->SetText16(rec->answerText->Text16() +
                                       AnswerTextPrefComponent::FreshForm(answer));
        }
    }
    // Listed even when it carries no record, so that DestroyRows removes it too.
    TextList.push_back(row);
}

void AnswerTextPrefPanel::DestroyRows() {
    for (GameObject* row : TextList) GameObject::Destroy(row);
    // Emptied at once, so that no later loop touches a destroyed row.
    TextList.clear();
}

void AnswerTextPrefPanel::LoadImageFromResources() {
    imageingame.assign(Translation::sprite_asset.begin(), Translation::sprite_asset.end());
}

void AnswerTextPrefPanel::ShowStagePhoto() {
    // A negative result becomes a huge size_t, fails the range test below and gives an empty frame
    // as well.
    const size_t photo = size_t(Translation::PlusIm(etap));
    // A level short of photos shows an empty frame for the stages it lacks.
    if (FotoLevImage) {
        FotoLevImage->sprite = photo < imageingame.size() ? imageingame[photo] : nullptr;
    }
    if (FotoLevAnimation) FotoLevAnimation->Play("Foto_start");
}

void AnswerTextPrefPanel::OpenBigImage() {
    if (!bigimage || !BigImagePanel || !FotoLev) return;
    // The zoomed picture takes over the photo's sprite, then the photo turns transparent, so the
    // picture seems to leave its place.
    if (bigimageSprite && FotoLevImage) bigimageSprite->sprite = FotoLevImage->sprite;
    if (FotoLevImage) FotoLevImage->color = engine::Color::Clear();
    BigImagePanel->SetActive(true);
    GameObject* picture = bigimage->Owner();
    // Starts at nothing on top of the photo; the clip grows it from there while BigImage moves it.
    picture->SetLocalScale({0, 0, 0});
    picture->SetPosition(FotoLev->Position());
    // Remembered for the way back, which SmallImage steers toward.
    slicetiledposition = FotoLev->Position();
    SoundMain::ClickSound(0);
    click = true;
    closing_ = false;
    if (auto* anim = BigImagePanel->GetComponentInChildren<engine::Animation>(true)) {
        anim->Play("resizeImage_start");
    }
}

void AnswerTextPrefPanel::CloseBigImage() {
    if (BigImagePanel) {
        if (auto* anim = BigImagePanel->GetComponentInChildren<engine::Animation>(true)) {
            anim->Play("resizeImage_end");
        }
    }
    click2 = true;
    closing_ = true;
}

bool AnswerTextPrefPanel::DismissZoom() {
    if (!BigImagePanel || !BigImagePanel->ActiveInHierarchy()) return false;
    // Starting the shrink again would jump the picture back to full size.
    if (!closing_) CloseBigImage();
    // True also while the view is already closing, so the caller knows the tap or key was used.
    return true;
}

void AnswerTextPrefPanel::Update() {
    if (click) BigImage();
    if (click2) SmallImage();
}

void AnswerTextPrefPanel::StepToward(engine::Vector3 target) {
    GameObject* picture = bigimage->Owner();
    const engine::Vector3 from = picture->Position();
    const engine::Vector3 d = target - from;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Ten units a second whatever the frame rate: at 1/60 s a step is about 0.167.
    const float step = 10.0f * engine::Time::DeltaTime();
    // The last step lands exactly on the target instead of overshooting. From 5 units away, d is
    // scaled by about 0.033; a distance of 0 never reaches the division.
    if (distance <= step)
        picture->SetPosition(target);
    else if (distance > 0)
        picture->SetPosition(from + d * (step / distance));
}

void AnswerTextPrefPanel::BigImage() {
    if (!bigimage || !bigImageposition) return;
    StepToward(bigImageposition->Owner()->Position());
    const engine::Vector3 s = bigimage->Owner()->LocalScale();
    // The clip's scale decides when the travel ends, not the arrival: the flag drops once x and y
    // both reach 1.
    if (s.x >= 1 && s.y >= 1) click = false;
}

void AnswerTextPrefPanel::SmallImage() {
    if (!bigimage) return;
    StepToward(slicetiledposition);
    const engine::Vector3 s = bigimage->Owner()->LocalScale();
    // On the way back, a scale of a tenth or less counts as closed.
    if (s.x <= 0.1f && s.y <= 0.1f) click2 = false;
}
