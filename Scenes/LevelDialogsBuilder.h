// The level scene's dialogs as the player sees them: the texts and buttons of the level-completed,
// rate and rules dialogs inside the panels the play screen made, the reset dialog of the settings
// strip, and the retry line of the please-wait panel. Called by BuildLevelList.
#pragma once

namespace engine {
class GameObject;
}

class CreateButtonWithText;
class LevelBuild;
class MainLogic;

// The please-wait panel's label (made when the panel has none) and the retry button shown when a
// package request failed.
void BuildPleaseWaitExtras(engine::GameObject* pleaseWaitPanel, LevelBuild* list);
// The reset dialog over the level list; returns its panel (hidden).
engine::GameObject* BuildResetDialog(engine::GameObject* levelPanel, engine::GameObject* resetButton,
                                     LevelBuild* list);
// Fills the dialogs the play controller opens. Their NEXT button is the list's way back.
void BuildLevelDialogs(engine::GameObject* canvas, MainLogic* mainLogic,
                       CreateButtonWithText* board, LevelBuild* list);
