/*
 * Builds a complete PCX file in memory from a DibImage. Both encoders check the picture's depth,
 * start the vector with the header and then append the run-length coded lines from top to bottom,
 * so bytes must be added in file order. The 8-bit one codes each row directly and ends with the
 * palette, while the 24-bit one first separates each row into colour planes.
 */
#include "PcxWriter.h"

#include <algorithm>

#include "picture/DibImage.h"
#include "formats/PcxHeader.h"

namespace {

constexpr int MaxRun = PcxHeader::MaxRun;
constexpr std::uint8_t RunFlag = PcxHeader::RunFlag;
constexpr std::int16_t DotsPerInch = 72;
constexpr std::uint16_t ColourPalette = 1;

void AppendLine(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width, int bytesPerLine)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        // The count shares its byte with the two flag bits, so a run stops at MaxRun: 100 equal
        // bytes become runs of 63 and 37.
        while (x + run < width && run < MaxRun && row[x + run] == row[x])
            ++run;
        // A single byte with both top bits set would read as a run code, so it goes as a run.
        if (run > 1 || (row[x] & RunFlag) == RunFlag)
            out.push_back(static_cast<std::uint8_t>(RunFlag | run));
        out.push_back(row[x]);
        x += run;
    }
    // The filler zeros have no flag bits, so each reads as a literal. bytesPerLine must not be
    // less than width, or the count would wrap to a huge one.
    out.insert(out.end(), static_cast<std::size_t>(bytesPerLine - width), 0);
}

// The file's header, for a picture of that many planes: lines padded to an even length.
std::vector<std::uint8_t> StartFile(const DibImage& image, int planes, int bytesPerLine)
{
    PcxHeader header;
    // The header holds the last column and row, not the size: 640 pixels give 639.
    header.xMax = static_cast<std::int16_t>(image.Width() - 1);
    header.yMax = static_cast<std::int16_t>(image.Height() - 1);
    header.horizontalDpi = header.verticalDpi = DotsPerInch;
    header.planes = static_cast<std::uint8_t>(planes);
    header.bytesPerLine = static_cast<std::int16_t>(bytesPerLine);
    header.paletteKind = ColourPalette;
    std::uint8_t headerBytes[PcxHeader::Size];
    header.Store(headerBytes);
    return std::vector<std::uint8_t>(headerBytes, headerBytes + sizeof headerBytes);
}

bool Encodable(const DibImage& image, int bytesPerPixel)
{
    // The depth must match exactly because the encoders step through a row by it.
    return image.IsValid() && image.BytesPerPixel() == bytesPerPixel && image.Width() <= 32767 &&
           image.Height() <= 32767;
}

} // namespace

std::vector<std::uint8_t> EncodePcx(const DibImage& image)
{
    if (!Encodable(image, 1))
        return {};
    const int width = image.Width();
    // Rounds up to even: 5 becomes 6, 640 stays.
    const int bytesPerLine = (width + 1) / 2 * 2;
    std::vector<std::uint8_t> file = StartFile(image, 1, bytesPerLine);
    for (int y = 0; y < image.Height(); ++y)
        AppendLine(file, image.Row(y), width, bytesPerLine);

    RgbQuad table[PcxHeader::PaletteEntries];
    image.GetColourTable(0, PcxHeader::PaletteEntries, table);
    file.push_back(PcxHeader::PaletteMarker);
    for (const RgbQuad& entry : table)
        file.insert(file.end(), {entry.red, entry.green, entry.blue});
    return file;
}

std::vector<std::uint8_t> EncodeRgbPcx(const DibImage& image)
{
    if (!Encodable(image, 3))
        return {};
    const int width = image.Width();
    const int bytesPerLine = (width + 1) / 2 * 2;
    std::vector<std::uint8_t> file = StartFile(image, 3, bytesPerLine);
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(width));
    for (int y = 0; y < image.Height(); ++y) {
        // The picture holds blue, green, red; the file's planes go red, green, blue.
        const std::uint8_t* row = image.Row(y);
        // Channel 2 is red: for x = 4 it reads row[14].
        for (int channel = 2; channel >= 0; --channel) {
            for (int x = 0; x < width; ++x)
                plane[static_cast<std::size_t>(x)] = row[3 * x + channel];
            AppendLine(file, plane.data(), width, bytesPerLine);
        }
    }
    return file;
}
