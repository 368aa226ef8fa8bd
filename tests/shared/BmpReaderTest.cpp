/*
 * Builds BMP files in memory from BmpFixture, decodes them with ReadBmp and compares the picture's
 * rows and colour table with known values. EightBit and RunLength give two good starting files,
 * which tests use as they are or spoil in a field or two to expect a certain FileFault. ReadBmp is
 * called through Read, which drops the fault, or directly with a FileStatus. The last tests send
 * long generated run-length data through the reader and call DecodeRle8 on bare codes with no file
 * around them.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "formats/BmpReader.h"
#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "ErrorCapture.h"
#include "files/FileStatus.h"
#include "Fixtures.h"
#include "formats/ImageFile.h"
#include "files/MemoryStream.h"

namespace {

bool Read(const Bytes& file, DibImage& image)
{
    MemoryStream stream(file);
    return ReadBmp(stream, image);
}

// A 3 x 2 8-bit picture whose rows read 1 2 3 (top) and 4 5 6 (bottom).
BmpFixture EightBit()
{
    // BmpRows takes the top row first but lays the bottom row first in the file, as a positive
    // height asks; the negative height test relies on this order.
    BmpFixture f;
    f.width = 3;
    f.height = 2;
    f.bitsPerPixel = 8;
    f.colourTable = GreyTable(256);
    f.pixels = BmpRows({{1, 2, 3}, {4, 5, 6}});
    return f;
}

// Run-length codes of a 4 x 2 picture: bottom row 7 7 7 7, top row 1 2 3 9.
BmpFixture RunLength(Bytes codes)
{
    BmpFixture f;
    f.width = 4;
    f.height = 2;
    f.bitsPerPixel = 8;
    f.compression = 1;
    f.colourTable = GreyTable(16);
    f.coloursUsed = 16;
    f.pixels = std::move(codes);
    return f;
}

// Read in pairs: 4 7 is a run of four 7s, 0 0 ends the row, 0 3 announces three bytes taken as
// they are (1 2 3) plus one filler byte to make them even, 1 9 is a single 9, 0 0 ends the row and
// 0 1 ends the picture. That is 16 bytes, so an imageSize of 17 points past the end.
const Bytes GoodCodes = {4, 7, 0, 0, 0, 3, 1, 2, 3, 0, 1, 9, 0, 0, 0, 1};

TEST(ReadBmp, ReadsEightBitRowsTopFirst)
{
    DibImage image;
    ASSERT_TRUE(Read(EightBit().Encode(), image));
    ASSERT_EQ(image.BytesPerPixel(), 1);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(Bytes(image.Row(0), image.Row(0) + 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(Bytes(image.Row(1), image.Row(1) + 3), (Bytes{4, 5, 6}));
}

TEST(ReadBmp, ColoursUsedDecidesHowManyEntriesAreStored)
{
    struct Case {
        std::uint32_t coloursUsed;
        int tableEntries;
        int lastFilled;
    };
    // A count of 0 stands for the full 256 entries at 8 bits. With 16, entries 0 to 15 come from
    // the file and entry 16 must be black; with 1, the first entry is the only one stored.
    for (const Case c : {Case{0, 256, 255}, Case{16, 16, 15}, Case{1, 1, 0}}) {
        BmpFixture f = EightBit();
        f.coloursUsed = c.coloursUsed;
        f.colourTable = GreyTable(c.tableEntries);
        // Entry 0 gets a mark in all four bytes, which shows that the reserved byte is kept too.
        // The mark replaces its grey value, so the red check is left out when entry 0 is the last
        // one filled.
        f.colourTable[0] = RgbQuad{9, 9, 9, 9};
        DibImage image;
        ASSERT_TRUE(Read(f.Encode(), image)) << c.coloursUsed;
        RgbQuad table[256];
        ASSERT_TRUE(image.GetColourTable(0, 256, table));
        EXPECT_EQ(table[0].reserved, 9);
        if (c.lastFilled > 0) {
            EXPECT_EQ(table[c.lastFilled].red, c.lastFilled);
        }
        if (c.lastFilled < 255) {
            EXPECT_EQ(table[c.lastFilled + 1].red, 0) << "entries the file did not fill stay black";
        }
    }
}

TEST(ReadBmp, TrueColourRowsLandInTheirPlaces)
{
    // Width 1 at 24 bits: 3 pixel bytes and 1 filler byte a row.
    BmpFixture f;
    f.width = 1;
    f.height = 3;
    f.pixels = BmpRows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    ASSERT_EQ(f.pixels.size(), 12u);
    DibImage image;
    ASSERT_TRUE(Read(f.Encode(), image));
    EXPECT_EQ(image.Row(0)[0], 1);
    EXPECT_EQ(image.Row(2)[2], 9);

    // A 32-bit row is a multiple of four bytes at any width, so it has no filler. The same image
    // is read into again and must change from 1 x 3 at three bytes to 2 x 1 at four.
    BmpFixture wide;
    wide.width = 2;
    wide.height = 1;
    wide.bitsPerPixel = 32;
    wide.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(Read(wide.Encode(), image));
    EXPECT_EQ(image.BytesPerPixel(), 4);
    EXPECT_EQ(Bytes(image.Row(0), image.Row(0) + 8), wide.pixels);
}

TEST(ReadBmp, PixelsAreReadFromTheirOffsetPastAGap)
{
    BmpFixture f = EightBit();
    f.gap = 10;
    DibImage image;
    ASSERT_TRUE(Read(f.Encode(), image));
    EXPECT_EQ(image.Row(0)[0], 1);
}

TEST(ReadBmp, NegativeHeightReadsUncompressedRowsInFileOrder)
{
    BmpFixture f = EightBit();
    // The stored bytes stay 4 5 6, then 1 2 3. Read top-down, the first stored row becomes row 0,
    // so the picture comes out upside down compared with EightBit.
    f.height = -2;
    DibImage image;
    ASSERT_TRUE(Read(f.Encode(), image));
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.Row(0)[0], 4);
    EXPECT_EQ(image.Row(1)[2], 3);
}

TEST(ReadBmp, DecodesRunLengthCodedPictures)
{
    // With and without the end of line after the last row.
    const Bytes withoutLastEol = {4, 7, 0, 0, 0, 3, 1, 2, 3, 0, 1, 9, 0, 1};
    for (const Bytes& codes : {GoodCodes, withoutLastEol}) {
        DibImage image;
        ASSERT_TRUE(Read(RunLength(codes).Encode(), image));
        EXPECT_EQ(Bytes(image.Row(0), image.Row(0) + 4), (Bytes{1, 2, 3, 9}));
        EXPECT_EQ(Bytes(image.Row(1), image.Row(1) + 4), (Bytes{7, 7, 7, 7}));
    }
}

struct RefusedCase {
    const char* name;
    FileFault reason;
    std::function<void(BmpFixture&)> change;
};

class ReadBmpRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReadBmpRefuses, WithAnEmptyImage)
{
    BmpFixture f = EightBit();
    GetParam().change(f);
    DibImage image;
    // Starting from a valid 5 x 5 picture proves that a refusal clears the image, instead of
    // merely leaving an empty one empty.
    ASSERT_TRUE(image.Create(5, 5, 3));
    const Bytes file = f.Encode();
    MemoryStream stream(file);
    FileStatus status;
    EXPECT_FALSE(ReadBmp(stream, image, &status));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(status.fault, GetParam().reason) << status.Text();
}

// Replaces the whole fixture, so a case that also changes height, depth or imageSize has to do so
// after this call, or the change is lost.
void Codes(BmpFixture& f, Bytes codes)
{
    f = RunLength(std::move(codes));
}

// Some size cases sit on either side of a limit. At 8 bits a width of 268435452 is a multiple of
// four and passes the size check, then fails for lack of data; 268435453 rounds up to 268435456
// bytes a row and is too large. At 24 bits 89478485 pixels take 268435455 bytes and round up to
// the same. 65536 x 65536 bytes would wrap to 0 in 32-bit arithmetic, and the lowest height has no
// positive counterpart in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, ReadBmpRefuses,
    ::testing::Values(
        RefusedCase{"WrongFileType", FileFault::NotAPicture, [](BmpFixture& f) { f.fileType = 0x4142; }},
        RefusedCase{"Os2Header", FileFault::BmpHeaderSize, [](BmpFixture& f) { f.headerSize = 12; }},
        RefusedCase{"V4Header", FileFault::BmpHeaderSize, [](BmpFixture& f) { f.headerSize = 108; }},
        RefusedCase{"V5Header", FileFault::BmpHeaderSize, [](BmpFixture& f) { f.headerSize = 124; }},
        RefusedCase{"TwoPlanes", FileFault::BmpPlanes, [](BmpFixture& f) { f.planes = 2; }},
        RefusedCase{"OneBit", FileFault::BmpBitDepth, [](BmpFixture& f) { f.bitsPerPixel = 1; }},
        RefusedCase{"FourBit", FileFault::BmpBitDepth, [](BmpFixture& f) { f.bitsPerPixel = 4; }},
        RefusedCase{"SixteenBit", FileFault::BmpBitDepth, [](BmpFixture& f) { f.bitsPerPixel = 16; }},
        RefusedCase{"BitFields", FileFault::BmpCompression, [](BmpFixture& f) { f.compression = 3; }},
        RefusedCase{"FourBitRunLength", FileFault::BmpCompression, [](BmpFixture& f) { f.compression = 2; }},
        RefusedCase{"ColoursUsed257", FileFault::BmpColoursUsed, [](BmpFixture& f) { f.coloursUsed = 257; }},
        RefusedCase{"ColourTableCut", FileFault::EndsInColourTable, [](BmpFixture& f) { f.colourTable.resize(100); f.pixels.clear(); }},
        RefusedCase{"ZeroWidth", FileFault::BmpSize, [](BmpFixture& f) { f.width = 0; }},
        RefusedCase{"NegativeWidth", FileFault::BmpSize, [](BmpFixture& f) { f.width = -3; }},
        RefusedCase{"ZeroHeight", FileFault::BmpSize, [](BmpFixture& f) { f.height = 0; }},
        RefusedCase{"LowestHeight", FileFault::BmpSize, [](BmpFixture& f) { f.height = INT32_MIN; }},
        RefusedCase{"RowsPastTheEnd", FileFault::EndsInPixels, [](BmpFixture& f) { f.pixels.resize(f.pixels.size() - 2); }},
        RefusedCase{"OffsetPastTheEnd", FileFault::PixelOffsetPastEnd, [](BmpFixture& f) { f.pixelOffset = 0xFFFFFFF0u; }},
        RefusedCase{"HugeWidthSmallFile", FileFault::PictureTooLarge, [](BmpFixture& f) { f.width = 0x7FFFFFFF; }},
        RefusedCase{"WidestEightBitSmallFile", FileFault::EndsInPixels, [](BmpFixture& f) { f.width = 268435452; }},
        RefusedCase{"TooWideEightBit", FileFault::PictureTooLarge, [](BmpFixture& f) { f.width = 268435453; }},
        RefusedCase{"TooWideTrueColour", FileFault::PictureTooLarge, [](BmpFixture& f) { f.width = 89478485; f.bitsPerPixel = 24; }},
        RefusedCase{"HugeSizeSmallFile", FileFault::EndsInPixels, [](BmpFixture& f) { f.width = 65536; f.height = 65536; }},
        RefusedCase{"TrueColourRunLength", FileFault::BmpRunLengthDepth, [](BmpFixture& f) { Codes(f, GoodCodes); f.bitsPerPixel = 24; }},
        RefusedCase{"RunLengthTopDown", FileFault::BmpRunLengthTopDown, [](BmpFixture& f) { Codes(f, GoodCodes); f.height = -2; }},
        RefusedCase{"RunLengthSizePastTheEnd", FileFault::EndsInPixels, [](BmpFixture& f) { Codes(f, GoodCodes); f.imageSize = 17; }},
        RefusedCase{"RunLengthTooShortForRows", FileFault::RunLengthDataEnds, [](BmpFixture& f) { Codes(f, GoodCodes); f.height = 1000; }},
        RefusedCase{"RunLengthJump", FileFault::RunLengthCodeInRow, [](BmpFixture& f) { Codes(f, {4, 7, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1}); }},
        RefusedCase{"RunLengthEolMidRow", FileFault::RunLengthCodeInRow, [](BmpFixture& f) { Codes(f, {2, 7, 0, 0, 4, 1, 0, 0, 0, 1}); }},
        RefusedCase{"RunLengthEndMidRow", FileFault::RunLengthCodeInRow, [](BmpFixture& f) { Codes(f, {4, 7, 0, 0, 2, 1, 0, 1, 0, 0}); }},
        RefusedCase{"RunPastRowEnd", FileFault::RunLengthPastRow, [](BmpFixture& f) { Codes(f, {5, 7, 0, 0, 4, 1, 0, 0, 0, 1}); }},
        RefusedCase{"AbsoluteRunPastRowEnd", FileFault::RunLengthPastRow, [](BmpFixture& f) { Codes(f, {4, 7, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0, 0, 1}); }},
        RefusedCase{"AbsoluteRunPastData", FileFault::RunLengthDataEnds, [](BmpFixture& f) { Codes(f, {4, 7, 0, 0, 0, 4, 1, 2, 3, 0, 0, 0, 0, 0}); f.imageSize = 10; }},
        RefusedCase{"RunLengthNoEnd", FileFault::RunLengthNoEnd, [](BmpFixture& f) { Codes(f, {4, 7, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0}); }},
        RefusedCase{"RunLengthMissingRow", FileFault::RunLengthCodeInRow, [](BmpFixture& f) { Codes(f, {4, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A run-length picture one pixel wider than an 8-bit picture's row can be, with enough codes
// (2.1 MB) to pass every check on the file: refused as too large, without a message.
TEST(ReadBmp, PictureWiderThanAnImageIsRefusedSilently)
{
    constexpr int width = 268435453;
    Bytes codes;
    // A run's count is one byte, so the row takes 1052688 runs of 255 and a last one of 13.
    for (int left = width; left > 0; left -= 255)
        codes.insert(codes.end(), {std::uint8_t(std::min(left, 255)), 7});
    codes.insert(codes.end(), {0, 1});
    BmpFixture f = RunLength(std::move(codes));
    f.width = width;
    f.height = 1;
    const std::string path = WriteTempFile("too-wide.bmp", f.Encode());

    ErrorCapture capture;
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(LoadImageFile(path.c_str(), image, &status));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(status.Text(), "picture too large");
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(ReadBmp, EveryTruncationOfAGoodFileIsRefused)
{
    BmpFixture trueColour;
    trueColour.width = 3;
    trueColour.height = 2;
    trueColour.pixels = BmpRows({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {9, 8, 7, 6, 5, 4, 3, 2, 1}});
    for (const BmpFixture& f : {EightBit(), RunLength(GoodCodes), trueColour}) {
        const Bytes file = f.Encode();
        // Filled from the whole file first, so the first cut also shows that a failed read empties
        // the image.
        DibImage image;
        ASSERT_TRUE(Read(file, image));
        // Filler after the last row is not needed, so only cuts into real data count.
        const std::size_t needed = file.size() - (f.compression ? 2 : (4 - f.width * f.bitsPerPixel / 8 % 4) % 4);
        // Length 0, an empty stream, counts as a cut too. EightBit rows hold 3 bytes and 1 of
        // filler, so one byte at the end is exempt; the 24-bit rows hold 9 bytes and 3 of filler,
        // so three are.
        for (std::size_t length = 0; length < needed; ++length) {
            EXPECT_FALSE(Read(Bytes(file.begin(), file.begin() + length), image)) << length;
            EXPECT_FALSE(image.IsValid());
        }
    }
}

// Run-length data several times the decoder's window, with runs and absolute runs of every
// length, so that codes straddle the window's refills at many places.
TEST(ReadBmp, RunLengthDataLongerThanTheDecodersWindowComesBackWhole)
{
    DibImage picture;
    ASSERT_TRUE(picture.Create(1001, 661, 1));
    std::uint32_t seed = 5;
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width();) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte gives a length of 1 to 256, cut to what is left of the row; 256 is one
            // more than a single run can count.
            const int length = std::min(int(seed >> 24) % 300 + 1, picture.Width() - x);
            // One bit chooses between equal bytes, which suit runs, and bytes that step by 37,
            // which suit absolute runs.
            const bool flat = (seed >> 8 & 1) != 0;
            for (int k = 0; k < length; ++k, ++x)
                row[x] = std::uint8_t(flat ? seed >> 16 : (seed >> 12) + k * 37);
        }
    }
    const Bytes file = EncodeBmp(picture, BmpCoding::RunLength8);
    // Guards the test itself: were the encoded file no longer than two windows, few codes would
    // meet a refill and the comparison would prove little.
    ASSERT_GT(file.size(), 2u * 128 * 1024); // the window is 128 KiB
    DibImage image;
    ASSERT_TRUE(Read(file, image));
    ASSERT_EQ(image.Width(), picture.Width());
    ASSERT_EQ(image.Height(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        ASSERT_EQ(std::memcmp(image.Row(y), picture.Row(y), std::size_t(picture.Width())), 0) << y;
}

TEST(DecodeRle8, PadsOddAbsoluteRunsAndChecksEveryPair)
{
    DibImage image;
    ASSERT_TRUE(image.Create(5, 1, 1));
    // Three absolute bytes and their filler, a run of two 8s and the end code: 3 + 2 pixels fill
    // the row of five.
    const Bytes odd = {0, 3, 1, 2, 3, 0, 2, 8, 0, 1};
    EXPECT_EQ(DecodeRle8(image, odd.data(), odd.size()), 1);
    EXPECT_EQ(Bytes(image.Row(0), image.Row(0) + 5), (Bytes{1, 2, 3, 8, 8}));

    // Four absolute bytes need no filler. A decoder that skipped one anyway would take 5 0 as the
    // next pair.
    const Bytes even = {0, 4, 1, 2, 3, 4, 1, 5, 0, 1};
    EXPECT_EQ(DecodeRle8(image, even.data(), even.size()), 1);
    EXPECT_EQ(image.Row(0)[4], 5);

    // Each shorter length is refused, even 8, where all five pixels are present and the end code
    // alone is missing.
    for (std::size_t length = 0; length < odd.size(); ++length)
        EXPECT_EQ(DecodeRle8(image, odd.data(), length), 0) << length;

    DibImage trueColour;
    ASSERT_TRUE(trueColour.Create(5, 1, 3));
    EXPECT_EQ(DecodeRle8(trueColour, odd.data(), odd.size()), 0);
}

} // namespace
