// Small builders for UI tests: a runner without a renderer on the fixed clock, and boxes and
// buttons placed by their centre in canvas pixels (y down), the way a test reads a screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/runtime/GameRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace uitest {

using namespace engine;

// An object of `size` whose centre is at canvas pixel `center` (y down).
inline GameObject* BoxAt(GameObject* parent, const char* name, Vector2 center, Vector2 size) {
    GameObject* o = parent->AddChild(name);
    RectTransform* rt = RectTransform::Of(o);
    rt->sizeDelta = size;
    o->SetPosition(RectTransform::ScreenToWorld(center));
    return o;
}

inline Button* ButtonAt(GameObject* parent, const char* name, Vector2 center, Vector2 size,
                        int* clicks) {
    GameObject* o = BoxAt(parent, name, center, size);
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// A runner holding one scene made by `build` under a full-canvas root called "Canvas".
class UiTest : public ::testing::Test {
protected:
    void Build(std::function<void(GameObject* canvas)> build,
               GameRunner::RendererKind renderer = GameRunner::RendererKind::None) {
        GameRunner::Options o;
        o.renderer = renderer;
        o.quietLog = true;
        run = std::make_unique<GameRunner>(o);
        ASSERT_EQ(run->StartError(), "");
        run->Register(0, "test", [build](Scene& s) {
            GameObject* canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<Canvas>();
            build(canvas);
        });
        ASSERT_TRUE(run->LoadScene(0));
        run->Frames(1);
    }

    std::unique_ptr<GameRunner> run;
};

}  // namespace uitest
