#pragma once

#include <cstdint>
#include <vector>

class DibImage;

enum class BmpCoding { Uncompressed, RunLength8 };

// The picture as a BMP file with a 40-byte header: 8 bits with its 256-entry colour table,
// 24 or 32 bits, as the image holds it. Run-length coding applies to 8-bit pictures only.
// Empty when the image is empty or the coding does not fit its depth.
std::vector<std::uint8_t> EncodeBmp(const DibImage& image, BmpCoding coding = BmpCoding::Uncompressed);

// Writes EncodeBmp's bytes to the file through a temporary file that replaces it only when
// everything was written, so a failed write leaves any earlier file as it was.
bool WriteBmp(const DibImage& image, const char* fileName,
              BmpCoding coding = BmpCoding::Uncompressed);
