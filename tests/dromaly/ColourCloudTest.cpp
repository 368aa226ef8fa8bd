// The colour histogram against a direct count: every pixel's cell found by dividing each
// component by 4, the cell's count and mean kept in a map, for pictures of each depth.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ColourCloud.h"
#include "picture/DibImage.h"

namespace {

struct Rgb {
    int r, g, b;
};

struct Tally {
    std::uint64_t count = 0;
    std::uint64_t r = 0, g = 0, b = 0;
};

// The cells in their order, red slowest: the key is (r / 4, g / 4, b / 4) read as a number.
std::vector<CloudPoint> DirectCount(const std::vector<Rgb>& pixels)
{
    std::map<int, Tally> cells;
    for (const Rgb& p : pixels) {
        Tally& t = cells[(p.r / 4) * 64 * 64 + (p.g / 4) * 64 + p.b / 4];
        ++t.count;
        t.r += p.r;
        t.g += p.g;
        t.b += p.b;
    }
    std::vector<CloudPoint> points;
    for (const auto& [cell, t] : cells) {
        const double n = 255.0 * double(t.count);
        points.push_back({float(t.r / n), float(t.g / n), float(t.b / n), t.count});
    }
    return points;
}

// A small picture with colours everywhere in the cube, runs of one colour, the corners, and
// colours on both sides of cell borders (3 and 4, 251 and 252).
std::vector<Rgb> Pixels(int width, int height)
{
    std::mt19937 random(7);
    const Rgb fixed[] = {{0, 0, 0}, {255, 255, 255}, {3, 4, 251}, {4, 3, 252}, {255, 0, 0}, {3, 3, 3}};
    std::vector<Rgb> pixels;
    for (int i = 0; i < width * height; ++i) {
        if (i % 5 == 0)
            pixels.push_back(fixed[(i / 5) % 6]);
        else if (i % 7 < 3 && !pixels.empty())
            pixels.push_back(pixels.back());
        else
            pixels.push_back({int(random() % 256), int(random() % 64), int(random() % 256)});
    }
    return pixels;
}

void Fill(DibImage& image, const std::vector<Rgb>& pixels)
{
    const int step = image.BytesPerPixel();
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb& p = pixels[std::size_t(y) * image.Width() + x];
            std::uint8_t* at = image.Row(y) + step * x;
            at[0] = std::uint8_t(p.b);
            at[1] = std::uint8_t(p.g);
            at[2] = std::uint8_t(p.r);
        }
    }
}

void ExpectSame(const std::vector<CloudPoint>& got, const std::vector<CloudPoint>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].count, expected[i].count) << i;
        EXPECT_FLOAT_EQ(got[i].red, expected[i].red) << i;
        EXPECT_FLOAT_EQ(got[i].green, expected[i].green) << i;
        EXPECT_FLOAT_EQ(got[i].blue, expected[i].blue) << i;
    }
}

class TrueColour : public ::testing::TestWithParam<int> {};

TEST_P(TrueColour, MatchesTheDirectCount)
{
    const int width = 37, height = 23;
    const std::vector<Rgb> pixels = Pixels(width, height);
    DibImage image;
    ASSERT_TRUE(image.Create(width, height, GetParam()));
    Fill(image, pixels);
    ColourCloud cloud;
    cloud.Add(image);
    ExpectSame(cloud.Points(), DirectCount(pixels));
}

INSTANTIATE_TEST_SUITE_P(Depths, TrueColour, ::testing::Values(3, 4),
                         [](const auto& info) { return std::to_string(8 * info.param) + "Bit"; });

TEST(ColourCloud, IndexedPictureCountsThroughItsColourTable)
{
    const int width = 29, height = 17;
    std::vector<Rgb> table;
    std::vector<RgbQuad> quads;
    for (int i = 0; i < 256; ++i) {
        const Rgb c{(i * 37) % 256, (i * 11) % 256, 255 - i};
        table.push_back(c);
        quads.push_back({std::uint8_t(c.b), std::uint8_t(c.g), std::uint8_t(c.r), 0});
    }
    DibImage image;
    ASSERT_TRUE(image.Create(width, height, 1));
    image.SetColourTable(0, 256, quads.data());
    std::vector<Rgb> pixels;
    std::mt19937 random(3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = int(random() % 40) * 3; // some entries unused
            image.Row(y)[x] = std::uint8_t(index);
            pixels.push_back(table[index]);
        }
    }
    ColourCloud cloud;
    cloud.Add(image);
    ExpectSame(cloud.Points(), DirectCount(pixels));
}

TEST(ColourCloud, PicturesAddUpAndAnEmptyOneAddsNothing)
{
    DibImage a, b, empty;
    ASSERT_TRUE(a.Create(3, 1, 3));
    ASSERT_TRUE(b.Create(2, 1, 4));
    const std::vector<Rgb> first = {{10, 20, 30}, {11, 21, 31}, {200, 0, 0}};
    const std::vector<Rgb> second = {{9, 22, 29}, {255, 255, 255}};
    Fill(a, first);
    Fill(b, second);
    ColourCloud cloud;
    EXPECT_TRUE(cloud.Points().empty());
    cloud.Add(a);
    cloud.Add(empty);
    cloud.Add(b);
    std::vector<Rgb> all = first;
    all.insert(all.end(), second.begin(), second.end());
    ExpectSame(cloud.Points(), DirectCount(all));
}

// One row longer than the narrow cells can hold: the sums of one cell pass 32 bits.
TEST(ColourCloud, CountsPastThirtyTwoBitSums)
{
    const std::int64_t width = ColourCloud::PixelsPerFold + 5;
    DibImage image;
    ASSERT_TRUE(image.Create(int(width), 1, 3, DibImage::InitialBytes::Undefined));
    std::fill(image.Row(0), image.Row(0) + 3 * width, std::uint8_t(255));
    image.Row(0)[0] = 254; // one pixel's blue in the same cell
    ColourCloud cloud;
    cloud.Add(image);
    const std::vector<CloudPoint> points = cloud.Points();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].count, std::uint64_t(width));
    EXPECT_FLOAT_EQ(points[0].red, 1.0f);
    EXPECT_FLOAT_EQ(points[0].blue, float((255.0 * double(width) - 1) / (255.0 * double(width))));
}

} // namespace
