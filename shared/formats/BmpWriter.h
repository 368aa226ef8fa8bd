#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/PictureRowSource.h"
#include "picture/DibImage.h"

struct FileStatus;

enum class BmpCoding { Uncompressed, RunLength8 };

// Writes the picture as a BMP file with a 40-byte header: 8 bits with its 256-entry colour
// table, 24 or 32 bits, as the image holds it; run-length coding applies to 8-bit pictures
// only. Uncompressed rows go to the file straight from the picture's memory, which already has
// the file's layout. The file replaces an earlier one only when everything was written; a name
// that is not a regular file is refused and left alone. False, with the reason in *status,
// when the picture is empty, its file would pass the 4 GiB that BMP's size fields hold, or the
// file cannot be written.
bool WriteBmp(const DibImage& image, const char* fileName, BmpCoding coding = BmpCoding::Uncompressed,
              FileStatus* status = nullptr);

// Writes the same uncompressed file as WriteBmp of a picture that holds those rows, made a band
// of rows at a time into one buffer of about 4 MiB (at least one row), whatever the picture's
// size; the same refusals and the same rename into place. EmptyPicture when the source has no
// size, depth or rows.
bool WriteBmp(const PictureRowSource& source, const char* fileName, FileStatus* status = nullptr);

// Whether an uncompressed picture of that size and depth fits a BMP file's signed 32-bit width
// and height and its 32-bit size fields, so that a caller can ask before it makes the picture.
bool BmpFileFits(std::int64_t width, std::int64_t height, int bytesPerPixel);

// The same file's bytes in memory, for tools that make sample and test files. Empty when
// WriteBmp would refuse the picture.
std::vector<std::uint8_t> EncodeBmp(const DibImage& image, BmpCoding coding = BmpCoding::Uncompressed);
