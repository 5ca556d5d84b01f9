// Builds the level list of the level scene (its panel, title, settings strip and scroll view),
// puts the list component on the play screen's controller, and fills in the dialogs.
#pragma once

#include "Scenes/PlayScreenBuilder.h"

void BuildLevelList(engine::GameObject* canvas, PlayScreen& playScreen);
