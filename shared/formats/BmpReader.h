#pragma once

#include <cstddef>
#include <cstdint>

class ByteStream;
class DibImage;
struct BmpHeader;
struct FileStatus;

// Reads a Windows bitmap with a 40-byte header: 8 bits with a colour table (uncompressed or
// run-length coded), 24 or 32 bits uncompressed. Starts at the stream's current position,
// the start of the file. False, with the image empty and the reason in *status, for anything
// else.
bool ReadBmp(ByteStream& stream, DibImage& image, FileStatus* status = nullptr);

// Decodes 8-bit run-length coded rows (bottom row first) into the image. Returns the number of
// rows decoded: the image's height on success, 0 (with the reason in *status) on failure.
int DecodeRle8(DibImage& image, const std::uint8_t* data, std::size_t length, FileStatus* status = nullptr);

// The 14-byte file header, from the stream's place: NotAPicture unless it starts with "BM",
// EndsInHeader when the file is shorter. Both BMP readers start with it.
bool ReadBmpFileHeader(ByteStream& stream, BmpHeader& header, FileStatus* status);
