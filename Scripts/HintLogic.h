// The three hints of the play screen: one more square of a word, a whole word given away, and a
// free shuffle. It marks tiles, writes the partly revealed row, keeps the save record's hint lists
// and takes the price; a word given away goes into the spelled-word label, where the play
// controller solves it like a spelled one. The hint dialog's buttons call it.
#pragma once

#include <string>
#include <vector>

#include "Scripts/Saves/SaveValue.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class AnswerTextPrefPanel;
class CreateButtonWithText;
class MainLogic;

class HintLogic : public engine::Component {
public:
    std::string TypeName() const override { return "HintLogic"; }
    void Start() override;

    // The square hint. Bought (`buyed` false): reveals one more tile of the target word, gives the
    // word away with its last tile. `buyed` true shows the current reveal again, free and unsaved.
    void SmallHint(bool buyed);
    // The word hint: gives a word of the stage away, partly revealed ones included.
    void BgHint();
    // The shuffle hint: the board's shuffle with sound, free.
    void Shuffle();

    SaveValue saves;
    // The tile container; its children are the board's tiles.
    engine::GameObject* tile = nullptr;
    // The coin-store dialog's panel, opened when the coins fall short.
    engine::GameObject* Purchasewindow = nullptr;
    MainLogic* mainLogic = nullptr;
    AnswerTextPrefPanel* CreateText = nullptr;
    CreateButtonWithText* buttonWithText = nullptr;

private:
    void FindCompanions();
    void OpenPurchase();
    // The words of the stage's rows not answered yet, in row order.
    std::vector<int> Candidates() const;
    // Whether a row of the stage on show is the word's.
    bool OnShow(int word) const;
    // Takes `price` off the coins just loaded, writes the record once and shows the new count.
    void PayAndSave(int price);
};
