/*
 * Builds a BMP file in memory and, on request, saves it. EncodeBmp checks that the coding fits the
 * image and has EncodePixels code the rows before it fills in the headers, because two size fields
 * depend on the coded length. WriteBmp saves those bytes and takes an empty result as a refusal.
 */
#include "BmpWriter.h"

#include <algorithm>

#include <QSaveFile>
#include <QString>

#include "DibImage.h"
#include "LittleEndian.h"

namespace {

constexpr int HeadersSize = 14 + 40;
constexpr int ColourTableBytes = 256 * 4;
constexpr std::uint32_t PixelsPerMetre = 2835;  // 72 dots per inch
constexpr int MaxCode = 255;

// The stride must not be smaller than rowBytes: the difference becomes an unsigned count, so a
// negative one would turn huge. A 15-byte row with a stride of 16 gets one zero.
void AppendRow(std::vector<std::uint8_t>& out, const std::uint8_t* row, int rowBytes, int stride)
{
    out.insert(out.end(), row, row + rowBytes);
    out.insert(out.end(), static_cast<std::size_t>(stride - rowBytes), 0);
}

// Run-length codes one row: repeats as runs, stretches of three or more other bytes as
// absolute runs padded to even length, shorter stretches as runs of one.
void AppendRle8Row(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width)
{
    auto runAt = [&](int x) {
        int n = 1;
        while (x + n < width && n < MaxCode && row[x + n] == row[x])
            ++n;
        return n;
    };
    int x = 0;
    while (x < width) {
        const int run = runAt(x);
        if (run >= 2) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[x]);
            x += run;
            continue;
        }
        // A pair met inside the stretch stays in it; only a repeat of three or more ends it. The
        // row 5 6 6 7 thus becomes 0 4 5 6 6 7.
        int end = x + 1;
        while (end < width && end - x < MaxCode && runAt(end) < 3)
            ++end;
        const int literal = end - x;
        // After a zero byte the format reads 0, 1 and 2 as escapes, so an absolute run needs at
        // least three bytes. 1 2 3 becomes 0 3 1 2 3 0, while 1 2 becomes 1 1 1 2.
        if (literal >= 3) {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(literal));
            out.insert(out.end(), row + x, row + end);
            if (literal & 1)
                out.push_back(0);
        } else {
            for (int i = x; i < end; ++i) {
                out.push_back(1);
                out.push_back(row[i]);
            }
        }
        x = end;
    }
}

std::vector<std::uint8_t> EncodePixels(const DibImage& image, BmpCoding coding)
{
    std::vector<std::uint8_t> pixels;
    const int rowBytes = image.Width() * image.BytesPerPixel();
    // The bottom row goes first, which is what the positive height in the header tells a reader.
    for (int y = image.Height() - 1; y >= 0; --y) {
        if (coding == BmpCoding::RunLength8) {
            AppendRle8Row(pixels, image.Row(y), image.Width());
            // The pair 0 0 ends a row and 0 1 ends the bitmap; row 0 comes last and gets just the
            // second.
            pixels.insert(pixels.end(), {0, y == 0 ? std::uint8_t(1) : std::uint8_t(0)});
        } else {
            AppendRow(pixels, image.Row(y), rowBytes, image.Stride());
        }
    }
    return pixels;
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const DibImage& image, BmpCoding coding)
{
    if (!image.IsValid() || (coding == BmpCoding::RunLength8 && image.BytesPerPixel() != 1))
        return {};
    const bool indexed = image.BytesPerPixel() == 1;
    const std::vector<std::uint8_t> pixels = EncodePixels(image, coding);
    const std::uint32_t pixelOffset = HeadersSize + (indexed ? ColourTableBytes : 0);

    // The vector starts zero-filled, so header fields not stored below, such as the reserved ones,
    // are zero.
    std::vector<std::uint8_t> file(pixelOffset);
    std::uint8_t* h = file.data();
    StoreLe16(h, 0x4D42);
    StoreLe32(h + 2, static_cast<std::uint32_t>(pixelOffset + pixels.size()));
    StoreLe32(h + 10, pixelOffset);
    StoreLe32(h + 14, 40);
    StoreLe32(h + 18, static_cast<std::uint32_t>(image.Width()));
    StoreLe32(h + 22, static_cast<std::uint32_t>(image.Height()));
    StoreLe16(h + 26, 1);
    StoreLe16(h + 28, static_cast<std::uint16_t>(8 * image.BytesPerPixel()));
    StoreLe32(h + 30, coding == BmpCoding::RunLength8 ? 1 : 0);
    StoreLe32(h + 34, static_cast<std::uint32_t>(pixels.size()));
    StoreLe32(h + 38, PixelsPerMetre);
    StoreLe32(h + 42, PixelsPerMetre);
    StoreLe32(h + 46, indexed ? 256 : 0);
    if (indexed) {
        RgbQuad table[256];
        image.GetColourTable(0, 256, table);
        // The entries are copied as raw bytes, so RgbQuad must stay four bytes in the file's
        // order.
        std::copy_n(reinterpret_cast<const std::uint8_t*>(table), ColourTableBytes, h + HeadersSize);
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

bool WriteBmp(const DibImage& image, const char* fileName, BmpCoding coding)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp(image, coding);
    if (bytes.empty() || !fileName)
        return false;
    QSaveFile file(QString::fromLocal8Bit(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    // When the write falls short, commit is not reached and QSaveFile discards its temporary file.
    return file.write(reinterpret_cast<const char*>(bytes.data()), size) == size && file.commit();
}
