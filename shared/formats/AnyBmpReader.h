#pragma once

class ByteStream;
class DibImage;
struct ColourConversion;
struct FileStatus;

// Reads any Windows or OS/2 bitmap: headers of 12 (OS/2 1.x), 16 to 64 (OS/2 2.x), 40, 52, 56,
// 108 and 124 bytes; 1, 2, 4 and 8 bits with a colour table, uncompressed or run-length coded
// (RLE4, RLE8); 16 and 32 bits with bit-field masks of any width and place; 24 bits,
// uncompressed or RLE24; 64 bits. Indexed pictures come out as 8-bit pictures with the file's
// colour table, all others as 24-bit ones, alpha dropped and the colour kept as stored. A
// header's calibrated RGB or embedded profile is converted to sRGB (an 8-bit picture's colour
// table), and *conversion says from what. Starts at the stream's current position, the start of
// the file. False, with the image empty and the reason in *status, for a damaged file or a kind
// the format does not have.
bool ReadAnyBmp(ByteStream& stream, DibImage& image, FileStatus* status = nullptr,
                ColourConversion* conversion = nullptr);
