// The advertising SDK's codes for the kinds of advert it serves; the game passes them to every
// SDK call and keeps its own copies in its advert controller.
#pragma once

namespace engine::AdType {

inline constexpr int Banner = 8;
inline constexpr int Interstitial = 3;
inline constexpr int Rewarded = 128;

}  // namespace engine::AdType
