// The look shared by the language screen, the level list and the dialogs: the palette and a few
// small makers of boxes, labels and buttons, placed the way the scene builders read.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace screens {

inline constexpr engine::Color kBackground = engine::Color::FromBytes(244, 239, 251);
inline constexpr engine::Color kCard = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color kViolet = engine::Color::FromBytes(124, 92, 250);
inline constexpr engine::Color kVioletSoft = engine::Color::FromBytes(231, 224, 255);
inline constexpr engine::Color kInk = engine::Color::FromBytes(61, 53, 81);
inline constexpr engine::Color kMuted = engine::Color::FromBytes(150, 143, 170);
inline constexpr engine::Color kGreen = engine::Color::FromBytes(46, 204, 113);
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 200, 61);
inline constexpr engine::Color kCoral = engine::Color::FromBytes(255, 122, 122);
// Inks for where the ones above do not read: small text on tinted cards, green words on white.
inline constexpr engine::Color kMutedOnTint = engine::Color::FromBytes(96, 88, 118);
inline constexpr engine::Color kGreenInk = engine::Color::FromBytes(20, 122, 62);
// The strip along the bottom of the screen kept free for the advert banner.
inline constexpr float kBannerRoom = 100;
inline constexpr engine::Color kDim = engine::Color(0.12f, 0.08f, 0.22f, 0.55f);

// An object under `parent` pinned at `anchor` of it, its pivot there too, offset by `pos` pixels
// (y up, as in a rectangle).
engine::GameObject* Box(engine::GameObject* parent, const char* name, engine::Vector2 size,
                        engine::Vector2 pos, engine::Vector2 anchor = {0.5f, 1.0f});
// A rounded shape on the object, with a soft shadow when asked.
engine::Image* Fill(engine::GameObject* o, engine::Color c, float radius, bool shadow = false);
// A label stretched over its parent (less `inset` pixels on each side).
engine::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, int size,
                    engine::Color color, bool bold = false,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, float inset = 0);
// A rounded button with a bold label that shrinks to fit.
engine::Button* MakeButton(engine::GameObject* parent, const char* name, const std::string& label,
                           engine::Vector2 size, engine::Vector2 pos, engine::Color fill,
                           engine::Color ink, engine::Vector2 anchor = {0.5f, 1.0f},
                           int fontSize = 34);
// Makes sure the scene's root holds a Canvas and paints the soft background.
void PrepareCanvas(engine::GameObject* canvas);

}  // namespace screens
