// The root of a UI tree. Scene builders put one on each root object that holds UI; it covers the
// 720x1280 canvas. Roots draw in order of sortingOrder (then scene order): higher is on top.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    std::string TypeName() const override { return "Canvas"; }
    void Awake() override;  // makes the object's rectangle the full canvas

    int sortingOrder = 0;
};

}  // namespace engine
