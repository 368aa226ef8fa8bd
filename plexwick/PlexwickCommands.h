#pragma once

#include <array>

#include "MagnificationItem.h"

// Plexwick's own command numbers.
namespace PlexwickCommands {

inline constexpr int Interlace = 32771;
inline constexpr int NextField = 32772;
// 1x, 2x, 4x, 8x and 16x, one range of ids.
inline constexpr std::array<MagnificationItem, 5> Magnifications = {{
    {32773, 1, "&1x Magnification"},
    {32774, 2, "&2x Magnification"},
    {32775, 4, "&4x Magnification"},
    {32776, 8, "&8x Magnification"},
    {32777, 16, "1&6x Magnification"},
}};
inline constexpr int MagnificationFirst = Magnifications.front().id;
inline constexpr int MagnificationLast = Magnifications.back().id;

} // namespace PlexwickCommands
