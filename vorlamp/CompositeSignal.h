#pragma once

#include <vector>

#include "ColourTriple.h"

// The composite signal of one colour across a line: the level Y with the subcarrier of
// amplitude sqrt(I² + Q²) riding on it, two subcarrier periods over the line's samples.
namespace CompositeLimits {
inline constexpr double Lower = -0.2;
inline constexpr double Upper = 1.2;
// The corrections aim 0.001 inside the limits: at 1.199 and -0.199.
inline constexpr double Margin = 0.001;
inline constexpr double UpperTarget = 1.199;
inline constexpr double LowerTargetMagnitude = 0.199;
} // namespace CompositeLimits

// The levels at the W sample positions of a line; with clip, cut at the limits.
std::vector<double> SampleCompositeLine(const ColourTriple& yiq, int width, bool clip);

// 0 when the colour's signal stays within the limits, otherwise the extreme that leaves them
// (the upper one is tested first).
double CompositeExcursion(double r, double g, double b);

// Both bring an out-of-range colour just inside the limits and leave an in-range one as it is:
// FixLuminance scales the whole colour, FixSaturation keeps Y and shrinks the chroma.
void FixLuminance(double& r, double& g, double& b);
void FixSaturation(double& r, double& g, double& b);
