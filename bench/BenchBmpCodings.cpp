/*
 * Turns a picture in memory into the bytes of a whole BMP file, at 4 bits a pixel (plain or
 * run-length coded) or at 16. Both encoders have Start lay down the header with the table or masks
 * behind it, then add the pixels, bottom row first. Start needs the pixels' byte count, so the
 * 4-bit encoder codes them beforehand, while the 16-bit one computes the count from its stride.
 */
#include "BenchBmpCodings.h"

#include <algorithm>
#include <iterator>

#include "formats/BmpHeader.h"
#include "picture/DibImage.h"

namespace Bench {

namespace {

constexpr std::uint32_t Rle4 = 2, BitFields = 3;
constexpr int TableEntries = 16;
constexpr int MaxCode = 255;
constexpr std::int32_t PixelsPerMetre = 2835;

// The headers and what follows them before the pixels (table or masks), sizes filled in.
std::vector<std::uint8_t> Start(const DibImage& image, int bits, std::uint32_t compression,
                                const std::vector<std::uint8_t>& between, std::size_t pixelBytes)
{
    BmpHeader header;
    // The pixels begin behind the table's 64 bytes or the masks' 12; the caller must append
    // exactly pixelBytes bytes for these sizes to hold.
    header.pixelOffset = std::uint32_t(BmpHeader::Size + between.size());
    header.fileSize = std::uint32_t(header.pixelOffset + pixelBytes);
    header.width = image.Width();
    header.height = image.Height();
    header.bitsPerPixel = std::uint16_t(bits);
    header.compression = compression;
    header.imageSize = std::uint32_t(pixelBytes);
    header.xPixelsPerMetre = header.yPixelsPerMetre = PixelsPerMetre;
    header.coloursUsed = bits == 4 ? TableEntries : 0;
    std::uint8_t bytes[BmpHeader::Size];
    header.Store(bytes);
    std::vector<std::uint8_t> file(sizeof bytes + between.size());
    std::copy(std::begin(bytes), std::end(bytes), file.begin());
    std::copy(between.begin(), between.end(), file.begin() + sizeof bytes);
    return file;
}

std::vector<std::uint8_t> Table(const DibImage& image)
{
    RgbQuad entries[TableEntries];
    image.GetColourTable(0, TableEntries, entries);
    std::vector<std::uint8_t> table;
    for (const RgbQuad& entry : entries)
        table.insert(table.end(), {entry.blue, entry.green, entry.red, 0});
    return table;
}

void Append16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.insert(out.end(), {std::uint8_t(value), std::uint8_t(value >> 8)});
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low half first, as BMP is little-endian: 0x07E0 goes out as E0 07 00 00.
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

// How many pixels from x repeat the pair at x (a, b, a, b, ...), which one RLE4 run codes.
int PairRun(const std::uint8_t* row, int width, int x)
{
    // At n = 1 a pixel is compared with itself, so only the row's last pixel gives 1. For 5 6 5 6
    // 7 the result is 4.
    int n = 1;
    while (n < width - x && n < MaxCode && row[x + n] == row[x + (n & 1)])
        ++n;
    return n;
}

// One row as RLE4 codes, as BmpWriter codes RLE8: pair runs of four or more as runs, stretches
// of four or more other pixels as absolute runs of an even count (Pillow 9.4, the peer, reads an
// odd one a byte short), what is left of a stretch as runs of one or two.
void AppendRle4Row(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width)
{
    const auto pair = [&](int x) { return std::uint8_t(row[x] << 4 | (x + 1 < width ? row[x + 1] : 0)); };
    int x = 0;
    while (x < width) {
        const int run = PairRun(row, width, x);
        if (run >= 4) {
            out.insert(out.end(), {std::uint8_t(run), pair(x)});
            x += run;
            continue;
        }
        // The stretch stops where a run of four begins, or at 254 pixels, the largest even count
        // that fits a byte.
        int end = x + 1;
        while (end < width && end - x < MaxCode - 1 && PairRun(row, width, end) < 4)
            ++end;
        // A stretch of 7 gives an absolute run of 6 and leaves one pixel to the loop below. One of
        // 3 goes there whole, because after a zero byte the counts 0 to 2 are escapes.
        const int absolute = (end - x) / 2 * 2;
        if (absolute >= 4) {
            out.insert(out.end(), {0, std::uint8_t(absolute)});
            for (int k = 0; k < absolute; k += 2)
                out.push_back(std::uint8_t(row[x + k] << 4 | row[x + k + 1]));
            // Absolute runs fill whole 16-bit words: 6 pixels take 3 bytes and need a fourth, 8
            // take 4 and need none.
            if (absolute % 4 != 0)
                out.push_back(0);
            x += absolute;
        }
        while (x < end) {
            const int count = std::min(2, end - x);
            out.insert(out.end(), {std::uint8_t(count), pair(x)});
            x += count;
        }
    }
}

} // namespace

std::vector<std::uint8_t> EncodeBmp4(const DibImage& image, bool runLength)
{
    const int width = image.Width(), height = image.Height();
    std::vector<std::uint8_t> pixels;
    if (runLength) {
        for (int y = height - 1; y >= 0; --y) {
            AppendRle4Row(pixels, image.Row(y), width);
            // 0, 0 ends a row; the top row, coded last, gets 0, 1, the end of the bitmap.
            pixels.insert(pixels.end(), {0, std::uint8_t(y == 0 ? 1 : 0)});
        }
    } else {
        const std::size_t stride = (std::size_t(width) * 4 + 31) / 32 * 4;
        // The OR below needs these bytes to start at zero, since two pixels share one.
        pixels.resize(stride * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = image.Row(height - 1 - y);
            std::uint8_t* to = &pixels[stride * std::size_t(y)];
            for (int x = 0; x < width; ++x)
                to[x / 2] = std::uint8_t(to[x / 2] | row[x] << (x % 2 == 0 ? 4 : 0));
        }
    }
    std::vector<std::uint8_t> file =
        Start(image, 4, runLength ? Rle4 : BmpHeader::Uncompressed, Table(image), pixels.size());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

std::vector<std::uint8_t> EncodeBmp565(const DibImage& image)
{
    const int width = image.Width(), height = image.Height();
    const std::size_t stride = (std::size_t(width) * 16 + 31) / 32 * 4;
    std::vector<std::uint8_t> masks;
    for (const std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu})
        Append32(masks, mask);
    std::vector<std::uint8_t> file = Start(image, 16, BitFields, masks, stride * std::size_t(height));
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* bgr = row + 3 * x;
            // Red 8, green 128 and blue 255 become 1, 32 and 31: 0x0C1F.
            Append16(file, std::uint32_t(bgr[2] >> 3) << 11 | std::uint32_t(bgr[1] >> 2) << 5 | bgr[0] >> 3);
        }
        // Pads the row to a multiple of four bytes: two zeros at an odd width, none at an even
        // one.
        file.insert(file.end(), stride - std::size_t(width) * 2, 0);
    }
    return file;
}

} // namespace Bench
