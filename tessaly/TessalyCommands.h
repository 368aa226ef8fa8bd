#pragma once

#include <array>

#include "MagnificationItem.h"
#include "PictureDifference.h"

// Tessaly's own command numbers.
namespace TessalyCommands {

// The magnification items: not one range, so a table.
inline constexpr std::array<MagnificationItem, 4> Magnifications = {{
    {32771, 1, "&1x Magnification"},
    {32772, 2, "&2x Magnification"},
    {32801, 3, "&3x Magnification"},
    {32802, 4, "&4x Magnification"},
}};

inline constexpr int FactorFirst = 32776; // to 32787, one per entry of the factor table
inline constexpr int FactorLast = 32787;
inline constexpr int ChannelFirst = 32788; // to 32798, one per channel
inline constexpr int ChannelLast = 32798;
inline constexpr int Increase = 32799;
inline constexpr int Decrease = 32800;
inline constexpr int Difference = 32803;
inline constexpr int GainFirst = 32804; // to 32806, one per entry of DifferenceGains
inline constexpr int GainLast = 32806;
inline constexpr int Split = 32807;
static_assert(GainLast - GainFirst + 1 == int(DifferenceGains.size()));

} // namespace TessalyCommands
