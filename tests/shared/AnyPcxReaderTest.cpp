/*
 * Builds PCX files in memory from short descriptions, has ReadAnyPcx decode them and compares the
 * result with what each description implies. A KindCase goes through ScanLine for the plain bytes,
 * Code for the run lengths and Make for header, scan lines and end palette; Encode joins these and
 * Read hands them over as a stream. The expected pixels come from the same Index and Rgba
 * functions that feed the encoder, so pixel formulas live in one place, while the palette formulas
 * are written twice and must stay in step. The refusal tests damage a good file and expect a given
 * fault, a given detail and an image that is no longer valid.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/FileStatus.h"
#include "files/MemoryStream.h"
#include "formats/AnyPcxReader.h"
#include "formats/PcxHeader.h"
#include "formats/PcxReader.h"
#include "picture/DibImage.h"
#include "Fixtures.h"

namespace {

using Palette = std::array<std::uint8_t, 48>;
using Colours = std::vector<std::uint32_t>; // 0xRRGGBB for index 0, 1, ...

// The CGA's sixteen colours as the adapter's RGB output gives them.
constexpr std::uint32_t Black = 0x000000, Blue = 0x0000AA, Green = 0x00AA00, Cyan = 0x00AAAA, Red = 0xAA0000,
                        Magenta = 0xAA00AA, Brown = 0xAA5500, LightGrey = 0xAAAAAA, DarkGrey = 0x555555,
                        LightBlue = 0x5555FF, LightGreen = 0x55FF55, LightCyan = 0x55FFFF, LightRed = 0xFF5555,
                        LightMagenta = 0xFF55FF, Yellow = 0xFFFF55, White = 0xFFFFFF;
// The position is the colour index, so the order matters. From the lowest, the index bits stand
// for blue, green, red and brightness: 5 is blue plus red, Magenta, and 13 is its bright form.
// Brown at 6 is the exception, with its green halved.
const Colours Ega = {Black,    Blue,      Green,      Cyan,      Red,      Magenta,      Brown,  LightGrey,
                     DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White};

// Sixteen colours unlike any adapter's, for the header.
Palette Triples()
{
    // All values stay inside a byte up to k = 15, which gives 55, 125, 241.
    Palette p{};
    for (int k = 0; k < 16; ++k) {
        p[std::size_t(3 * k)] = std::uint8_t(10 + 3 * k);
        p[std::size_t(3 * k + 1)] = std::uint8_t(200 - 5 * k);
        p[std::size_t(3 * k + 2)] = std::uint8_t(16 * k + 1);
    }
    return p;
}

// Repeats the formulas of Triples, packed to compare with TableColour: entry 1 is 13, 195, 17, or
// 0x0DC311. A count above 16 would not work, since blue reaches 257 at k = 16 and spills into
// green.
Colours TripleColours(int count)
{
    Colours c;
    for (int k = 0; k < count; ++k)
        c.push_back(std::uint32_t(10 + 3 * k) << 16 | std::uint32_t(200 - 5 * k) << 8 | std::uint32_t(16 * k + 1));
    return c;
}

// The CGA's palette bytes: the background in the first byte's high nibble, the choice in the
// fourth byte's top three bits; the rest is noise that must not matter.
Palette Cga(std::uint8_t first, std::uint8_t fourth)
{
    // As the cases below expect, bit 0x80 of the fourth byte selects cyan, red and white whatever
    // 0x40 holds; otherwise 0x40 chooses cyan, magenta and white over green, red and brown. Bit
    // 0x20 gives the bright forms. So Cga(0x40, 0x40) means a red background with dim cyan,
    // magenta and light grey.
    Palette p = Triples();
    p[0] = first;
    p[3] = fourth;
    return p;
}

// Red equals k, so no two of the 256 entries are alike and a table shifted by one entry is
// noticed. Entry 40 is 40, 215, 280 % 256 = 24, or 0x28D718.
std::uint32_t EndColour(int k)
{
    return std::uint32_t(k) << 16 | std::uint32_t(255 - k) << 8 | std::uint32_t(k * 7 % 256);
}

Colours Greys()
{
    Colours c;
    for (std::uint32_t k = 0; k < 256; ++k)
        c.push_back(k * 0x010101);
    return c;
}

Colours EndColours()
{
    Colours c;
    for (int k = 0; k < 256; ++k)
        c.push_back(EndColour(k));
    return c;
}

// The cases fill this by position, so a new field belongs at the end with a default, as endPalette
// has; elsewhere it would shift the values of every case.
struct KindCase {
    const char* name;
    std::uint8_t version, bits, planes;
    int width, height;
    int extraBytesPerLine; // filler beyond the least even count
    bool runsAcrossPlanes; // a scan line coded as one stretch, not plane by plane
    Palette header;
    Colours colours; // the table's first entries; none for red, green and blue
    bool endPalette = false;
};

// Not zero, so padding taken for pixels shows up against the all-zero second row.
constexpr std::uint8_t Filler = 0x5A;

// Four planes count as well: the fourth is coded into the file but expected to be dropped from the
// picture.
bool IsRgb(const KindCase& c)
{
    return c.bits == 8 && c.planes >= 3;
}

int BytesPerLine(const KindCase& c)
{
    // Bits are rounded up to whole bytes, then to an even count. 11 pixels of 2 bits need 22 bits,
    // so 3 bytes, then 4; with one extra byte the line is 5, which tests an odd length too.
    const int least = IsRgb(c) ? c.width : (c.width * c.bits + 7) / 8;
    return least + least % 2 + c.extraBytesPerLine;
}

// Index or channel values for every pixel, with the second row all zero so that a stretch-coded
// line has a run from one plane into the next.
int Index(const KindCase& c, int x, int y)
{
    // With four planes of one bit the count is 16, and x = 3, y = 2 gives 27 % 16 = 11. Callers
    // must rule out IsRgb cases first: four planes of 8 bits would shift an int by 32, which is
    // undefined.
    const int count = 1 << (c.bits * c.planes);
    return y == 1 ? 0 : (x * 5 + y * 3 + x * y) % count;
}

// Element p belongs to plane p: red, green, blue, then a constant alpha. The casts keep the low
// byte, so wide pictures simply wrap round. The second row zeroes alpha as well, to leave its run
// unbroken through the last plane.
std::array<std::uint8_t, 4> Rgba(int x, int y)
{
    if (y == 1)
        return {0, 0, 0, 0};
    return {std::uint8_t(x * 29 + y * 7), std::uint8_t(x * y * 3 + 11), std::uint8_t(x ^ (y * 9)), 0x80};
}

// One decoded scan line, all planes: pixel bits set as the format packs them (high bits first,
// bit k of an index in plane k), the unused bits of a last byte set, filler bytes after.
Bytes ScanLine(const KindCase& c, int y)
{
    const int bpl = BytesPerLine(c);
    Bytes line(std::size_t(bpl * c.planes), Filler);
    for (int p = 0; p < c.planes; ++p) {
        // Planes follow one another within the line, each taking the full bytesPerLine with its
        // own filler at the end.
        std::uint8_t* plane = line.data() + p * bpl;
        if (IsRgb(c)) {
            for (int x = 0; x < c.width; ++x)
                plane[x] = Rgba(x, y)[std::size_t(p)];
            continue;
        }
        if (c.bits == 8) {
            for (int x = 0; x < c.width; ++x)
                plane[x] = std::uint8_t(Index(c, x, y));
            continue;
        }
        // Setting every bit first leaves ones in the unused bits of the last byte: 5 pixels of 1
        // bit leave the low three set. A reader that decodes them as pixels would go wrong.
        std::fill(plane, plane + (c.width * c.bits + 7) / 8, 0xFF);
        for (int x = 0; x < c.width; ++x) {
            // Several planes here mean one bit each: index 11, binary 1011, sets the pixel's bit
            // in planes 0, 1 and 3. A single plane holds the whole index.
            const int value = c.planes > 1 ? (Index(c, x, y) >> p) & 1 : Index(c, x, y);
            // For 2-bit pixels, x = 5 starts at bit 10, so it lies in byte 1 with shift 8 - 2 - 2
            // = 4 and mask 3. The old bits must be cleared below, because the byte starts out as
            // 0xFF.
            const int bit = x * c.bits, shift = 8 - c.bits - bit % 8, mask = (1 << c.bits) - 1;
            plane[bit / 8] = std::uint8_t((plane[bit / 8] & ~(mask << shift)) | (value << shift));
        }
    }
    return line;
}

// Run-length codes for the bytes: runs of up to 63, and a run of one for a byte that looks like
// a run code.
void Code(const std::uint8_t* bytes, std::size_t count, Bytes& out)
{
    // Seven bytes of 3 become 0xC7, 3; a lone 3 stays as it is; a lone 0xC5 becomes 0xC1, 0xC5, or
    // it would be read as a run of five. Runs end with the range passed in, so the caller decides
    // whether they may cross planes.
    for (std::size_t i = 0; i < count;) {
        std::size_t run = 1;
        // The bound is tested before the byte is read, which keeps the look-ahead inside the
        // range.
        while (i + run < count && bytes[i + run] == bytes[i] && run < PcxHeader::MaxRun)
            ++run;
        if (run > 1 || (bytes[i] & PcxHeader::RunFlag) == PcxHeader::RunFlag)
            out.push_back(std::uint8_t(PcxHeader::RunFlag | run));
        out.push_back(bytes[i]);
        i += run;
    }
}

// The parts are kept apart so that a test can alter one after Make. Nothing is recalculated: a
// changed header no longer has to agree with the data, which is what many refusal cases rely on.
struct PcxFile {
    PcxHeader header;
    Bytes data;
    Bytes tail; // after the scan lines: the 256-colour palette with its marker

    Bytes Encode() const
    {
        // The header is turned into bytes only now, so changes made to its fields after Make reach
        // the file.
        std::uint8_t bytes[PcxHeader::Size];
        header.Store(bytes);
        Bytes file(bytes, bytes + sizeof bytes);
        file.insert(file.end(), data.begin(), data.end());
        file.insert(file.end(), tail.begin(), tail.end());
        return file;
    }
};

PcxFile Make(const KindCase& c)
{
    PcxFile f;
    PcxHeader& h = f.header;
    h.version = c.version;
    h.bitsPerPixel = c.bits;
    h.planes = c.planes;
    // The limits are inclusive and do not start at zero, so the reader has to work with max - min
    // + 1: a width of 13 gives 3 to 15. The negative yMin also makes it treat the fields as
    // signed.
    h.xMin = 3;
    h.xMax = std::int16_t(3 + c.width - 1);
    h.yMin = -2;
    h.yMax = std::int16_t(-2 + c.height - 1);
    h.bytesPerLine = std::int16_t(BytesPerLine(c));
    h.egaPalette = c.header;
    const int bpl = BytesPerLine(c);
    for (int y = 0; y < c.height; ++y) {
        // The cases that run across planes have widths that need no filler, as filler would break
        // the zero run of the second row. For 16 pixels in four planes that row is 8 zero bytes,
        // coded as 0xC8, 0; plane by plane it would be four runs of two.
        const Bytes line = ScanLine(c, y);
        if (c.runsAcrossPlanes)
            Code(line.data(), line.size(), f.data);
        else
            for (int p = 0; p < c.planes; ++p)
                Code(line.data() + p * bpl, std::size_t(bpl), f.data);
    }
    if (c.endPalette) {
        // One marker byte and 256 triples, 769 bytes in all.
        f.tail.push_back(PcxHeader::PaletteMarker);
        for (int k = 0; k < 256; ++k)
            f.tail.insert(f.tail.end(), {std::uint8_t(EndColour(k) >> 16), std::uint8_t(EndColour(k) >> 8),
                                         std::uint8_t(EndColour(k))});
    }
    return f;
}

bool Read(const Bytes& file, DibImage& image, FileStatus* status = nullptr)
{
    MemoryStream stream(file);
    return ReadAnyPcx(stream, image, status);
}

std::uint32_t TableColour(const DibImage& image, int index)
{
    RgbQuad entry;
    EXPECT_TRUE(image.GetColourTable(index, 1, &entry));
    return std::uint32_t(entry.red) << 16 | std::uint32_t(entry.green) << 8 | entry.blue;
}

class ReadAnyPcxKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ReadAnyPcxKinds, GivesTheIntendedPixelsAndColours)
{
    const KindCase& c = GetParam();
    DibImage image;
    FileStatus status;
    ASSERT_TRUE(Read(Make(c).Encode(), image, &status)) << status.Text();
    ASSERT_EQ(image.Width(), c.width);
    ASSERT_EQ(image.Height(), c.height);
    ASSERT_EQ(image.BytesPerPixel(), IsRgb(c) ? 3 : 1);
    for (int y = 0; y < c.height; ++y) {
        Bytes expected;
        for (int x = 0; x < c.width; ++x) {
            if (IsRgb(c)) {
                const auto rgba = Rgba(x, y);
                // The image holds its pixels as blue, green, red, the reverse of the plane order
                // in the file.
                expected.insert(expected.end(), {rgba[2], rgba[1], rgba[0]});
            } else {
                expected.push_back(std::uint8_t(Index(c, x, y)));
            }
        }
        // Only the pixel bytes are compared; whatever pads the row to its stride is left out.
        ASSERT_EQ(Bytes(image.Row(y), image.Row(y) + expected.size()), expected) << "row " << y;
    }
    // The table may hold more entries than the case lists. An empty list, as for red, green and
    // blue, skips the check.
    for (std::size_t k = 0; k < c.colours.size(); ++k)
        EXPECT_EQ(TableColour(image, int(k)), c.colours[k]) << "entry " << k;
}

// A file of any kind cut short is refused, at every length of a small file and at ever wider
// steps through a large one, and leaves the image empty.
TEST_P(ReadAnyPcxKinds, RefusesEveryCutOfTheFile)
{
    const Bytes file = Make(GetParam()).Encode();
    DibImage image;
    // The step is 1 below 64, 2 from 64 and 3 from 128, and the uncut length is never tried.
    for (std::size_t length = 0; length < file.size(); length += 1 + length / 64) {
        // A valid image goes in each time, so finding it invalid afterwards shows that the failed
        // read cleared it.
        ASSERT_TRUE(image.Create(2, 2, 3));
        EXPECT_FALSE(Read(Bytes(file.begin(), file.begin() + std::ptrdiff_t(length)), image)) << length;
        EXPECT_FALSE(image.IsValid());
    }
}

// The mono cases carry Triples in the header, yet expect these two: the header palette must be
// ignored for one bit in one plane.
const Colours BlackAndWhite = {Black, White};

// The version decides where colours come from. Sixteen-colour files use the header in versions 2,
// 4 and 5 but the standard colours in 0 and 3; version 3 also ignores the header for CGA files and
// gives greys for 8 bits without an end palette. The names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadAnyPcxKinds,
    ::testing::Values(
        KindCase{"Mono", 5, 1, 1, 13, 3, 0, false, Triples(), BlackAndWhite},
        KindCase{"MonoVersion2Padded", 2, 1, 1, 7, 2, 2, false, Triples(), BlackAndWhite},
        KindCase{"CgaPalette0DimOnBlue", 5, 2, 1, 9, 3, 0, false, Cga(0x10, 0x00), {Blue, Green, Red, Brown}},
        KindCase{"CgaPalette0Bright", 2, 2, 1, 6, 3, 0, false, Cga(0x0F, 0x3F), {Black, LightGreen, LightRed, Yellow}},
        KindCase{"CgaPalette1BrightOnWhite",
                 5,
                 2,
                 1,
                 5,
                 3,
                 0,
                 false,
                 Cga(0xF0, 0x60),
                 {White, LightCyan, LightMagenta, White}},
        KindCase{"CgaPalette1Dim", 4, 2, 1, 11, 2, 1, false, Cga(0x40, 0x40), {Red, Cyan, Magenta, LightGrey}},
        KindCase{"CgaNoBurst", 5, 2, 1, 7, 3, 0, false, Cga(0x80, 0xA0), {DarkGrey, LightCyan, LightRed, White}},
        KindCase{"CgaNoBurstDim", 5, 2, 1, 7, 3, 0, false, Cga(0x00, 0xC0), {Black, Cyan, Red, LightGrey}},
        KindCase{
            "CgaVersion3Defaults", 3, 2, 1, 7, 3, 0, false, Cga(0x40, 0x00), {Black, LightCyan, LightMagenta, White}},
        KindCase{"FourColourPlanes", 5, 1, 2, 10, 3, 0, false, Triples(), TripleColours(4)},
        KindCase{"EightColourPlanes", 2, 1, 3, 21, 3, 0, false, Triples(), TripleColours(8)},
        KindCase{"SixteenColourPlanes", 5, 1, 4, 19, 4, 2, false, Triples(), TripleColours(16)},
        KindCase{"SixteenColourPlanesRunsAcross", 5, 1, 4, 16, 3, 0, true, Triples(), TripleColours(16)},
        KindCase{"SixteenColourPlanesVersion0", 0, 1, 4, 8, 3, 0, false, Triples(), Ega},
        KindCase{"SixteenColourNibbles", 4, 4, 1, 9, 3, 0, false, Triples(), TripleColours(16)},
        KindCase{"SixteenColourNibblesVersion3", 3, 4, 1, 9, 3, 0, false, Triples(), Ega},
        KindCase{"Vga", 5, 8, 1, 7, 3, 0, false, Triples(), EndColours(), true},
        KindCase{"GreyVersion3", 3, 8, 1, 7, 3, 1, false, Triples(), Greys()},
        KindCase{"Rgb", 5, 8, 3, 5, 3, 0, false, Triples(), {}},
        KindCase{"RgbVersion0", 0, 8, 3, 4, 2, 2, false, Triples(), {}},
        KindCase{"RgbRunsAcross", 5, 8, 3, 6, 3, 0, true, Triples(), {}},
        KindCase{"RgbAlphaDropped", 5, 8, 4, 7, 3, 0, false, Triples(), {}},
        // Coded bytes past the stream's 64 KiB buffer.
        KindCase{"RgbLarge", 5, 8, 3, 301, 90, 0, false, Triples(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The 256-colour kind as ReadPcx reads it: the same pixels and the same table.
TEST(ReadAnyPcx, ReadsA256ColourFileAsReadPcxDoes)
{
    const Bytes file = Make(KindCase{"", 5, 8, 1, 263, 40, 0, false, Triples(), {}, true}).Encode();
    DibImage ours, theirs;
    ASSERT_TRUE(Read(file, ours));
    MemoryStream stream(file);
    ASSERT_TRUE(ReadPcx(stream, theirs));
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(TableColour(ours, k), TableColour(theirs, k)) << k;
    // Checked before the rows, since each row is compared over its full stride, padding included.
    ASSERT_EQ(ours.Stride(), theirs.Stride());
    for (int y = 0; y < ours.Height(); ++y)
        ASSERT_EQ(Bytes(ours.Row(y), ours.Row(y) + ours.Stride()),
                  Bytes(theirs.Row(y), theirs.Row(y) + theirs.Stride()))
            << "row " << y;
}

struct RefusedCase {
    const char* name;
    FileFault reason;
    // The offending number for a bad version, depth or plane count; the row, from 0, for a run
    // that is too long; 0 for the other faults.
    std::int64_t detail;
    std::function<void(PcxFile&)> change;
};

class ReadAnyPcxRefuses : public ::testing::TestWithParam<RefusedCase> {};

// From a good 16-colour file of 5 x 2 pixels, 1 byte a plane with the filler.
TEST_P(ReadAnyPcxRefuses, WithItsReasonAndAnEmptyImage)
{
    // One pixel byte and one of filler in each of four planes make 8 bytes a line and 16 for the
    // picture. The refusal cases count on these sizes.
    PcxFile f = Make(KindCase{"", 5, 1, 4, 5, 2, 0, false, Triples(), {}});
    GetParam().change(f);
    DibImage image;
    ASSERT_TRUE(image.Create(5, 5, 3));
    FileStatus status;
    EXPECT_FALSE(Read(f.Encode(), image, &status));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(status.fault, GetParam().reason) << status.Text();
    EXPECT_EQ(status.detail, GetParam().detail) << status.Text();
}

// Scan lines of literal ones, each byte a code of its own.
void Literals(PcxFile& f, int lines)
{
    // A 1 has the run bits clear, so it codes itself and coded and decoded sizes are equal. The
    // size comes from the header, so a case must set its header fields before calling this.
    f.data.assign(std::size_t(lines * f.header.bytesPerLine * f.header.planes), 1);
}

// The good file spans x from 3 to 7 and y from -2 to -1. Hence xMax = 2 gives a width of 0, and
// yMax = -5 a height of -2.
const RefusedCase Refusals[] = {
    RefusedCase{"NotZSoft", FileFault::NotAPicture, 0, [](PcxFile& f) { f.header.manufacturer = 0; }},
    RefusedCase{"Version6", FileFault::PcxVersion, 6, [](PcxFile& f) { f.header.version = 6; }},
    RefusedCase{"Uncoded", FileFault::PcxEncoding, 0, [](PcxFile& f) { f.header.encoding = 0; }},
    RefusedCase{"ZeroWidth", FileFault::PcxSize, 0, [](PcxFile& f) { f.header.xMax = 2; }},
    RefusedCase{"NegativeHeight", FileFault::PcxSize, 0, [](PcxFile& f) { f.header.yMax = -5; }},
    RefusedCase{"ThreeBits", FileFault::PcxNoSuchDepth, 3, [](PcxFile& f) { f.header.bitsPerPixel = 3; }},
    RefusedCase{"NoBits", FileFault::PcxNoSuchDepth, 0, [](PcxFile& f) { f.header.bitsPerPixel = 0; }},
    RefusedCase{"NoPlanes", FileFault::PcxPlanesForDepth, 0, [](PcxFile& f) { f.header.planes = 0; }},
    RefusedCase{"FiveBitPlanes", FileFault::PcxPlanesForDepth, 5, [](PcxFile& f) { f.header.planes = 5; }},
    RefusedCase{"TwoBitsTwoPlanes", FileFault::PcxPlanesForDepth, 2,
                [](PcxFile& f) {
                    f.header.bitsPerPixel = 2;
                    f.header.planes = 2;
                }},
    RefusedCase{"FourBitsFourPlanes", FileFault::PcxPlanesForDepth, 4, [](PcxFile& f) { f.header.bitsPerPixel = 4; }},
    RefusedCase{"EightBitsTwoPlanes", FileFault::PcxPlanesForDepth, 2,
                [](PcxFile& f) {
                    f.header.bitsPerPixel = 8;
                    f.header.planes = 2;
                }},
    RefusedCase{"LineShorterThanItsBits", FileFault::PcxLineTooShort, 0,
                [](PcxFile& f) {
                    // 17 pixels need 3 bytes a plane and the line has 2. The data still fills both
                    // lines, so running short cannot be the reason for the refusal.
                    f.header.xMax = std::int16_t(f.header.xMin + 16);
                    f.header.bytesPerLine = 2;
                    Literals(f, 2);
                }},
    RefusedCase{"NegativeBytesPerLine", FileFault::PcxLineTooShort, 0, [](PcxFile& f) { f.header.bytesPerLine = -2; }},
    RefusedCase{"HugeSizeSmallFile", FileFault::EndsInPixels, 0,
                [](PcxFile& f) {
                    // 65536 pixels each way, more than 16 bits can hold. 8192 bytes are exactly
                    // enough for a line of 1-bit pixels, so the line length passes and the missing
                    // data is the fault.
                    f.header.xMin = -32768;
                    f.header.xMax = 32767;
                    f.header.yMin = -32768;
                    f.header.yMax = 32767;
                    f.header.bytesPerLine = 8192;
                }},
    // Refused before the first line, whose run is too long for it.
    RefusedCase{"TallPictureSmallFile", FileFault::EndsInPixels, 0,
                [](PcxFile& f) {
                    // 65536 lines of 2 bytes cannot come from two coded bytes. The run of three
                    // would give PcxRunPastWidth if the first line were decoded before that is
                    // noticed.
                    f.header.planes = 1;
                    f.header.yMax = 32767;
                    f.header.yMin = -32768;
                    f.data = {0xC3, 0};
                }},
    RefusedCase{"RunPastTheScanLine", FileFault::PcxRunPastWidth, 1,
                [](PcxFile& f) {
                    // The first line as literals, then a run two bytes longer than the second.
                    Literals(f, 1);
                    // 0xCA is a run of 10 against a line of 8. It starts the second line, hence
                    // the detail of 1.
                    f.data.insert(f.data.end(), {0xCA, 3, 0, 0});
                }},
    RefusedCase{"RunIntoTheNextScanLine", FileFault::PcxRunPastWidth, 0,
                [](PcxFile& f) {
                    Literals(f, 2);
                    // Runs of 7 and 3 make 10 bytes: the second starts one byte before the end of
                    // the first line and passes it by two. The literals behind them keep the file
                    // long enough.
                    f.data.insert(f.data.begin(), {0xC7, 3, 0xC3, 3});
                }},
    RefusedCase{"EndsInsideTheLines", FileFault::EndsInPixels, 0,
                [](PcxFile& f) {
                    Literals(f, 1);
                    // 14 of the 16 bytes, so the data stops within the second line.
                    f.data.resize(f.data.size() + 6, 1);
                }},
    RefusedCase{"Version5GreyWithoutPalette", FileFault::PcxNoPalette, 0,
                [](PcxFile& f) {
                    // Two complete lines of 6 bytes, so that only the palette is lacking.
                    f.header.bitsPerPixel = 8;
                    f.header.planes = 1;
                    f.header.bytesPerLine = 6;
                    f.data.assign(12, 1);
                }},
    RefusedCase{"WrongPaletteMarker", FileFault::PcxNoPalette, 0,
                [](PcxFile& f) {
                    f.header.bitsPerPixel = 8;
                    f.header.planes = 1;
                    f.header.bytesPerLine = 6;
                    f.data.assign(12, 1);
                    // The palette has its full length of 769 bytes, which leaves the first byte as
                    // the only thing wrong.
                    f.tail.assign(769, 0);
                    f.tail[0] = 10;
                }},
};

INSTANTIATE_TEST_SUITE_P(BadFiles, ReadAnyPcxRefuses, ::testing::ValuesIn(Refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadAnyPcx, RefusesAHeaderCutShortAsEndingInIt)
{
    const Bytes file = Make(KindCase{"", 5, 1, 4, 5, 2, 0, false, Triples(), {}}).Encode();
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(Read(Bytes(file.begin(), file.begin() + 100), image, &status));
    EXPECT_EQ(status.fault, FileFault::EndsInHeader) << status.Text();
    // With no bytes at all the fault is a different one from a header cut short. The status is
    // used again, so this read must replace the earlier fault.
    EXPECT_FALSE(Read(Bytes(), image, &status));
    EXPECT_EQ(status.fault, FileFault::NotAPicture) << status.Text();
}

} // namespace
