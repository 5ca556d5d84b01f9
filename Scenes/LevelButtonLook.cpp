#include "Scenes/LevelButtonLook.h"

#include "Scenes/ScreensUi.h"
#include "Scripts/LevelPrefabComponent.h"

namespace {

using engine::Color;
using Kind = engine::Sketch::Part::Kind;

constexpr Color kLockBack = Color::FromBytes(238, 234, 246);
constexpr Color kTrack = Color::FromBytes(232, 226, 244);

engine::Sketch::Part Shape(engine::ScreenRect r, float radius, Color c, bool shadow = false) {
    engine::Sketch::Part p;
    p.rect = r;
    p.radius = radius;
    p.color = c;
    p.shadow = shadow;
    return p;
}

engine::Sketch::Part Glyph(engine::ScreenRect r, const char* text, int size, Color c) {
    engine::Sketch::Part p;
    p.kind = Kind::Glyph;
    p.rect = r;
    p.text = text;
    p.fontSize = size;
    p.bold = true;
    p.color = c;
    return p;
}

}  // namespace

void LevelButtonLook::Parts(std::vector<Part>& out) const {
    using namespace screens;
    Part card = Shape({0, 0, kSize.x, kSize.y}, 34, kCard, true);
    // Pressed or not tappable, the card darkens; what is on it keeps its colours.
    card.tinted = true;
    out.push_back(card);
    if (!record) return;

    // The thumbnail, tinted with the placeholder's soft violet; the check sits on its corner.
    Part thumb = Shape({14, 14, 120, 120}, 24, kVioletSoft);
    thumb.kind = Kind::Picture;
    thumb.picture = &record->fullImage;
    out.push_back(thumb);
    if (record->check) {
        out.push_back(Shape({112, -4, 40, 40}, 20, kGreen, true));
        out.push_back(Glyph({112, -4, 40, 40}, "✓", 24, kCard));
    }

    out.push_back(Shape({152, 94, 330, 20}, 10, kTrack));
    if (float f = record->slider.Fraction(); f > 0) {
        out.push_back(Shape({152, 94, 330 * f, 20}, 10, kViolet));
    }

    if (record->playBadge) {
        out.push_back(Shape({542, 42, 64, 64}, 32, kViolet, true));
        out.push_back(Glyph({546, 46, 56, 56}, "▶", 30, kCard));
    }
    // A padlock drawn from rounded shapes: the shackle is a ring (a pill with a pill of the
    // lock's colour inside it), the body a rounded block over its lower half.
    if (record->lockIm) {
        out.push_back(Shape({542, 42, 64, 64}, 32, kLockBack));
        out.push_back(Shape({561, 51, 26, 30}, 13, kMuted));
        out.push_back(Shape({567, 55, 14, 20}, 7, kLockBack));
        out.push_back(Shape({557, 70, 34, 24}, 6, kMuted));
    }
}
