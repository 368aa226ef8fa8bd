// The header layouts against the formats' published offsets: readers, writers and fixtures
// all go through them, so a field in the wrong place would pass every round trip.
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "formats/BmpHeader.h"
#include "formats/PcxHeader.h"

namespace {

// One header field and where its bytes must lie, with the offset counted from the start of the
// header. The first three letters of the name matter: "pcx" picks the PCX header, and other names
// go to the BMP one.
struct FieldCase {
    const char* name;
    int offset;
    int size;
    std::function<void(BmpHeader&, PcxHeader&)> set; // sets the field to all ones
};

class HeaderLayout : public ::testing::TestWithParam<FieldCase> {};

// The array reference lets the compiler deduce Size, so the whole header is checked. For bmpWidth,
// at offset 18 with size 4, bytes 18 to 21 must be 0xFF and the others 0, which catches a field
// that is misplaced or too wide.
template <std::size_t Size>
void ExpectOnlyOnes(const std::uint8_t (&bytes)[Size], const FieldCase& c)
{
    for (int i = 0; i < int(Size); ++i)
        EXPECT_EQ(bytes[i], i >= c.offset && i < c.offset + c.size ? 0xFF : 0) << c.name << " byte " << i;
}

TEST_P(HeaderLayout, PutsEachFieldAtItsOffset)
{
    const FieldCase& c = GetParam();
    BmpHeader bmp;
    PcxHeader pcx;
    // Everything zero but the field under test.
    bmp.fileType = 0;
    bmp.headerSize = 0;
    bmp.planes = 0;
    // Fields not cleared here or above are relied on to start at zero. A stored field with another
    // default has to be added, or its bytes show up as stray values in ExpectOnlyOnes.
    pcx.manufacturer = pcx.version = pcx.encoding = pcx.bitsPerPixel = pcx.planes = 0;
    c.set(bmp, pcx);
    if (std::strncmp(c.name, "pcx", 3) == 0) {
        std::uint8_t bytes[PcxHeader::Size];
        pcx.Store(bytes);
        ExpectOnlyOnes(bytes, c);
        // Store has just been checked against the fixed offsets, so storing what Parse read holds
        // Parse to those offsets too.
        PcxHeader parsed;
        parsed.Parse(bytes);
        std::uint8_t again[PcxHeader::Size];
        parsed.Store(again);
        EXPECT_EQ(std::memcmp(bytes, again, sizeof bytes), 0);
    } else {
        std::uint8_t bytes[BmpHeader::Size];
        bmp.Store(bytes);
        ExpectOnlyOnes(bytes, c);
        BmpHeader parsed;
        // A BMP header is parsed in two parts, so the stored bytes are split where the file header
        // ends. bmpHeaderSize, at offset 14, is the first field of the second part.
        std::uint8_t file[BmpHeader::FileHeaderSize], info[BmpHeader::InfoHeaderSize];
        std::memcpy(file, bytes, sizeof file);
        std::memcpy(info, bytes + sizeof file, sizeof info);
        parsed.ParseFileHeader(file);
        parsed.ParseInfoHeader(info);
        std::uint8_t again[BmpHeader::Size];
        parsed.Store(again);
        EXPECT_EQ(std::memcmp(bytes, again, sizeof bytes), 0);
    }
}

// Signed fields are set to -1, which in two's complement has every bit set, just like ~0u. The
// names become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, HeaderLayout,
    ::testing::Values(FieldCase{"bmpFileType", 0, 2, [](BmpHeader& h, PcxHeader&) { h.fileType = 0xFFFF; }},
                      FieldCase{"bmpFileSize", 2, 4, [](BmpHeader& h, PcxHeader&) { h.fileSize = ~0u; }},
                      FieldCase{"bmpPixelOffset", 10, 4, [](BmpHeader& h, PcxHeader&) { h.pixelOffset = ~0u; }},
                      FieldCase{"bmpHeaderSize", 14, 4, [](BmpHeader& h, PcxHeader&) { h.headerSize = ~0u; }},
                      FieldCase{"bmpWidth", 18, 4, [](BmpHeader& h, PcxHeader&) { h.width = -1; }},
                      FieldCase{"bmpHeight", 22, 4, [](BmpHeader& h, PcxHeader&) { h.height = -1; }},
                      FieldCase{"bmpPlanes", 26, 2, [](BmpHeader& h, PcxHeader&) { h.planes = 0xFFFF; }},
                      FieldCase{"bmpBitsPerPixel", 28, 2, [](BmpHeader& h, PcxHeader&) { h.bitsPerPixel = 0xFFFF; }},
                      FieldCase{"bmpCompression", 30, 4, [](BmpHeader& h, PcxHeader&) { h.compression = ~0u; }},
                      FieldCase{"bmpImageSize", 34, 4, [](BmpHeader& h, PcxHeader&) { h.imageSize = ~0u; }},
                      FieldCase{"bmpColoursUsed", 46, 4, [](BmpHeader& h, PcxHeader&) { h.coloursUsed = ~0u; }},
                      FieldCase{"pcxBitsPerPixel", 3, 1, [](BmpHeader&, PcxHeader& h) { h.bitsPerPixel = 0xFF; }},
                      FieldCase{"pcxXMin", 4, 2, [](BmpHeader&, PcxHeader& h) { h.xMin = -1; }},
                      FieldCase{"pcxYMin", 6, 2, [](BmpHeader&, PcxHeader& h) { h.yMin = -1; }},
                      FieldCase{"pcxXMax", 8, 2, [](BmpHeader&, PcxHeader& h) { h.xMax = -1; }},
                      FieldCase{"pcxYMax", 10, 2, [](BmpHeader&, PcxHeader& h) { h.yMax = -1; }},
                      FieldCase{"pcxPlanes", 65, 1, [](BmpHeader&, PcxHeader& h) { h.planes = 0xFF; }},
                      FieldCase{"pcxBytesPerLine", 66, 2, [](BmpHeader&, PcxHeader& h) { h.bytesPerLine = -1; }},
                      FieldCase{"pcxScreenHeight", 72, 2, [](BmpHeader&, PcxHeader& h) { h.screenHeight = 0xFFFF; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
