// Places children from left to right (a row of buttons, a row of answer squares).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
    void Apply() override;

    float spacing = 0;
    // Children take the group's inner height.
    bool childForceExpandHeight = false;
    bool fitWidth = false;
};

}  // namespace engine
