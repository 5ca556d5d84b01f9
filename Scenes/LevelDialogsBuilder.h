// The level scene's dialogs as the player sees them: the texts and buttons of the level-completed,
// rate and rules dialogs inside the panels the play screen made, the reset dialog of the settings
// strip, and the retry line of the please-wait panel. Called by BuildLevelList.
#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class DailyPuzzle;
class LevelBuild;
struct PlayScreen;

// Hands the please-wait panel's label to the list (making one when there is none) and adds the
// retry button shown when a package request failed.
void BuildPleaseWaitExtras(engine::GameObject* pleaseWaitPanel, engine::Text* pleaseWaitText,
                           LevelBuild* list);
// The reset dialog over the level list; returns its panel (hidden).
engine::GameObject* BuildResetDialog(engine::GameObject* levelPanel,
                                     engine::GameObject* resetButton, LevelBuild* list);
// Fills the dialogs the play controller opens and puts them over the list. The level-completed
// dialog's NEXT button becomes the list's way back (LevelBuild::nextPlay).
void BuildLevelDialogs(PlayScreen& play, LevelBuild* list);
// The daily puzzle's dialog over everything of the scene (hidden), filled in by `daily`.
engine::GameObject* BuildDailyDialog(engine::GameObject* canvas, DailyPuzzle* daily,
                                     LevelBuild* list);
