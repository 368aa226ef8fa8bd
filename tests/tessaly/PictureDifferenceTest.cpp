// The difference picture against a model of its own: the source's and the engine's pixels read
// one by one, |a - b| x gain clipped to 255.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "PictureDifference.h"

namespace {

// Detail in every colour, so that each channel loses something: ramps, hard edges and noise,
// at an odd size so that blocks are cut at the edges; 8-bit pictures through a table of
// varied colours.
void FillPatterned(DibImage& image)
{
    std::uint32_t seed = 7;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint8_t* p = image.Row(y) + x * image.BytesPerPixel();
            const bool edge = (x / 5 + y / 3) % 2 == 0;
            for (int c = 0; c < image.BytesPerPixel(); ++c)
                p[c] = std::uint8_t(edge ? (c == 2 ? 250 : 10) : (x * 9 + y * (c + 3) * 5 + int(seed >> 26)) & 0xFF);
        }
    RgbQuad table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = RgbQuad{std::uint8_t(i * 7), std::uint8_t(255 - i), std::uint8_t(i * 3 ^ 0x33), 0};
    image.SetColourTable(0, 256, table);
}

// Blue, green, red of one pixel, through the colour table of an 8-bit picture.
std::array<int, 3> Bgr(const DibImage& image, int x, int y)
{
    const std::uint8_t* p = image.Row(y) + x * image.BytesPerPixel();
    if (image.BytesPerPixel() == 1) {
        RgbQuad entry;
        image.GetColourTable(p[0], 1, &entry);
        return {entry.blue, entry.green, entry.red};
    }
    return {p[0], p[1], p[2]};
}

int ChannelNumber(const std::string& name)
{
    for (int i = 0; i < ChannelCount; ++i)
        if (name == Channels[i].name)
            return i;
    return -1;
}

struct DifferenceCase {
    const char* channel;
    int factor;
    int gain;
    int depth; // of the source
};

void PrintTo(const DifferenceCase& c, std::ostream* out)
{
    *out << c.channel << " x" << c.factor << ", gain " << c.gain << ", " << 8 * c.depth << "-bit source";
}

class PictureDifferenceTest : public testing::TestWithParam<DifferenceCase> {};

TEST_P(PictureDifferenceTest, IsTheClippedGainOfTheAbsoluteDifference)
{
    const DifferenceCase& c = GetParam();
    DibImage source, processed, difference;
    ASSERT_TRUE(source.Create(37, 23, c.depth));
    FillPatterned(source);
    DecimateImage(source, ChannelNumber(c.channel), c.factor, processed);
    ASSERT_TRUE(processed.IsValid());
    ASSERT_TRUE(MakeDifferencePicture(source, processed, c.gain, difference));
    ASSERT_EQ(difference.BytesPerPixel(), 3);
    ASSERT_EQ(difference.Width(), 37);
    ASSERT_EQ(difference.Height(), 23);

    int changed = 0, clipped = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const std::array<int, 3> a = Bgr(source, x, y), b = Bgr(processed, x, y);
            for (int k = 0; k < 3; ++k) {
                const int raw = std::abs(a[k] - b[k]);
                const int expected = std::min(255, raw * c.gain);
                ASSERT_EQ(difference.Row(y)[3 * x + k], expected)
                    << "pixel " << x << ", " << y << " byte " << k << ": " << a[k] << " against " << b[k];
                changed += raw != 0;
                clipped += raw * c.gain > 255;
            }
        }
    // The table's cases are chosen so that there is a difference to see (None aside), and that
    // the strongest gain reaches the clip.
    if (std::string(c.channel) != "None") {
        EXPECT_GT(changed, 0);
    }
    if (c.gain == 16 && std::string(c.channel) != "None") {
        EXPECT_GT(clipped, 0);
    }
}

const DifferenceCase Cases[] = {
    {"Y", 2, 1, 3},   {"U", 3, 4, 3},  {"V", 8, 16, 3},   {"UV", 16, 4, 1}, {"I", 4, 1, 4},     {"Q", 2, 16, 1},
    {"IQ", 32, 4, 4}, {"R", 3, 16, 3}, {"G", 1024, 1, 1}, {"B", 8, 4, 4},   {"None", 3, 16, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureDifferenceTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<DifferenceCase>& info) {
                             return std::string(info.param.channel) + "_x" + std::to_string(info.param.factor) +
                                    "_gain" + std::to_string(info.param.gain) + "_" +
                                    std::to_string(8 * info.param.depth) + "bit";
                         });

// A second difference of the same size is written into the first one's memory.
TEST(PictureDifference, ReusesItsOwnMemory)
{
    DibImage source, processed, difference;
    ASSERT_TRUE(source.Create(9, 5, 3));
    FillPatterned(source);
    DecimateImage(source, ChannelNumber("U"), 2, processed);
    ASSERT_TRUE(MakeDifferencePicture(source, processed, 1, difference));
    const std::uint8_t* bits = difference.Bits();
    ASSERT_TRUE(MakeDifferencePicture(source, processed, 16, difference));
    EXPECT_EQ(difference.Bits(), bits);
}

// Pictures that cannot be compared give an empty difference, whatever it held.
TEST(PictureDifference, RefusesPicturesOfOtherSizes)
{
    DibImage source, other, difference, empty;
    ASSERT_TRUE(source.Create(9, 5, 3));
    ASSERT_TRUE(other.Create(9, 6, 3));
    ASSERT_TRUE(MakeDifferencePicture(source, source, 4, difference));
    EXPECT_FALSE(MakeDifferencePicture(source, other, 4, difference));
    EXPECT_FALSE(difference.IsValid());
    EXPECT_FALSE(MakeDifferencePicture(source, empty, 4, difference));
    EXPECT_FALSE(difference.IsValid());
}

} // namespace
