#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "PictureRect.h"

namespace {

// One placement: the drawing's size, the magnification and the picture's size; where the
// picture's corner lands; and a point of the drawing (a pointer plus the scroll position) with
// the picture pixel under it.
struct Placement {
    const char* name;
    QSize area;
    int magnification;
    QSize picture;
    int left, top;
    QPointF drawing;
    QPoint pixel;
};

const Placement Placements[] = {
    // Odd margins: the spare unit goes to the right and below.
    {"odd margins at 1x", {101, 51}, 1, {50, 20}, 25, 15, {25.0, 15.0}, {0, 0}},
    {"odd margins at 2x", {103, 77}, 2, {40, 30}, 11, 8, {12.9, 9.9}, {0, 0}},
    {"odd margins at 3x", {200, 99}, 3, {33, 10}, 50, 34, {52.9, 34.0}, {0, 0}},
    {"odd margins at 4x", {45, 45}, 4, {10, 10}, 2, 2, {41.5, 6.0}, {9, 1}},
    {"one spare unit at 2x", {21, 21}, 2, {10, 10}, 0, 0, {20.5, 19.5}, {10, 9}},
    // Larger than the drawing: at its origin, the scroll position in the drawing point.
    {"scrolled at 1x", {200, 150}, 1, {400, 300}, 0, 0, {60.0 + 80, 40.0 + 50}, {140, 90}},
    {"scrolled at 3x", {300, 300}, 3, {400, 300}, 0, 0, {100.0 + 299, 0.0 + 2}, {133, 0}},
    {"scrolled at 16x", {640, 480}, 16, {100, 100}, 0, 0, {1600.0 - 1, 17.0}, {99, 1}},
    // Wider than the drawing across, narrower down.
    {"wide at 8x", {100, 101}, 8, {20, 4}, 0, 34, {7.9, 33.9}, {0, -1}},
    // Left of the picture reads as a negative pixel, not as the first one.
    {"left of the picture at 2x", {105, 10}, 2, {50, 5}, 2, 0, {1.5, 0.0}, {-1, 0}},
};

// A case's name as a test name: letters and digits, the rest underscores.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

class PictureRectTest : public testing::TestWithParam<Placement> {};

TEST_P(PictureRectTest, PlacesAndInvertsByOneRule)
{
    const Placement& c = GetParam();
    const PictureRect placed(c.area, c.magnification, c.picture);
    EXPECT_EQ(placed.Left(), c.left);
    EXPECT_EQ(placed.Top(), c.top);

    const QPointF point = placed.PicturePoint(c.drawing);
    EXPECT_EQ(QPoint(int(std::floor(point.x())), int(std::floor(point.y()))), c.pixel);
    const QPointF back = placed.DrawingPoint(point);
    EXPECT_NEAR(back.x(), c.drawing.x(), 1e-9);
    EXPECT_NEAR(back.y(), c.drawing.y(), 1e-9);

    // The part the paint draws over the whole drawing is the whole picture, where the
    // placement says, and no more than the drawing where the picture is larger.
    const PictureRect::Part whole = placed.VisiblePart(QRect(QPoint(0, 0), c.area));
    const QRect expected = QRect(QPoint(c.left, c.top), c.picture * c.magnification) & QRect(QPoint(0, 0), c.area);
    EXPECT_EQ(whole.target.topLeft(), expected.topLeft());
    EXPECT_TRUE(whole.target.contains(expected));
    EXPECT_EQ(whole.pixels.topLeft(), QPoint(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Placements, PictureRectTest, testing::ValuesIn(Placements), CaseName<Placement>);

// A part of a scrolled drawing: only the picture pixels that reach into it, each whole.
TEST(PictureRectPart, CoversTheReachWithWholePixels)
{
    const PictureRect placed(QSize(300, 300), 3, QSize(400, 300));
    const PictureRect::Part part = placed.VisiblePart(QRect(100, 31, 50, 10));
    EXPECT_EQ(part.pixels, QRect(33, 10, 17, 4));
    EXPECT_EQ(part.target, QRect(99, 30, 51, 12));
    EXPECT_TRUE(placed.VisiblePart(QRect(1300, 0, 10, 10)).pixels.isEmpty());
}

// A part cut to drawing columns [from, to): where its magnification and its first pixel put it,
// and the columns asked for.
struct Cut {
    const char* name;
    int magnification;
    int left;       // the drawing column of the part's first picture column
    int firstPixel; // its picture column
    int columns;    // how many picture columns the part has
    int from, to;
};

const Cut Cuts[] = {
    {"1x, inside", 1, 10, 3, 20, 14, 20},
    {"2x, on pixel edges", 2, 11, 0, 10, 13, 19},
    {"3x, both ends inside pixels", 3, 99, 33, 17, 101, 130},
    {"3x, both ends inside one pixel", 3, 99, 33, 17, 103, 104},
    {"4x, left of the part to inside", 4, -7, 5, 8, 40 - 100, 2},
    {"4x, inside to right of the part", 4, -7, 5, 8, 2, 500},
    {"4x, the whole part", 4, -7, 5, 8, -7, 25},
    {"16x, one column cut from a pixel's end", 16, 0, 99, 3, 0, 31},
    {"16x, one column cut from a pixel's start", 16, 0, 99, 3, 17, 48},
    {"2x, nothing left", 2, 10, 0, 5, 20, 30},
    {"2x, an empty range", 2, 10, 0, 5, 15, 15},
};

void PrintTo(const Cut& cut, std::ostream* out)
{
    *out << cut.name;
}

class PictureRectColumnsTest : public testing::TestWithParam<Cut> {};

// Every drawing column in the range and the part shows the picture column that the whole part
// has there, drawn once, as a nearest-pixel stretch of each piece draws it; nothing outside.
TEST_P(PictureRectColumnsTest, DrawsExactlyTheColumnsAskedFor)
{
    const Cut& c = GetParam();
    const int m = c.magnification;
    const PictureRect::Part part{QRect(c.firstPixel, 7, c.columns, 3), QRect(c.left, 21, m * c.columns, 3 * m)};
    const std::vector<PictureRect::Part> pieces = part.Columns(c.from, c.to);
    EXPECT_LE(pieces.size(), 3u);

    std::map<int, int> drawn; // drawing column: picture column
    for (const PictureRect::Part& piece : pieces) {
        ASSERT_FALSE(piece.pixels.isEmpty());
        ASSERT_FALSE(piece.target.isEmpty());
        EXPECT_EQ(piece.pixels.top(), part.pixels.top());
        EXPECT_EQ(piece.pixels.height(), part.pixels.height());
        EXPECT_EQ(piece.target.top(), part.target.top());
        EXPECT_EQ(piece.target.height(), part.target.height());
        for (int x = piece.target.left(); x <= piece.target.right(); ++x) {
            const int column =
                piece.pixels.left() + (x - piece.target.left()) * piece.pixels.width() / piece.target.width();
            EXPECT_TRUE(drawn.emplace(x, column).second) << "column " << x << " drawn twice";
        }
    }
    std::map<int, int> expected;
    for (int x = std::max(c.from, part.target.left()); x < std::min(c.to, part.target.left() + part.target.width());
         ++x)
        expected[x] = c.firstPixel + (x - c.left) / m;
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(Cuts, PictureRectColumnsTest, testing::ValuesIn(Cuts), CaseName<Cut>);

} // namespace
