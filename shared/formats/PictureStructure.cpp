#include "formats/PictureStructure.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t Big32(Bytes file, std::size_t at)
{
    return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 | std::uint32_t(file[at + 2]) << 8 |
           file[at + 3];
}

std::uint32_t Little16(Bytes file, std::size_t at)
{
    return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8;
}

std::uint32_t Little32(Bytes file, std::size_t at)
{
    return Little16(file, at) | Little16(file, at + 2) << 16;
}

// Whether count bytes from `at` lie inside the file, without overflow.
bool Holds(Bytes file, std::size_t at, std::uint64_t count)
{
    return at <= file.size() && count <= file.size() - at;
}

// JPEG markers that stand alone, without a length: TEM, RST0-7, SOI.
bool StandsAlone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// After entropy-coded data only these may come: tables, another scan, restart markers' kin,
// comments, application data, the end.
bool MayFollowScan(std::uint8_t marker)
{
    return marker == 0xD9 || marker == 0xDA || marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDC ||
           marker == 0xDD || marker == 0xFE || (marker >= 0xE0 && marker <= 0xEF);
}

// Moves past entropy-coded data to the marker that ends it (its 0xFF); the data's own 0xFF
// bytes are followed by 0x00 or a restart marker.
std::size_t SkipScanData(Bytes file, std::size_t at)
{
    while (at + 1 < file.size()) {
        const void* next = std::memchr(file.data() + at, 0xFF, file.size() - at - 1);
        if (!next)
            break;
        at = std::size_t(static_cast<const std::uint8_t*>(next) - file.data());
        const std::uint8_t after = file[at + 1];
        if (after != 0x00 && after != 0xFF && !(after >= 0xD0 && after <= 0xD7))
            return at;
        ++at;
    }
    return file.size();
}

// The GIF sub-blocks from `at` up to their zero-length end: where they end, or 0 when the
// file ends first.
std::size_t SkipSubBlocks(Bytes file, std::size_t at)
{
    while (at < file.size()) {
        const std::size_t length = file[at];
        if (length == 0)
            return at + 1;
        at += 1 + length;
    }
    return 0;
}

// A chunk the picture cannot do without (IHDR, PLTE, IDAT, IEND): its type's first letter is
// upper case. libpng stops at a critical chunk whose checksum fails, printing its own line, and
// passes over an ancillary one; the same verdict is reached here before libpng sees the file.
bool Critical(Bytes file, std::size_t chunk)
{
    return (file[chunk + 4] & 0x20) == 0;
}

// The CRC over the chunk's type and data, as the four bytes after them give it.
bool ChecksumHolds(Bytes file, std::size_t chunk, std::uint32_t length)
{
    const uLong checksum = crc32(crc32(0, nullptr, 0), file.data() + chunk + 4, uInt(length + 4));
    return checksum == Big32(file, chunk + 8 + length);
}

} // namespace

PictureEnd PngEnd(Bytes file)
{
    // Chunks after the 8-byte signature: length, type, data, CRC; the last is IEND.
    std::size_t at = 8;
    while (Holds(file, at, 12)) {
        const std::uint32_t length = Big32(file, at);
        if (length > 0x7FFFFFFFu)
            return PictureEnd::Damaged;
        const bool end = file[at + 4] == 'I' && file[at + 5] == 'E' && file[at + 6] == 'N' && file[at + 7] == 'D';
        // libpng allocates a chunk's length before it reads the chunk: a metadata chunk longer
        // than the file is refused here (a 141-byte file claimed 2 GB of text). Pixel data that
        // the file ends inside is a cut file.
        if (!Holds(file, at, 12 + std::uint64_t(length))) {
            const bool pixels =
                file[at + 4] == 'I' && file[at + 5] == 'D' && file[at + 6] == 'A' && file[at + 7] == 'T';
            return pixels ? PictureEnd::Cut : PictureEnd::Damaged;
        }
        if (Critical(file, at) && !ChecksumHolds(file, at, length))
            return PictureEnd::Damaged;
        if (end)
            return PictureEnd::Whole;
        at += 12 + length;
    }
    return PictureEnd::Cut;
}

