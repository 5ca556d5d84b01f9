// The hint dialog of the play screen and what opens it: the dialog over the play screen with its
// three options and their prices, the HELP button that opens it, and a tap on a partly revealed
// answer row that shows the reveal again for free. Called by BuildPlayScreen.
#pragma once

namespace engine {
class GameObject;
}

struct PlayScreen;

// Builds the hidden panel "HintPanel" under `canvas` (with "HintPanel_start" and "HintPanel_close")
// and wires the play screen's hint button and answer rows to the hint logic.
engine::GameObject* BuildHintDialog(engine::GameObject* canvas, PlayScreen& play);
