// The desktop store's purchase sheet: drawn over the game on the store's own layer, it names the
// product and its price, says plainly that it is a test store that charges nothing, and asks the
// player to Buy or Cancel. Its buttons are the objects
// "StoreSheetBuy" and "StoreSheetCancel", so that scripts can tap them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Button;
class Text;

class PurchaseSheet : public Component {
public:
    std::string TypeName() const override { return "PurchaseSheet"; }

    // Builds the sheet under `layer` (a canvas root), hidden, worded in the language of `locale`
    // ("de_DE", or a plain language code, "de"); English otherwise.
    static PurchaseSheet* Build(GameObject* layer, const std::string& locale = "en_US");

    // Shows the sheet; one of the two answers runs when the player taps, and hides it.
    void Show(const std::string& title, const std::string& price, std::function<void()> onBuy,
              std::function<void()> onCancel);
    void Hide();
    bool IsOpen() const;

    Text* titleText = nullptr;
    Text* priceText = nullptr;
    Button* buyButton = nullptr;
    Button* cancelButton = nullptr;

private:
    void Answer(bool buy);

    std::function<void()> onBuy_;
    std::function<void()> onCancel_;
};

}  // namespace engine
