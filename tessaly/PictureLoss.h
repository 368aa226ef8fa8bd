#pragma once

#include <array>
#include <string>

class DibImage;

// How far a processed picture is from its source: the peak signal-to-noise ratio of red,
// green and blue, and of all three together, in decibels (infinite for a channel that did not
// change).
struct PictureLoss {
    std::array<double, 3> channels{}; // red, green, blue
    double all = 0.0;
    bool valid = false; // false when the two pictures cannot be compared

    bool Identical() const;
    // "PSNR 38.21 dB", or "identical" when nothing changed.
    std::string PaneText() const;
    // "PSNR R 38.20 G 41.02 B 36.77 all 38.21", "inf" for a channel that did not change.
    std::string LineText() const;
};

// Compares the pictures pixel by pixel in one pass: same width and height, any depth (8-bit
// pictures through their colour tables).
PictureLoss MeasureLoss(const DibImage& source, const DibImage& processed);
