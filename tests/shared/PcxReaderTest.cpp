#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "Fixtures.h"
#include "files/MemoryStream.h"
#include "formats/PcxHeader.h"
#include "formats/PcxReader.h"

namespace {

bool Read(const Bytes& file, DibImage& image)
{
    MemoryStream stream(file);
    return ReadPcx(stream, image);
}

// A 3 x 2 picture with an odd width and one filler byte a line: rows 5 5 5 and 1 2 200.
PcxFixture OddWidth()
{
    PcxFixture f;
    f.xMin = 20;
    f.xMax = 22;
    f.yMin = -1;
    f.yMax = 0;
    f.bytesPerLine = 4;
    f.data = {0xC3, 5, 0, 1, 2, 0xC1, 200, 0};
    f.palette[0] = 255;
    f.palette[3 * 200 + 1] = 77;
    return f;
}

TEST(ReadPcx, ReadsLinesTopFirstAndDropsTheFiller)
{
    DibImage image;
    ASSERT_TRUE(Read(OddWidth().Encode(), image));
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.BytesPerPixel(), 1);
    EXPECT_EQ(Bytes(image.Row(0), image.Row(0) + 3), (Bytes{5, 5, 5}));
    EXPECT_EQ(Bytes(image.Row(1), image.Row(1) + 3), (Bytes{1, 2, 200}));
}

TEST(ReadPcx, PaletteBecomesTheColourTable)
{
    DibImage image;
    ASSERT_TRUE(Read(OddWidth().Encode(), image));
    RgbQuad table[256];
    ASSERT_TRUE(image.GetColourTable(0, 256, table));
    EXPECT_EQ(table[0].blue, 0);
    EXPECT_EQ(table[0].green, 0);
    EXPECT_EQ(table[0].red, 255);
    EXPECT_EQ(table[0].reserved, 0);
    EXPECT_EQ(table[200].green, 77);
}

TEST(ReadPcx, PaletteIsFoundFromTheEndOfTheFile)
{
    // Extra bytes after the scan lines are never read as pixels.
    PcxFixture f = OddWidth();
    f.data.insert(f.data.end(), {9, 9, 9, 9});
    DibImage image;
    ASSERT_TRUE(Read(f.Encode(), image));
    EXPECT_EQ(image.Row(1)[2], 200);
}

struct RefusedCase {
    const char* name;
    FileFault reason;
    std::function<void(PcxFixture&)> change;
};

class ReadPcxRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReadPcxRefuses, WithAnEmptyImage)
{
    PcxFixture f = OddWidth();
    GetParam().change(f);
    DibImage image;
    ASSERT_TRUE(image.Create(5, 5, 3));
    const Bytes file = f.Encode();
    MemoryStream stream(file);
    FileStatus status;
    EXPECT_FALSE(ReadPcx(stream, image, &status));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(status.fault, GetParam().reason) << status.Text();
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ReadPcxRefuses,
    ::testing::Values(
        RefusedCase{"ThreePlanes", FileFault::PcxPlanes, [](PcxFixture& f) { f.planes = 3; }},
        RefusedCase{"FourBits", FileFault::PcxBitDepth, [](PcxFixture& f) { f.bitsPerPixel = 4; }},
        RefusedCase{"NoPalette", FileFault::PcxNoPalette, [](PcxFixture& f) { f.marker.reset(); }},
        RefusedCase{"WrongMarker", FileFault::PcxNoPalette, [](PcxFixture& f) { f.marker = 10; }},
        RefusedCase{"LineShorterThanWidth", FileFault::PcxBytesPerLine, [](PcxFixture& f) { f.bytesPerLine = 2; }},
        RefusedCase{"ZeroWidth", FileFault::PcxSize, [](PcxFixture& f) { f.xMax = 19; }},
        RefusedCase{"NegativeHeight", FileFault::PcxSize, [](PcxFixture& f) { f.yMax = -3; }},
        RefusedCase{"RunOverFiller", FileFault::PcxRunPastWidth,
                    [](PcxFixture& f) {
                        f.data = {0xC4, 5, 0xC3, 1};
                    }},
        RefusedCase{"RunPastWidthInsideLine", FileFault::PcxRunPastWidth,
                    [](PcxFixture& f) { f.data = {0xC2, 5, 0xC2, 5, 0, 0xC4, 1}; }},
        RefusedCase{"HugeSizeSmallFile", FileFault::EndsInPixels,
                    [](PcxFixture& f) {
                        f.xMin = 0;
                        f.xMax = 32766;
                        f.yMin = -32768;
                        f.yMax = 32767;
                        f.bytesPerLine = 32767;
                    }},
        RefusedCase{"FileEndsInsideLines", FileFault::PcxRunPastWidth, [](PcxFixture& f) { f.yMax = 300; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture larger than the reader's 64 KiB buffer, coded so that a chosen kind of byte is the
// buffer's last: the code that straddles the buffer's end decodes as any other.
enum class ByteKind { Literal, RunCode, RunValue };

struct StraddleCase {
    const char* name;
    bool literals; // every pixel a literal; otherwise runs of up to three
    int lead;      // literal pixels that start the first line, to shift the runs by a byte
    ByteKind last; // the kind of the buffer's last byte
};

class ReadPcxAcrossTheBuffer : public ::testing::TestWithParam<StraddleCase> {};

TEST_P(ReadPcxAcrossTheBuffer, DecodesTheStraddlingCode)
{
    constexpr int Width = 300, Height = 400;
    constexpr std::size_t BufferEnd = 64 * 1024;
    const StraddleCase& c = GetParam();
    PcxFixture f;
    f.xMax = Width - 1;
    f.yMax = Height - 1;
    f.bytesPerLine = Width;
    std::vector<Bytes> rows(Height);
    std::vector<ByteKind> kinds;
    for (int y = 0; y < Height; ++y) {
        Bytes& row = rows[y];
        const auto literal = [&](int x) {
            const auto value = std::uint8_t((x * 7 + y * 3) % 0xC0);
            f.data.push_back(value);
            kinds.push_back(ByteKind::Literal);
            row.push_back(value);
        };
        int x = 0;
        if (c.literals || y == 0)
            for (; x < (c.literals ? Width : c.lead); ++x)
                literal(x);
        for (int left = Width - x; left > 0; left = Width - x) {
            const int count = left % 3 ? left % 3 : 3;
            const auto value = std::uint8_t(x * 13 + y * 5);
            f.data.insert(f.data.end(), {std::uint8_t(0xC0 | count), value});
            kinds.insert(kinds.end(), {ByteKind::RunCode, ByteKind::RunValue});
            row.insert(row.end(), std::size_t(count), value);
            x += count;
        }
    }
    ASSERT_GT(f.data.size() + PcxHeader::Size, BufferEnd);
    ASSERT_EQ(kinds[BufferEnd - 1 - PcxHeader::Size], c.last);

    DibImage image;
    ASSERT_TRUE(Read(f.Encode(), image));
    for (int y = 0; y < Height; ++y)
        ASSERT_EQ(Bytes(image.Row(y), image.Row(y) + Width), rows[y]) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Codes, ReadPcxAcrossTheBuffer,
                         ::testing::Values(StraddleCase{"RunCodeLast", false, 1, ByteKind::RunCode},
                                           StraddleCase{"RunValueLast", false, 0, ByteKind::RunValue},
                                           StraddleCase{"LiteralLast", true, 0, ByteKind::Literal}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scan lines coded at random in one of several styles, beside the pixels they give: what the
// decoders find 16 and 64 bytes at a time must come out as a code at a time would.
enum class Coding {
    Short,     // literals and runs of one to four, as in a noisy photograph
    Long,      // runs of up to 63 and stretches of over a hundred literals
    HighBytes, // mostly values with both top bits set, so that codes and values alternate
    Mixed,     // all of these, and runs of none
};

struct CodedPicture {
    PcxFixture file;
    std::vector<Bytes> rows;
};

CodedPicture Code(Coding coding, int width, int height, int filler, unsigned seed)
{
    std::mt19937 random(seed);
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    CodedPicture p;
    p.file.xMax = std::int16_t(width - 1);
    p.file.yMax = std::int16_t(height - 1);
    p.file.bytesPerLine = std::int16_t(width + filler);
    Bytes& data = p.file.data;
    for (int y = 0; y < height; ++y) {
        Bytes& row = p.rows.emplace_back();
        const Coding style = coding == Coding::Mixed ? Coding(below(3)) : coding;
        while (int(row.size()) < width) {
            const int left = width - int(row.size());
            const bool high = style == Coding::HighBytes ? below(4) != 0 : below(8) == 0;
            const auto value = std::uint8_t(high ? 0xC0 + below(64) : below(0xC0));
            int count = 1;
            if (style == Coding::Short)
                count = 1 + below(4);
            else if (style == Coding::Long)
                count = below(3) == 0 ? 1 + below(PcxHeader::MaxRun) : 1;
            else if (style == Coding::HighBytes)
                count = 1 + below(2);
            count = std::min(count, left);
            const bool stretch = style == Coding::Long && !high && count == 1 && below(4) == 0;
            if (stretch) {
                // Over a hundred literals in a row, more than a block of coded bytes.
                for (int k = 0, n = std::min(left, 100 + below(60)); k < n; ++k) {
                    const auto literal = std::uint8_t(below(0xC0));
                    data.push_back(literal);
                    row.push_back(literal);
                }
                continue;
            }
            if (coding == Coding::Mixed && below(40) == 0)
                data.insert(data.end(), {PcxHeader::RunFlag, std::uint8_t(below(256))}); // a run of none
            if (count > 1 || high || below(3) == 0)
                data.push_back(std::uint8_t(PcxHeader::RunFlag | count));
            data.push_back(value);
            row.insert(row.end(), std::size_t(count), value);
        }
        for (int k = 0; k < filler; ++k)
            data.push_back(std::uint8_t(below(0xC0)));
    }
    return p;
}

struct CodingCase {
    const char* name;
    Coding coding;
    int width, height, filler;
};

class ReadPcxCoded : public ::testing::TestWithParam<CodingCase> {};

TEST_P(ReadPcxCoded, GivesThePixelsOfEveryCode)
{
    const CodingCase& c = GetParam();
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const CodedPicture p = Code(c.coding, c.width, c.height, c.filler, seed);
        DibImage image;
        ASSERT_TRUE(Read(p.file.Encode(), image)) << "seed " << seed;
        for (int y = 0; y < c.height; ++y) {
            ASSERT_EQ(Bytes(image.Row(y), image.Row(y) + c.width), p.rows[std::size_t(y)])
                << "seed " << seed << ", row " << y;
            // The padding stays clear: files are written from the rows as they are stored.
            ASSERT_EQ(Bytes(image.Row(y) + c.width, image.Row(y) + image.Stride()),
                      Bytes(std::size_t(image.Stride() - c.width), 0));
        }
    }
}

// A bad run far into a long line, and in a later line, after enough good codes that the fast
// decoders meet it: the same fault and line as a code at a time gives.
TEST_P(ReadPcxCoded, RefusesARunPastTheWidthInTheLineItIsIn)
{
    const CodingCase& c = GetParam();
    const CodedPicture good = Code(c.coding, c.width, c.height, c.filler, 7);
    for (const int badRow : {0, c.height / 2, c.height - 1}) {
        // Everything up to the bad line, then a line of literals whose last three pixels are
        // coded as a run of four.
        CodedPicture p = Code(c.coding, c.width, badRow, c.filler, 7);
        p.file.yMax = std::int16_t(c.height - 1);
        Bytes& data = p.file.data;
        data.insert(data.end(), std::size_t(c.width - 3), 1);
        data.insert(data.end(), {std::uint8_t(PcxHeader::RunFlag | 4), 9});
        data.insert(data.end(), good.file.data.begin(), good.file.data.end());
        const Bytes file = p.file.Encode();
        MemoryStream stream(file);
        DibImage image;
        FileStatus status;
        EXPECT_FALSE(ReadPcx(stream, image, &status));
        EXPECT_EQ(status.fault, FileFault::PcxRunPastWidth) << status.Text();
        EXPECT_EQ(status.detail, badRow);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, ReadPcxCoded,
                         ::testing::Values(CodingCase{"ShortCodes", Coding::Short, 1000, 90, 0},
                                           CodingCase{"LongCodes", Coding::Long, 4096, 40, 0},
                                           CodingCase{"HighBytes", Coding::HighBytes, 777, 120, 1},
                                           CodingCase{"Mixed", Coding::Mixed, 1531, 70, 5},
                                           CodingCase{"MixedNarrow", Coding::Mixed, 37, 900, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPcx, EveryTruncationOfAGoodFileIsRefused)
{
    const Bytes file = OddWidth().Encode();
    DibImage image;
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_FALSE(Read(Bytes(file.begin(), file.begin() + length), image)) << length;
        EXPECT_FALSE(image.IsValid());
    }
}

} // namespace
