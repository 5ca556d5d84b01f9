// The notice at the top of the screen that tells the player, once a run, that progress is not
// being saved and why: the save could not be read, the disk is full, the data folder cannot be
// written. It watches the save file's state every frame; a tap or a few seconds close it. Every
// scene carries one, built last so that it shows over everything.
#pragma once

#include <array>
#include <string>

#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SaveNotice : public engine::Component {
public:
    engine::GameObject* noticePanel = nullptr;
    engine::Text* noticeText = nullptr;
    float showSeconds = 6.0f;

    void Start() override;
    void Update() override;
    // The panel's tap.
    void Close();

    // The notice's text for the trouble, in the language (index, 0 to 6).
    static std::string TextFor(SavesXMLLogic::Trouble trouble, int language);

    static const std::array<std::string, 7> m_unreadable;
    static const std::array<std::string, 7> m_diskFull;
    static const std::array<std::string, 7> m_readOnly;
    static const std::array<std::string, 7> m_notWritten;

private:
    engine::Routine HideLater();
};
