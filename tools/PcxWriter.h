#pragma once

#include <cstdint>
#include <vector>

class DibImage;

// An 8-bit picture as a PCX file: one plane, run-length coded, an even number of bytes per
// line (the filler coded as a literal byte) and the 256-colour palette at the end.
// Empty when the image is not an 8-bit picture.
std::vector<std::uint8_t> EncodePcx(const DibImage& image);

// A 24-bit picture as a PCX file: each scan line its red, green and blue planes of 8 bits, each
// plane run-length coded on its own to an even number of bytes; no palette at the end.
// Empty when the image is not a 24-bit picture.
std::vector<std::uint8_t> EncodeRgbPcx(const DibImage& image);
