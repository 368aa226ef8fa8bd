/*
 * Checks DibImage from the outside: the memory layout Create gives, the colour table of 8-bit
 * images, drawing when empty, and how a picture is handed over or dropped. A successful Create
 * replaces what the image held. Release or a failed Create returns it to the empty state, where
 * IsValid is false and the width reads -1. Failures are observed through ErrorCapture, which must
 * be alive before the call that reports.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "ErrorCapture.h"

namespace {

TEST(DibImage, NewImageIsEmptyAndDrawsNothing)
{
    DibImage image;
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Width(), -1);
    EXPECT_EQ(image.Height(), -1);
    EXPECT_EQ(image.BytesPerPixel(), -1);
    EXPECT_EQ(image.DrawingContext(), nullptr);

    QImage window(4, 4, QImage::Format_RGB32);
    window.fill(Qt::green);
    QPainter painter(&window);
    DeviceContext target(painter);
    image.Draw(target, 0, 0, 4, 4, 0, 0, 1, 1);
    image.Draw(target);
    painter.end();
    EXPECT_EQ(window.pixel(1, 1), qRgb(0, 255, 0));
}

struct LayoutCase {
    int width, height, bytesPerPixel, stride;
};

class DibImageLayout : public ::testing::TestWithParam<LayoutCase> {};

// Row counts from the top, while memory starts with the bottom row. For the 3 x 2 case at 3 bytes
// a pixel, a row is 9 bytes padded to 12, so Row(1) is Bits() and Row(0) is Bits() + 12.
TEST_P(DibImageLayout, RowsAreBottomUpAndPaddedToFourBytes)
{
    const LayoutCase c = GetParam();
    DibImage image;
    ASSERT_TRUE(image.Create(c.width, c.height, c.bytesPerPixel));
    EXPECT_EQ(image.Stride(), c.stride);
    EXPECT_EQ(image.RowStep(), -c.stride);
    EXPECT_EQ(image.Row(c.height - 1), image.Bits());
    for (int y = 0; y < c.height; ++y)
        EXPECT_EQ(image.Row(y), image.Bits() + (c.height - 1 - y) * c.stride);
    const std::uint8_t* bytes = image.Bits();
    // The range is stride times height, so the padding bytes must be zero too.
    EXPECT_TRUE(std::all_of(bytes, bytes + c.stride * c.height, [](std::uint8_t b) { return b == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DibImageLayout,
                         ::testing::Values(LayoutCase{3, 2, 3, 12}, LayoutCase{1, 3, 3, 4}, LayoutCase{5, 2, 1, 8},
                                           LayoutCase{4, 1, 1, 4}, LayoutCase{7, 2, 4, 28}, LayoutCase{1, 1, 4, 4}),
                         [](const auto& info) {
                             const LayoutCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                                    std::to_string(c.bytesPerPixel);
                         });

TEST(DibImage, EightBitImageStartsWithABlackTableOf256Entries)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 1));
    std::vector<RgbQuad> table(256, RgbQuad{1, 2, 3, 4});
    EXPECT_TRUE(image.GetColourTable(0, 256, table.data()));
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](const RgbQuad& e) {
        return e.blue == 0 && e.green == 0 && e.red == 0 && e.reserved == 0;
    }));
}

TEST(DibImage, ColourTableStoresOnlyWhatFits)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 1));
    const RgbQuad entries[4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}};
    EXPECT_EQ(image.SetColourTable(10, 4, entries), 4);
    // Only entries 254 and 255 exist from here, so two of the four are stored.
    EXPECT_EQ(image.SetColourTable(254, 4, entries), 2);

    RgbQuad read[4];
    EXPECT_TRUE(image.GetColourTable(10, 4, read));
    EXPECT_EQ(read[3].red, 12);
    // The call fails because two of the four entries lie past 255, yet it still fills the array:
    // read[1] is entry 255. read[2].blue was 7 after the earlier call, so the 0 shows that it was
    // overwritten.
    EXPECT_FALSE(image.GetColourTable(254, 4, read));
    EXPECT_EQ(read[1].blue, 4);
    EXPECT_EQ(read[2].blue, 0); // past the end: left as the zero fill
}

TEST(DibImage, TrueColourImagesHaveNoColourTable)
{
    for (int depth : {3, 4}) {
        DibImage image;
        ASSERT_TRUE(image.Create(3, 1, depth));
        const RgbQuad entry{1, 2, 3, 0};
        EXPECT_EQ(image.SetColourTable(0, 1, &entry), 0);
        // The nines show that a refused read still clears the caller's entry.
        RgbQuad read{9, 9, 9, 9};
        EXPECT_FALSE(image.GetColourTable(0, 1, &read));
        EXPECT_EQ(read.blue, 0);
    }
    DibImage empty;
    const RgbQuad entry{1, 2, 3, 0};
    EXPECT_EQ(empty.SetColourTable(0, 1, &entry), 0);
}

TEST(DibImage, CreateReplacesAndReleaseIsRepeatable)
{
    DibImage image;
    ASSERT_TRUE(image.Create(10, 10, 3));
    ASSERT_TRUE(image.Create(4, 2, 1));
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.BytesPerPixel(), 1);
    image.Release();
    image.Release();
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Width(), -1);
}

TEST(DibImage, SwapMovesThePictureAndItsMemory)
{
    DibImage picture, empty;
    ASSERT_TRUE(picture.Create(3, 2, 3));
    picture.Row(0)[0] = 42;
    // Kept to show that Swap hands over the same memory and does not copy the pixels.
    std::uint8_t* memory = picture.Row(0);

    picture.Swap(empty);
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.Width(), -1);
    ASSERT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.Row(0), memory);
    EXPECT_EQ(empty.Row(0)[0], 42);
    EXPECT_EQ(empty.Stride(), 12);
}

TEST(DibImage, SizesThatCannotBeMadeAreReportedAndLeaveItEmpty)
{
    ErrorCapture capture;
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    // A row alone would take 2^30 * 4 = 2^32 bytes, more than a 32-bit int holds. The refusal also
    // drops the 2 x 2 picture made before.
    EXPECT_FALSE(image.Create(1 << 30, 1 << 30, 4));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.Width(), -1);
    EXPECT_FALSE(image.Create(0, 5, 3));
    EXPECT_FALSE(image.Create(5, 5, 2));
    // One report for each refused Create: too large, zero width, and 2 bytes a pixel. The
    // successful Create adds none.
    ASSERT_EQ(capture.Reports().size(), 3u);
    EXPECT_EQ(capture.Reports()[0].caption, "Message");
    EXPECT_EQ(capture.Reports()[0].text, "CreateDIBSection failed.\nError code is 22.");
}

// The widest rows that the drawing context's QImage takes: 268,435,452 pixels at 8 bits,
// 89,478,484 at 24, 67,108,863 at 32. One pixel more is refused before any memory is taken,
// as a size Create does not make, rather than failing inside the platform step. The memory of
// the widest rows is mapped but never touched.
class DibImageWidestRow : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DibImageWidestRow, CanHoldAgreesWithWhatCreateMakes)
{
    const auto [bytesPerPixel, widest] = GetParam();
    ErrorCapture capture;
    DibImage image;
    EXPECT_TRUE(DibImage::CanHold(widest, 1, bytesPerPixel));
    EXPECT_TRUE(image.Create(widest, 1, bytesPerPixel));
    EXPECT_TRUE(capture.Reports().empty());

    EXPECT_FALSE(DibImage::CanHold(widest + 1, 1, bytesPerPixel));
    EXPECT_FALSE(image.Create(widest + 1, 1, bytesPerPixel));
    // CanHold gives its answer silently, so the one report comes from the refused Create.
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_EQ(capture.Reports()[0].text, "CreateDIBSection failed.\nError code is 22.");
}

// In each pair, width times bits per pixel is 2,147,483,616. Adding 31 to round up to whole 32-bit
// words gives 2,147,483,647, the largest 32-bit int, so one more pixel would overflow it.
INSTANTIATE_TEST_SUITE_P(Depths, DibImageWidestRow,
                         ::testing::Values(std::pair{1, 268435452}, std::pair{3, 89478484}, std::pair{4, 67108863}),
                         [](const auto& info) { return std::to_string(8 * info.param.first) + "Bits"; });

} // namespace
