#pragma once

// Plexwick's own command numbers.
namespace PlexwickCommands {

inline constexpr int Interlace = 32771;
inline constexpr int NextField = 32772;
// 1x, 2x, 4x, 8x and 16x: the magnification is 1 shifted left by (id - MagnificationFirst).
inline constexpr int MagnificationFirst = 32773;
inline constexpr int MagnificationLast = 32777;

} // namespace PlexwickCommands
