// Builds the coin store of the level scene: the store client on the play controller's object, the
// coin-pack dialog inside the panel the play screen keeps for it, the success and error dialogs,
// and the coin count's tap that opens the packs. Called by the level scene after the list.
#pragma once

namespace engine {
class GameObject;
}

class Purchaser;
struct PlayScreen;

Purchaser* BuildCoinStore(engine::GameObject* canvas, PlayScreen& play);
