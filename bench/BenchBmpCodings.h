#pragma once

// The BMP kinds only the reader of the whole format takes, written for the read benchmarks:
// BmpWriter writes 8, 24 and 32 bits and RLE8 alone.
#include <cstdint>
#include <vector>

class DibImage;

namespace Bench {

// An 8-bit picture whose indices are all below 16, as 4 bits a pixel with a 16-entry table:
// uncompressed, or run-length coded (RLE4).
std::vector<std::uint8_t> EncodeBmp4(const DibImage& image, bool runLength);

// A 24-bit picture as 16 bits a pixel in 5-6-5 bit fields (each channel's top bits).
std::vector<std::uint8_t> EncodeBmp565(const DibImage& image);

} // namespace Bench
