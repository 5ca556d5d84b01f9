#include "Scenes/SaveNoticeBuilder.h"

#include "Scenes/ScreensUi.h"
#include "Scripts/SaveNotice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

GameObject* BuildSaveNotice(GameObject* canvas) {
    GameObject* holder = canvas->AddChild("saveNoticeHolder");
    RectTransform::Of(holder)->Stretch(0, 0, 0, 0);
    auto* notice = holder->AddComponent<SaveNotice>();

    // Over the top bar, where it hides no tile and no answer row; a tap anywhere on it closes it.
    GameObject* panel = screens::Box(holder, "saveNotice", {680, 150}, {0, -16});
    screens::Fill(panel, screens::kInk, 28, true);
    auto* button = panel->AddComponent<Button>();
    button->onClick.AddListener([notice] { notice->Close(); });
    Text* text = screens::Label(panel, "saveNoticeText", "", 30, screens::kCard, true,
                                TextAnchor::MiddleCenter, 22);
    notice->noticePanel = panel;
    notice->noticeText = text;
    return holder;
}
