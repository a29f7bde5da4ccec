// The colours of the game's art: jade and teal for the table and the tile edges, ivory faces, warm gold
// highlights, and the traditional suit colours.
#pragma once

#include "Canvas.h"

namespace ArtGen::Palette
{

inline constexpr Rgb kIvoryLight = Rgb::Hex(0xfffbf1);
inline constexpr Rgb kIvoryShade = Rgb::Hex(0xefe3c6);
inline constexpr Rgb kIvoryOutline = Rgb::Hex(0xc9b98f);
inline constexpr Rgb kBone = Rgb::Hex(0xe2d3a8);
inline constexpr Rgb kJadePale = Rgb::Hex(0xa8e0c8);
inline constexpr Rgb kJadeLight = Rgb::Hex(0x5fb89a);
inline constexpr Rgb kJadeDeep = Rgb::Hex(0x23715c);
inline constexpr Rgb kJadeOutline = Rgb::Hex(0x174d3f);
inline constexpr Rgb kGold = Rgb::Hex(0xe0a526);
inline constexpr Rgb kGoldGlow = Rgb::Hex(0xffc94a);
inline constexpr Rgb kHintGlow = Rgb::Hex(0x8ff7e0);
inline constexpr Rgb kHintRim = Rgb::Hex(0x2fd6b0);

inline constexpr Rgb kDotBlue = Rgb::Hex(0x1d4f9c);
inline constexpr Rgb kDotGreen = Rgb::Hex(0x1f7a45);
inline constexpr Rgb kDotRed = Rgb::Hex(0xc3282e);
inline constexpr Rgb kBambooGreen = Rgb::Hex(0x1f8a4c);
inline constexpr Rgb kBambooDark = Rgb::Hex(0x0f5a30);
inline constexpr Rgb kBambooLight = Rgb::Hex(0x6fcf8a);
inline constexpr Rgb kAccentRed = Rgb::Hex(0xc8262d);
inline constexpr Rgb kInk = Rgb::Hex(0x1a2238);
inline constexpr Rgb kNumeralBlue = Rgb::Hex(0x1b2a5c);
inline constexpr Rgb kDragonGreen = Rgb::Hex(0x17804a);
inline constexpr Rgb kFrameBlue = Rgb::Hex(0x2a5db0);

} // namespace ArtGen::Palette
