// Builds the play screen of the level scene under the scene's canvas: the controller object with
// the play controller, tile board and answer rows, the tile grid, rows, stage photo and zoom view,
// labels, progress bar, the places of the sound and hint buttons, and the dialogs the controller
// opens. Hands back what the level list, the dialogs and the sound switch are wired to.
#pragma once

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class AdsManager;
class AnswerTextPrefPanel;
class CreateButtonWithText;
class HintLogic;
class LevelDirectStart;
class MainLogic;
class WinSound;

struct PlayScreen {
    // The object that carries the play controller and its companions.
    engine::GameObject* controller = nullptr;
    MainLogic* mainLogic = nullptr;
    CreateButtonWithText* board = nullptr;
    AnswerTextPrefPanel* answerPanel = nullptr;
    HintLogic* hintLogic = nullptr;
    WinSound* winSound = nullptr;
    LevelDirectStart* directStart = nullptr;
    AdsManager* adsManager = nullptr;

    // Everything of the play screen but the dialogs and the zoom view.
    engine::GameObject* playPanel = nullptr;
    engine::GameObject* panelfortiles = nullptr;
    engine::Text* fildWords = nullptr;
    engine::Text* progresText = nullptr;
    engine::Text* levelindexText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Slider* slide_progress = nullptr;
    // Places for others' buttons: the sound switch (its image is soundButtonImage), the hint
    // button and the rewarded-video button (hidden until an advert is offered). The banner docks
    // in the strip of screens::kBannerRoom at the bottom, which nothing else uses.
    engine::GameObject* soundButton = nullptr;
    // The top bar's way back to the level list; the list wires it to its return handler.
    engine::Button* backButton = nullptr;
    engine::Image* soundButtonImage = nullptr;
    engine::GameObject* hintButton = nullptr;
    engine::GameObject* VIDEOButton = nullptr;
    engine::GameObject* pleaseWaitPanel = nullptr;
    engine::Text* pleaseWaitText = nullptr;

    // The dialogs, hidden; each has "<name>_start" and "<name>_close" on its Animation, and a
    // "Window" card for its texts and buttons. "_close" hides the panel when it ends.
    engine::GameObject* ReglasPanel = nullptr;
    engine::GameObject* LevelComletedPanel = nullptr;
    engine::GameObject* RatePanel = nullptr;
    // The hint dialog, opened by the hint button.
    engine::GameObject* HintPanel = nullptr;
    // The coin store's panel, hidden and empty: the store fills it with its dialog. The hints open
    // it (active, then "PurchasePanel_start") when the coins fall short.
    engine::GameObject* Purchasewindow = nullptr;
};

// With LevelDirectStart::requestedLevel set, the screen opens that level by itself.
PlayScreen BuildPlayScreen(engine::GameObject* canvas);
