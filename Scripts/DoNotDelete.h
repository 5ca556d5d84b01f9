// Keeps its object (the sound object of the language screen) alive across scene loads.
#pragma once

#include "engine/core/Component.h"

class DoNotDelete : public engine::Component {
public:
    void Start() override;
};
