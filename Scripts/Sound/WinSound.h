// Holds the win event that the play controller fires when a level is completed with sound on;
// the scene sets its listeners (the win fanfare).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"

class WinSound : public engine::Component {
public:
    class Sou : public engine::Event {};

    Sou sou;

    void ClickSound() { sou.Invoke(); }
};
