#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "BmpReader.h"
#include "BmpWriter.h"
#include "DibImage.h"
#include "Fixtures.h"
#include "ImageFile.h"
#include "MemoryStream.h"

namespace {

// A picture with runs, lone bytes, stretches of differing bytes and odd widths, in every depth.
void Fill(DibImage& image)
{
    std::uint32_t seed = 7;
    for (int y = 0; y < image.Height(); ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width() * image.BytesPerPixel(); ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = (x / 7 + y) % 3 == 0 ? std::uint8_t(y) : std::uint8_t(seed >> 24);
        }
    }
    if (image.BytesPerPixel() == 1) {
        RgbQuad table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = RgbQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
        image.SetColourTable(0, 256, table);
    }
}

void ExpectSamePicture(const DibImage& a, const DibImage& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    ASSERT_EQ(a.BytesPerPixel(), b.BytesPerPixel());
    const int rowBytes = a.Width() * a.BytesPerPixel();
    for (int y = 0; y < a.Height(); ++y)
        ASSERT_EQ(Bytes(a.Row(y), a.Row(y) + rowBytes), Bytes(b.Row(y), b.Row(y) + rowBytes)) << y;
    if (a.BytesPerPixel() == 1) {
        RgbQuad ta[256], tb[256];
        a.GetColourTable(0, 256, ta);
        b.GetColourTable(0, 256, tb);
        EXPECT_EQ(0, std::memcmp(ta, tb, sizeof ta));
    }
}

struct WriterCase {
    int width, height, bytesPerPixel;
    BmpCoding coding;
};

class BmpWriterRoundTrip : public ::testing::TestWithParam<WriterCase> {};

TEST_P(BmpWriterRoundTrip, ReadsBackTheSamePicture)
{
    const WriterCase c = GetParam();
    DibImage original;
    ASSERT_TRUE(original.Create(c.width, c.height, c.bytesPerPixel));
    Fill(original);
    const Bytes file = EncodeBmp(original, c.coding);
    ASSERT_FALSE(file.empty());
    MemoryStream stream(file);
    DibImage read;
    ASSERT_TRUE(ReadBmp(stream, read));
    ExpectSamePicture(original, read);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, BmpWriterRoundTrip,
    ::testing::Values(WriterCase{1, 1, 1, BmpCoding::Uncompressed}, WriterCase{13, 5, 1, BmpCoding::Uncompressed},
                      WriterCase{13, 5, 3, BmpCoding::Uncompressed}, WriterCase{3, 4, 4, BmpCoding::Uncompressed},
                      WriterCase{1, 1, 1, BmpCoding::RunLength8}, WriterCase{2, 3, 1, BmpCoding::RunLength8},
                      WriterCase{600, 7, 1, BmpCoding::RunLength8}),
    [](const auto& info) {
        const WriterCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bytesPerPixel) +
               (c.coding == BmpCoding::RunLength8 ? "Rle8" : "");
    });

TEST(BmpWriter, RefusesWhatItCannotWrite)
{
    DibImage empty, trueColour;
    EXPECT_TRUE(EncodeBmp(empty).empty());
    ASSERT_TRUE(trueColour.Create(2, 2, 3));
    EXPECT_TRUE(EncodeBmp(trueColour, BmpCoding::RunLength8).empty());
    EXPECT_FALSE(WriteBmp(trueColour, "/nonexistent-folder/out.bmp"));
}

TEST(BmpWriter, WritesAFileThatLoads)
{
    DibImage original;
    ASSERT_TRUE(original.Create(5, 3, 3));
    Fill(original);
    const std::string path = WriteTempFile("written.bmp", {1, 2, 3});
    ASSERT_TRUE(WriteBmp(original, path.c_str()));
    DibImage read;
    ASSERT_TRUE(LoadImageFile(path.c_str(), read));
    ExpectSamePicture(original, read);
}

} // namespace
