// The record on every letter tile: which word and slice it shows, its images and labels, and
// whether it is selected or solved. The tile board makes tiles with it; the play controller and
// the hints read and change it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Outline;
class Text;
}  // namespace engine

class PrefabComponents : public engine::Component {
public:
    std::string TypeName() const override { return "PrefabComponents"; }

    // Hides the tile; the template's own controls may call it.
    void Close();

    // The tile's own object.
    engine::GameObject* tileBut = nullptr;
    // Index of the tile's word in the board's word list; -1 until the tile is made.
    int index = -1;
    // Number of the tile's slice within its word, from 0; -1 until the tile is made.
    int hintindex = -1;
    engine::Image* border = nullptr;
    // The face: white while unselected, the selection colour while selected.
    engine::Image* fullImage = nullptr;
    engine::Image* back_sprite = nullptr;
    // The outline the hints colour to mark a tile.
    engine::Outline* bord = nullptr;
    // The slice in upper case: dark grey while unselected, white while selected.
    engine::Text* textBut = nullptr;
    // The order number a hint shows on the tile; empty otherwise.
    engine::Text* poriadokText = nullptr;
    bool click = false;
    bool solved = false;
    std::string type;
    // Entry 0 plays when the tile's word is found.
    std::vector<std::string> nameAnim;
};
