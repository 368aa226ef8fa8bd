// The picture the view paints, row by row: the graticule and level lines of the 400 × 400
// example with details on and off, the swatch, the trace and the detail text.
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QColor>

#include <gtest/gtest.h>

#include "picture/DibImage.h"
#include "WaveformPicture.h"

namespace {

const QColor Graticule(220, 170, 170);
const QColor Reference(200, 0, 0);
const QColor Black(0, 0, 0);

QColor Pixel(const DibImage& image, int x, int y)
{
    const std::uint8_t* p = image.Row(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

// The rows that hold at least one pixel of the colour.
std::set<int> RowsWith(const DibImage& image, const QColor& colour)
{
    std::set<int> rows;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (Pixel(image, x, y) == colour) {
                rows.insert(y);
                break;
            }
    return rows;
}

std::unique_ptr<DibImage> Render(int width, int height, const WaveformSettings& settings)
{
    auto image = std::make_unique<DibImage>();
    EXPECT_TRUE(MakeWaveformPicture(width, height, settings, *image));
    return image;
}

struct LayoutCase {
    const char* name;
    bool showDetails;
    std::set<int> dottedRows;    // the level 0 and 1 rows are covered by the red lines
    std::set<int> referenceRows; // 2 pixels wide, from the level's row down
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, GraticuleAndLevelLinesLieOnTheirRows)
{
    const auto image = Render(400, 400, {{1, 1, 0}, GetParam().showDetails, true});
    EXPECT_EQ(RowsWith(*image, Graticule), GetParam().dottedRows);
    EXPECT_EQ(RowsWith(*image, Reference), GetParam().referenceRows);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExample, Layout,
    ::testing::Values(
        // 380 … 140 every 20, then 119 and 99, one row above 120 and 100 (11 × 0.1 and 12 × 0.1).
        LayoutCase{
            "DetailsOn", true, {380, 360, 320, 300, 280, 260, 240, 220, 200, 180, 160, 119, 99}, {340, 341, 140, 141}},
        LayoutCase{
            "DetailsOff", false, {382, 356, 304, 278, 252, 226, 200, 173, 147, 122, 96, 44, 17}, {330, 331, 70, 71}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SwatchCase {
    const char* name;
    ColourTriple colour;
    QColor expected;
};

class Swatch : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(Swatch, FillsTheTopRightCornerExactly)
{
    const auto image = Render(400, 400, {GetParam().colour, true, true});
    const QColor colour = GetParam().expected;
    for (int y = 0; y < 70; ++y)
        for (int x = 270; x < 400; ++x) {
            const bool inside = x >= 280 && y < 60;
            if (inside)
                ASSERT_EQ(Pixel(*image, x, y), colour) << x << "," << y;
            else
                ASSERT_NE(Pixel(*image, x, y), colour) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Colours, Swatch,
                         ::testing::Values(SwatchCase{"Yellow", {1, 1, 0}, QColor(255, 255, 0)},
                                           // 0.5 + 255 × c, truncated: 128, 64, 255.
                                           SwatchCase{"RoundedHalfUp", {0.5, 0.25, 1}, QColor(128, 64, 255)},
                                           // A corrected colour a little outside 0 to 1 keeps to the ends.
                                           SwatchCase{
                                               "OutsideKeepsToTheEnds", {1.004, -0.003, 0.2}, QColor(255, 0, 51)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Details, OffLeavesNeitherTextNorSwatch)
{
    const auto image = Render(400, 400, {{1, 1, 0}, false, true});
    EXPECT_TRUE(RowsWith(*image, QColor(255, 255, 0)).empty());
    // Only the trace is black; with Clip Voltage on it never rises above the 1.2 line (row 17).
    EXPECT_GE(*RowsWith(*image, Black).begin(), 17 - 2);
}

TEST(Trace, FlatOnTheLevelLineForWhiteAndBlack)
{
    // Details off: levels 1 and 0 are rows 70 and 330; the pen is 4 pixels wide.
    for (const auto& [colour, row] : {std::pair{ColourTriple(1, 1, 1), 70}, std::pair{ColourTriple(0, 0, 0), 330}}) {
        const auto image = Render(400, 400, {colour, false, true});
        const std::set<int> rows = RowsWith(*image, Black);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(*rows.begin(), row - 2);
        EXPECT_LE(*rows.rbegin(), row + 2);
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(Pixel(*image, x, row), Black) << x;
    }
}

TEST(Trace, ClippingCutsRedAtTheBottomLine)
{
    // Details off: level -0.2 is row 382; red's trough at -0.333 would be row 416.
    const auto clipped = Render(400, 400, {{1, 0, 0}, false, true});
    EXPECT_LE(*RowsWith(*clipped, Black).rbegin(), 382 + 2);
    const auto free = Render(400, 400, {{1, 0, 0}, false, false});
    EXPECT_EQ(*RowsWith(*free, Black).rbegin(), 399);
}

TEST(Trace, StartsAtYPlusIAndRepeatsEachHalfWidth)
{
    // Yellow unclipped, details off: Y + I = 1.207263 is row trunc(330 - 260 × 1.207263) = 16.
    for (int width : {400, 250}) {
        const auto image = Render(width, 400, {{1, 1, 0}, false, false});
        EXPECT_EQ(Pixel(*image, 0, 16), Black);
        // Two periods across the width: the same level at the start and half-way along.
        EXPECT_EQ(Pixel(*image, width / 2, 16), Black) << width;
        EXPECT_NE(Pixel(*image, width / 4, 16), Black) << width;
    }
}

TEST(Picture, TinyAndEmptySizes)
{
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{2000, 3}}) {
        DibImage image;
        EXPECT_TRUE(MakeWaveformPicture(width, height, {}, image)) << width << "x" << height;
    }
    for (const auto& [width, height] : {std::pair{0, 10}, std::pair{10, 0}}) {
        DibImage image;
        EXPECT_FALSE(MakeWaveformPicture(width, height, {}, image));
        EXPECT_FALSE(image.IsValid());
    }
}

struct TextCase {
    const char* name;
    ColourTriple colour;
    const char* text;
};

class DetailLines : public ::testing::TestWithParam<TextCase> {};

TEST_P(DetailLines, ThreeLinesEachEndedByALineFeed)
{
    EXPECT_EQ(DetailText(GetParam().colour), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, DetailLines,
    ::testing::Values(
        TextCase{"Yellow",
                 {1, 1, 0},
                 "RGB: 1, 1, 0\nYIQ: 0.886, 0.321263, -0.311135\nComposite amplitude: 0.43877 to 1.33323\n"},
        TextCase{"White", {1, 1, 1}, "RGB: 1, 1, 1\nYIQ: 1, 0, 0\nComposite amplitude: 1 to 1\n"},
        TextCase{"Black", {0, 0, 0}, "RGB: 0, 0, 0\nYIQ: 0, 0, 0\nComposite amplitude: 0 to 0\n"},
        // Never clipped, whatever Clip Voltage says.
        TextCase{"Red",
                 {1, 0, 0},
                 "RGB: 1, 0, 0\nYIQ: 0.299, 0.595716, 0.211456\nComposite amplitude: -0.333133 to 0.931133\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Details, TextIsDrawnInTheTopLeftCorner)
{
    const auto on = Render(400, 400, {{1, 1, 0}, true, true});
    int dark = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 270; ++x)
            dark += Pixel(*on, x, y).lightness() < 128;
    EXPECT_GT(dark, 200);
    EXPECT_EQ(Pixel(*on, 0, 0), QColor(255, 255, 255));
}

} // namespace

namespace {

// The view's paints, one after another into one picture over one ground, against the picture
// made afresh: the ground drawn once must be the one of the size and switch in force, and
// nothing of an earlier paint may remain.
TEST(WaveformGround, EveryPaintIsTheFreshPicture)
{
    struct Paint {
        int width, height;
        WaveformSettings settings;
    };
    const ColourTriple cyan{0.0, 1.0, 1.0};
    const Paint paints[] = {
        {1280, 1024, {}},
        {1280, 1024, {cyan, true, true}},
        {1280, 1024, {cyan, false, true}},
        {1280, 1024, {cyan, false, false}},
        {1920, 1080, {cyan, false, false}},
        {1920, 1080, {}},
        {301, 77, {}},
        {301, 77, {cyan, false, true}},
    };
    WaveformGround ground;
    DibImage picture;
    for (const Paint& paint : paints) {
        SCOPED_TRACE(std::to_string(paint.width) + "x" + std::to_string(paint.height) +
                     (paint.settings.showDetails ? " details" : ""));
        ASSERT_TRUE(MakeWaveformPicture(paint.width, paint.height, paint.settings, picture, &ground));
        const DibImage* painted = &picture;
        const auto fresh = Render(paint.width, paint.height, paint.settings);
        ASSERT_EQ(painted->Width(), fresh->Width());
        ASSERT_EQ(painted->Height(), fresh->Height());
        EXPECT_EQ(std::memcmp(painted->Bits(), fresh->Bits(), std::size_t(fresh->Stride()) * fresh->Height()), 0);
    }
    EXPECT_FALSE(MakeWaveformPicture(0, 10, {}, picture, &ground));
    EXPECT_FALSE(picture.IsValid());
}

} // namespace
