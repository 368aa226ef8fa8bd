#pragma once

#include <cstdint>
#include <span>

// Whether a file of a format that Qt's readers decode holds the whole of its first picture, as
// far as its structure tells without decoding: the chunks, markers, blocks or rows that the
// format says come, up to the end of the first picture. Some of Qt's readers show a cut file's
// top rows (and fill the rest) and report success; a file that fails here is not decoded.
enum class PictureEnd : std::uint8_t {
    Whole,
    Cut,      // the file ends before the picture does
    Damaged,  // the structure breaks before the end
};

PictureEnd PngEnd(std::span<const std::uint8_t> file);
PictureEnd JpegEnd(std::span<const std::uint8_t> file);
PictureEnd GifEnd(std::span<const std::uint8_t> file);
PictureEnd BmpEnd(std::span<const std::uint8_t> file);
PictureEnd WebpEnd(std::span<const std::uint8_t> file);
