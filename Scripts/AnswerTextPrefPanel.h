// The answer rows and the stage photo of the play screen: four rows for the stage in progress
// (restored from the save record at a level start, replaced at each new stage), the stage's photo,
// and the zoom view that grows out of the photo when it is tapped. The play controller calls it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
}  // namespace engine

class CreateButtonWithText;

class AnswerTextPrefPanel : public engine::Component {
public:
    using String16 = engine::String16;
    // A template: builds a fresh row under the given parent and returns it.
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    std::string TypeName() const override { return "AnswerTextPrefPanel"; }
    void Update() override;

    // Lays out the rows and photo of the stage in progress, with what was solved or revealed.
    // With `found` (the daily puzzle's words found), the first stage with those, and nothing of
    // the save record.
    void AnswerTextStart(const std::vector<int>* found = nullptr);
    // Replaces the rows with the next stage's (the save record's etap already moved on).
    void CreateFoto();
    // Removes every row and forgets the level's photos.
    void AnswerTextClearProgress();
    // The zoom view's reactions: a tap on the stage photo, a tap on the zoomed picture.
    void OpenBigImage();
    void CloseBigImage();
    // Closes the zoom view as a tap on the picture does, for a tap on the dimmed area around it
    // or the back key. False when no zoom view is open; one already closing just goes on.
    bool DismissZoom();
    // One frame of the zoomed picture's travel toward its place, and back to the photo.
    void BigImage();
    void SmallImage();

    CreateButtonWithText* buttonWithText = nullptr;
    SaveValue saves;
    // The rows' container.
    engine::GameObject* trText = nullptr;
    Prefab prText;
    // The stage photo's object: the zoom starts and ends at its world position.
    engine::GameObject* FotoLev = nullptr;
    // The zoom view, hidden while no photo is zoomed; its animation holds "resizeImage_start"
    // and "resizeImage_end".
    engine::GameObject* BigImagePanel = nullptr;
    // The moving, scaling picture; its button closes the zoom view.
    engine::Image* bigimage = nullptr;
    engine::Image* FotoLevImage = nullptr;
    engine::Image* bigimageSprite = nullptr;
    // Where the zoomed picture travels to.
    engine::Image* bigImageposition = nullptr;
    engine::Button* FotoLevButton = nullptr;
    engine::Animation* FotoLevAnimation = nullptr;
    // The rows in the stage's word order.
    std::vector<engine::GameObject*> TextList;
    // The stage photo's world position, where the picture travels back to.
    engine::Vector3 slicetiledposition;
    // The level's photos, one a stage.
    std::vector<engine::SpritePtr> imageingame;
    // First word of the stage on show.
    int etap = 0;
    // The picture travels to its place / back to the photo.
    bool click = false;
    bool click2 = false;

private:
    void LoadImageFromResources();
    void ShowStagePhoto();
    void InstantiateText(const String16& answer, int fotoind);
    void InstantiateStageRows();
    void DestroyRows();
    void StepToward(engine::Vector3 target);

    int openListener_ = 0;
    int closeListener_ = 0;
    engine::Button* closeButton_ = nullptr;
    bool closing_ = false;
};