PictureEnd JpegEnd(Bytes file)
{
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8)
        return PictureEnd::Damaged;
    std::size_t at = 2;
    bool afterScan = false;
    int markers = 0, scans = 0;
    for (;;) {
        if (!Holds(file, at, 2))
            return PictureEnd::Cut;
        if (file[at] != 0xFF)
            return PictureEnd::Damaged;
        // Fill bytes may stand before a marker.
        while (at + 1 < file.size() && file[at + 1] == 0xFF)
            ++at;
        if (!Holds(file, at, 2))
            return PictureEnd::Cut;
        const std::uint8_t marker = file[at + 1];
        if (afterScan && !MayFollowScan(marker))
            return PictureEnd::Damaged;
        if (marker == 0xD9)
            return PictureEnd::Whole;
        if (marker != 0xDA && ++markers > JpegMostMarkers)
            return PictureEnd::TooManyMarkers;
        at += 2;
        if (StandsAlone(marker))
            continue;
        if (!Holds(file, at, 2))
            return PictureEnd::Cut;
        const std::uint32_t length = std::uint32_t(file[at]) << 8 | file[at + 1];
        if (length < 2 || !Holds(file, at, length))
            return PictureEnd::Damaged;
        at += length;
        afterScan = marker == 0xDA;
        if (afterScan) {
            if (++scans > JpegMostScans)
                return PictureEnd::TooManyScans;
            at = SkipScanData(file, at);
        }
    }
}

PictureEnd GifEnd(Bytes file)
{
    // Header and logical screen descriptor, then the global colour table when there is one.
    constexpr std::size_t ScreenEnd = 13;
    if (!Holds(file, 0, ScreenEnd))
        return PictureEnd::Cut;
    std::size_t at = ScreenEnd;
    if (file[10] & 0x80)
        at += 3u << ((file[10] & 7) + 1);
    // Extensions until the first image, which is the one shown.
    while (at < file.size()) {
        const std::uint8_t introducer = file[at];
        if (introducer == 0x21) {
            if (!Holds(file, at, 2))
                return PictureEnd::Cut;
            at = SkipSubBlocks(file, at + 2);
            if (at == 0)
                return PictureEnd::Cut;
        } else if (introducer == 0x2C) {
            if (!Holds(file, at, 10))
                return PictureEnd::Cut;
            const std::uint8_t flags = file[at + 9];
            at += 10;
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            // The LZW code size, then the image's data.
            if (!Holds(file, at, 1))
                return PictureEnd::Cut;
            return SkipSubBlocks(file, at + 1) == 0 ? PictureEnd::Cut : PictureEnd::Whole;
        } else if (introducer == 0x3B) {
            return PictureEnd::Damaged; // the end, with no picture before it
        } else {
            return PictureEnd::Damaged;
        }
    }
    return PictureEnd::Cut;
}

PictureSize GifCanvas(Bytes file)
{
    constexpr std::size_t ScreenEnd = 13;
    if (!Holds(file, 0, ScreenEnd))
        return {};
    std::size_t at = ScreenEnd;
    if (file[10] & 0x80)
        at += 3u << ((file[10] & 7) + 1);
    while (Holds(file, at, 2) && file[at] == 0x21) {
        at = SkipSubBlocks(file, at + 2);
        if (at == 0)
            return {};
    }
    if (!Holds(file, at, 10) || file[at] != 0x2C)
        return {};
    const std::int64_t width = std::int64_t(Little16(file, at + 1)) + Little16(file, at + 5);
    const std::int64_t height = std::int64_t(Little16(file, at + 3)) + Little16(file, at + 7);
    return {std::max<std::int64_t>(Little16(file, 6), width), std::max<std::int64_t>(Little16(file, 8), height)};
}

PictureEnd WebpEnd(Bytes file)
{
    // "RIFF", the size of what follows, "WEBP".
    if (!Holds(file, 0, 12))
        return PictureEnd::Cut;
    return Holds(file, 8, Little32(file, 4)) ? PictureEnd::Whole : PictureEnd::Cut;
}

namespace {

constexpr std::uint64_t AlwaysFills = 256 * 256;

bool WithinRatio(Bytes file, std::int64_t width, std::int64_t height, std::uint64_t pixelsPerByte)
{
    if (width <= 0 || height <= 0)
        return false;
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    return pixels <= AlwaysFills || pixels / pixelsPerByte <= file.size();
}

} // namespace

