#pragma once

#include <array>

class DibImage;

// The gains the difference picture is made with, in the order of their menu items.
inline constexpr std::array<int, 3> DifferenceGains = {1, 4, 16};
inline constexpr int DefaultDifferenceGain = 4;

// Makes `difference` the picture of where a processed picture departs from its source: per
// red, green and blue the absolute difference times gain, clipped to 255, as a 24-bit picture
// of their size (8-bit pictures through their colour tables). Writes into difference's own
// memory when it already is a 24-bit picture of that size. False, difference empty, when the
// two differ in size or the memory cannot be had.
bool MakeDifferencePicture(const DibImage& source, const DibImage& processed, int gain, DibImage& difference);
