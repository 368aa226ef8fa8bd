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
    // Whole, but with more of what costs a decoder time than any picture has (JPEG).
    TooManyMarkers,
    TooManyScans,
};

// libjpeg keeps each comment and Exif segment that Qt asks it for in a list that it walks to
// the end for every new one, so a flood of them, before the scans or between them, costs the
// square of their count (200 000 took a minute). Besides its scans a picture has a few tables
// (a progressive one a table before each scan) and a few metadata blocks; an ICC profile, the
// longest run of them, is split into at most 255.
constexpr int JpegMostMarkers = 1000;
// Every scan of a progressive JPEG is another pass over the whole picture (20 000 took 19 s).
// Encoders write about ten; libjpeg-turbo advises a limit and its own fuzzers take 500.
constexpr int JpegMostScans = 500;

PictureEnd PngEnd(std::span<const std::uint8_t> file);
PictureEnd JpegEnd(std::span<const std::uint8_t> file);
PictureEnd GifEnd(std::span<const std::uint8_t> file);
PictureEnd WebpEnd(std::span<const std::uint8_t> file);

// The size of the picture that Qt's GIF reader makes, which is not the first image's size that
// it reports: the logical screen of the file's header, or, where that is 0, the first image's
// extent from the screen's corner. The larger of the two in each direction is given, so that
// neither can pass the bounds unseen; 0 x 0 when the file has no image.
struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
PictureSize GifCanvas(std::span<const std::uint8_t> file);

// Whether the file has data enough for a picture of that size, by the most pixels that the
// format's coding can make of a byte: a few hundred bytes claiming a picture of gigabytes,
// which some of Qt's readers would allocate and fill, are refused before any allocation.
// Deflate makes at most 1032 bytes of a byte (PNG, exactly, from its header's depth);
// Huffman-coded JPEG needs a bit per 8 x 8 block; GIF's LZW codes of 12 bits stand for at
// most 4096 pixels. Formats whose
// coders have no such limit (WebP, TIFF, arithmetic-coded JPEG) are held to 65536 pixels a
// byte. Small pictures (up to 256 x 256) always pass.
bool PngCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool JpegCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool GifCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);
bool AnyCanFill(std::span<const std::uint8_t> file, std::int64_t width, std::int64_t height);

// What the importer needs of a classic TIFF's first directory (BigTIFF and files whose
// directory is not whole give `found` false). Qt reads 16-bit and float samples row by row as
// if they were interleaved, so samples stored plane by plane would come out wrong; and it reads
// 8-bit alpha through libtiff's premultiplying reader, so the stored colour under unassociated
// alpha is lost.
struct TiffLayout {
    bool found = false;
    int bitsPerSample = 1;
    int samplesPerPixel = 1;
    int planarConfiguration = 1; // 2: each sample in its own plane
    // Where the file holds its single ExtraSamples value (0 when it has none or several), and
    // that value (1 associated alpha, 2 unassociated).
    std::size_t extraSampleAt = 0;
    int extraSample = 0;
};
TiffLayout TiffFirstLayout(std::span<const std::uint8_t> file);
