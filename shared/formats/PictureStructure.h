#pragma once

#include <cstdint>
#include <span>

// Whether a file of a format that Qt's readers decode holds the whole of its first picture, as
// far as its structure tells without decoding: the chunks, markers, blocks or rows that the
// format says come, up to the end of the first picture. Some of Qt's readers show a cut file's
// top rows (and fill the rest) and report success; a file that fails here is not decoded.
enum class PictureEnd : std::uint8_t {
    Whole,
    Cut,     // the file ends before the picture does
    Damaged, // the structure breaks before the end
};

PictureEnd PngEnd(std::span<const std::uint8_t> file);
PictureEnd JpegEnd(std::span<const std::uint8_t> file);
PictureEnd GifEnd(std::span<const std::uint8_t> file);
PictureEnd BmpEnd(std::span<const std::uint8_t> file);
PictureEnd WebpEnd(std::span<const std::uint8_t> file);

// Whether the file has data enough for a picture of that size, by the most pixels that the
// format's coding can make of a byte: a few hundred bytes claiming a picture of gigabytes,
// which some of Qt's readers would allocate and fill, are refused before any allocation.
// Deflate makes at most 1032 bytes of a byte (PNG, exactly, from its header's depth);
// Huffman-coded JPEG needs a bit per 8 x 8 block; GIF's LZW codes of 12 bits stand for at
// most 4096 pixels; a BMP's RLE jump skips at most 255 x 255 pixels in 4 bytes. Formats whose
// coders have no such limit (WebP, TIFF, arithmetic-coded JPEG) are held to 65536 pixels a
// byte. Small pictures (up to 256 x 256) always pass.
bool PngCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool JpegCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool GifCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool BmpCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool AnyCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
