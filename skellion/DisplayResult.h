#pragma once

// Results of the display operations: 0 for success, otherwise one of these.
namespace DisplayResult {
inline constexpr int Ok = 0;
inline constexpr int WasStillDrawing = 0x8876021C;
inline constexpr int SurfaceLost = 0x887601C2;
inline constexpr int Generic = 0x80004005;
inline constexpr int Unsupported = 0x80004001;
} // namespace DisplayResult