bool PngCanFill(Bytes file, std::int64_t width, std::int64_t height)
{
    if (!Holds(file, 0, 26) || width <= 0 || height <= 0)
        return false;
    // Samples per pixel by colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
    constexpr std::uint8_t Samples[7] = {1, 0, 3, 1, 2, 0, 4};
    const std::uint8_t depth = file[24], type = file[25];
    if (type > 6 || Samples[type] == 0 || depth == 0 || depth > 16)
        return false;
    // Each row is its filter byte and its samples; deflate makes at most 1032 bytes of one.
    const std::uint64_t rowBytes = (std::uint64_t(width) * Samples[type] * depth + 7) / 8 + 1;
    return rowBytes * std::uint64_t(height) <= AlwaysFills || rowBytes * std::uint64_t(height) / 1032 <= file.size();
}

bool JpegCanFill(Bytes file, std::int64_t width, std::int64_t height)
{
    // Arithmetic coding (SOF9 to SOF15, but not DHT's 0xC4 and JPG's 0xC8 or DAC's 0xCC) has
    // no bit per block; it is held to the bound of the others.
    bool arithmetic = false;
    for (std::size_t at = 2; at + 3 < file.size() && file[at] == 0xFF;) {
        const std::uint8_t marker = file[at + 1];
        if (marker >= 0xC9 && marker <= 0xCF && marker != 0xCC) {
            arithmetic = true;
            break;
        }
        if (marker == 0xDA)
            break;
        at += 2 + (std::size_t(file[at + 2]) << 8 | file[at + 3]);
    }
    return WithinRatio(file, width, height, arithmetic ? 65536 : 64 * 8);
}

bool GifCanFill(Bytes file, std::int64_t width, std::int64_t height)
{
    return WithinRatio(file, width, height, 4096);
}

bool AnyCanFill(Bytes file, std::int64_t width, std::int64_t height)
{
    return WithinRatio(file, width, height, 65536);
}

namespace {

// A TIFF's numbers, in the byte order its header names.
struct TiffBytes {
    Bytes file;
    bool big;
    std::uint32_t Get16(std::size_t at) const
    {
        return big ? std::uint32_t(file[at]) << 8 | file[at + 1] : Little16(file, at);
    }
    std::uint32_t Get32(std::size_t at) const { return big ? Big32(file, at) : Little32(file, at); }
};

// A SHORT or LONG entry's first value, in the entry or where it points.
bool TiffFirstValue(const TiffBytes& tiff, std::size_t entry, std::uint32_t& value)
{
    const std::uint32_t type = tiff.Get16(entry + 2);
    const std::uint64_t count = tiff.Get32(entry + 4);
    const std::uint64_t size = type == 3 ? 2 : type == 4 ? 4 : 0;
    if (size == 0 || count == 0)
        return false;
    std::size_t at = entry + 8;
    if (size * count > 4) {
        at = tiff.Get32(entry + 8);
        if (!Holds(tiff.file, at, size))
            return false;
    }
    value = size == 2 ? tiff.Get16(at) : tiff.Get32(at);
    return true;
}

} // namespace

TiffLayout TiffFirstLayout(Bytes file)
{
    TiffLayout layout;
    if (file.size() < 8 || file[0] != file[1] || (file[0] != 'I' && file[0] != 'M'))
        return layout;
    const TiffBytes tiff{file, file[0] == 'M'};
    if (tiff.Get16(2) != 42)
        return layout;
    const std::size_t directory = tiff.Get32(4);
    if (!Holds(file, directory, 2))
        return layout;
    const std::uint32_t entries = tiff.Get16(directory);
    if (!Holds(file, directory + 2, std::uint64_t(entries) * 12))
        return layout;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t(i) * 12;
        std::uint32_t value = 0;
        if (!TiffFirstValue(tiff, entry, value))
            continue;
        switch (tiff.Get16(entry)) {
        case 258:
            layout.bitsPerSample = int(std::min<std::uint32_t>(value, 0xFFFF));
            break;
        case 277:
            layout.samplesPerPixel = int(std::min<std::uint32_t>(value, 0xFFFF));
            break;
        case 284:
            layout.planarConfiguration = int(std::min<std::uint32_t>(value, 0xFFFF));
            break;
        case 338:
            if (tiff.Get16(entry + 2) == 3 && tiff.Get32(entry + 4) == 1) {
                layout.extraSampleAt = entry + 8;
                layout.extraSample = int(value);
            }
            break;
        default:
            break;
        }
    }
    layout.found = true;
    return layout;
}
