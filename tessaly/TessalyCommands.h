#pragma once

#include <array>

#include "MagnificationItem.h"

// Tessaly's own command numbers.
namespace TessalyCommands {

// The magnification items: not one range, so a table.
inline constexpr std::array<MagnificationItem, 4> Magnifications = {{
    {32771, 1, "&1x Magnification"},
    {32772, 2, "&2x Magnification"},
    {32801, 3, "&3x Magnification"},
    {32802, 4, "&4x Magnification"},
}};

inline constexpr int FactorFirst = 32776;   // to 32787, one per entry of the factor table
inline constexpr int FactorLast = 32787;
inline constexpr int ChannelFirst = 32788;  // to 32798, one per channel
inline constexpr int ChannelLast = 32798;
inline constexpr int Increase = 32799;
inline constexpr int Decrease = 32800;

} // namespace TessalyCommands
