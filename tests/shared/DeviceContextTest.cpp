/*
 * Drawing through a DeviceContext is checked here by reading pixels back one at a time. The first
 * tests paint into a picture through its own context. Later ones copy pictures into other pictures
 * or into a QImage standing for a window. The direct-copy tests work out what a window pixel
 * should be from its coordinates and PixelColour, apart from the drawing code. Positions count
 * from the top throughout, so a result drawn upside down fails. Where a QPainter works on a
 * window, an inner block ends it before the pixels are read.
 */
#include <algorithm>
#include <cstring>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "PatternPicture.h"
#include "PixelColour.h"

namespace {

// Red, green, blue of pixel (x, y) of a 3- or 4-byte picture, y from the top.
QRgb PixelOf(const DibImage& image, int x, int y)
{
    // The bytes lie blue, green, red, so red is p[2]. A fourth byte is ignored, and qRgb sets
    // alpha to 255, so both depths compare equal to plain qRgb values.
    const std::uint8_t* p = image.Row(y) + x * image.BytesPerPixel();
    return qRgb(p[2], p[1], p[0]);
}

void SetPixel(DibImage& image, int x, int y, QRgb colour)
{
    // Three bytes are written whatever the depth; in a 4-byte picture the last byte would keep its
    // value.
    std::uint8_t* p = image.Row(y) + x * image.BytesPerPixel();
    p[0] = std::uint8_t(qBlue(colour));
    p[1] = std::uint8_t(qGreen(colour));
    p[2] = std::uint8_t(qRed(colour));
}

// The parameter is the bytes per pixel handed to Create. The instantiated tests run under the name
// Depths/DrawingIntoPicture, so the plain TESTs below can use the same suite name without mixing
// fixture classes.
class DrawingIntoPicture : public ::testing::TestWithParam<int> {};

TEST_P(DrawingIntoPicture, FillsAndLinesLandUpright)
{
    DibImage image;
    ASSERT_TRUE(image.Create(8, 6, GetParam()));
    DeviceContext& dc = *image.DrawingContext();
    dc.FillRect(QRect(0, 0, 8, 6), Qt::white);
    // Covers columns 1 to 3 and rows 0 and 1, so (3, 1) is its last pixel while (4, 0) and (1, 2)
    // lie just outside. Flipped, it would land in rows 4 and 5.
    dc.FillRect(QRect(1, 0, 3, 2), Qt::red);
    dc.SelectPen(Pen{PenStyle::Solid, 1, QColor(0, 0, 255)});
    dc.MoveTo(0, 4);
    dc.LineTo(7, 4);

    EXPECT_EQ(PixelOf(image, 1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(PixelOf(image, 3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(PixelOf(image, 4, 0), qRgb(255, 255, 255));
    EXPECT_EQ(PixelOf(image, 1, 2), qRgb(255, 255, 255));
    // Column 7 is included, so the end point given to LineTo has to be painted too.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelOf(image, x, 4), qRgb(0, 0, 255)) << x;
    // Rows 3 and 5 border the line and must stay white, which holds the pen to one pixel of
    // thickness.
    EXPECT_EQ(PixelOf(image, 3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(PixelOf(image, 3, 5), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawingIntoPicture, ::testing::Values(3, 4));

TEST(DrawingIntoPicture, TextComesOutUprightAndAliased)
{
    // A "T" in any face, serifs or not: its widest row of ink is the bar at the top of the glyph,
    // and half-way down there is only the stem. Every pixel is the ground or the ink, none a blend.
    DibImage image;
    ASSERT_TRUE(image.Create(40, 40, 3));
    DeviceContext& dc = *image.DrawingContext();
    dc.FillRect(QRect(0, 0, 40, 40), Qt::white);
    QFont font = dc.Painter()->font();
    // A size in pixels keeps the glyph's height independent of the device's resolution.
    font.setPixelSize(30);
    dc.Painter()->setFont(font);
    // No text colour is chosen, so black ink depends on the context's initial colour.
    dc.DrawText(QStringLiteral("T"), QRect(0, 0, 40, 40), TextCentre | TextVCentre);
    int inkRows[40] = {};
    int firstRow = 40, lastRow = -1, widestRow = -1;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb pixel = PixelOf(image, x, y);
            // Smoothed edges would give greys or tints, and the first such pixel ends the test.
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
            inkRows[y] += pixel == qRgb(0, 0, 0);
        }
        if (inkRows[y] > 0) {
            firstRow = std::min(firstRow, y);
            lastRow = y;
            // The strict comparison keeps the uppermost of equally wide rows. The test for a
            // negative index comes first because widestRow is -1 until ink is found.
            if (widestRow < 0 || inkRows[y] > inkRows[widestRow])
                widestRow = y;
        }
    }
    // With no ink this is -1 - 40 = -41, so the test stops here before widestRow, still -1, is
    // used as an index.
    ASSERT_GE(lastRow - firstRow, 10);
    // With ink in rows 9 to 30, say, the span is 21 and a quarter of it 5, so the bar must lie in
    // rows 9 to 13. An inverted T would have it near row 30.
    EXPECT_LT(widestRow - firstRow, (lastRow - firstRow) / 4) << "rows " << firstRow << " to " << lastRow;
    const int middle = inkRows[(firstRow + lastRow) / 2];
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, inkRows[widestRow] / 2);
}

TEST(DrawingIntoPicture, ClipRegionLimitsTheFill)
{
    DibImage image;
    ASSERT_TRUE(image.Create(6, 6, 3));
    DeviceContext& dc = *image.DrawingContext();
    // The region is the whole picture less a hole at columns 2 and 3, rows 1 to 3.
    const QRegion outside = QRegion(0, 0, 6, 6).subtracted(QRegion(2, 1, 2, 3));
    dc.SelectClipRegion(&outside);
    dc.FillRect(QRect(0, 0, 6, 6), QColor(192, 192, 192));
    dc.SelectClipRegion(nullptr);
    // The hole's opposite corners must still hold the zeros of a new picture. A clip applied
    // upside down would spare rows 2 to 4 instead, and both (2, 1) and (2, 4) would be wrong.
    EXPECT_EQ(PixelOf(image, 2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(PixelOf(image, 3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(PixelOf(image, 2, 4), qRgb(192, 192, 192));
    EXPECT_EQ(PixelOf(image, 1, 1), qRgb(192, 192, 192));
}

TEST(DrawingIntoPicture, EightBitPictureIsASourceButCannotBePainted)
{
    DibImage indexed;
    ASSERT_TRUE(indexed.Create(2, 2, 1));
    EXPECT_EQ(indexed.DrawingContext()->Painter(), nullptr);
    indexed.DrawingContext()->FillRect(QRect(0, 0, 2, 2), Qt::red); // harmless
    // RgbQuad starts with blue, so entry 0 is red and entry 1 blue. Pixels not set below keep
    // index 0 and therefore show red.
    const RgbQuad table[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};
    indexed.SetColourTable(0, 2, table);
    indexed.Row(0)[1] = 1; // top right: blue; the rest red

    DibImage copy;
    ASSERT_TRUE(copy.Create(2, 2, 3));
    // The indices have to go through the colour table on their way into the 3-byte picture.
    indexed.Draw(*copy.DrawingContext(), 0, 0, 2, 2, 0, 0);
    EXPECT_EQ(PixelOf(copy, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(PixelOf(copy, 1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(PixelOf(copy, 1, 1), qRgb(255, 0, 0));
}

TEST(DrawPicture, StretchesNearestIntoAnUprightTarget)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    SetPixel(image, 0, 0, qRgb(255, 0, 0));
    SetPixel(image, 1, 0, qRgb(0, 255, 0));
    SetPixel(image, 0, 1, qRgb(0, 0, 255));
    SetPixel(image, 1, 1, qRgb(255, 255, 255));

    QImage window(10, 8, QImage::Format_RGB32);
    window.fill(Qt::black);
    {
        QPainter painter(&window);
        DeviceContext target(painter);
        // Each source pixel becomes a 3 by 3 block: columns 2 to 4 and 5 to 7, rows 1 to 3 and 4
        // to 6. The checks sit at block corners, where smoothing would blend colours, and just
        // outside the target.
        image.Draw(target, 2, 1, 6, 6, 0, 0, 2, 2);
    }
    EXPECT_EQ(window.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(window.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(window.pixel(4, 3), qRgb(255, 0, 0));
    EXPECT_EQ(window.pixel(5, 3), qRgb(0, 255, 0));
    EXPECT_EQ(window.pixel(2, 4), qRgb(0, 0, 255));
    EXPECT_EQ(window.pixel(7, 6), qRgb(255, 255, 255));
    EXPECT_EQ(window.pixel(8, 6), qRgb(0, 0, 0));
    EXPECT_EQ(window.pixel(7, 7), qRgb(0, 0, 0));
}

TEST(DrawPicture, CopiesASourceRectangleBetweenPictures)
{
    DibImage source, target;
    ASSERT_TRUE(source.Create(4, 4, 3));
    ASSERT_TRUE(target.Create(4, 4, 4));
    SetPixel(source, 1, 2, qRgb(10, 20, 30));
    // The 2 by 2 source starts at (1, 2), so the marked pixel lands at (0, 0) and the untouched
    // (2, 3) at (1, 1). The copy also converts 3 bytes per pixel to 4.
    source.Draw(*target.DrawingContext(), 0, 0, 2, 2, 1, 2);
    EXPECT_EQ(PixelOf(target, 0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(PixelOf(target, 1, 1), qRgb(0, 0, 0));
}

} // namespace

namespace {

// The direct path into a window's image against the expected nearest-neighbour copy, for every
// depth, magnifications 1 to 4, moved origins and targets partly outside the image, with the
// rows of one parity blanked as an interlaced field shows them or none.
struct BlitCase {
    int depth;
    int magnification;
    QPoint origin; // painter translation, as a widget inside its window has
    QPoint at;     // where the copy goes, in logical coordinates
    // Parity of the picture rows to blank, counted in the source and not in the window. With -1 no
    // row matches, since py & 1 is 0 or 1.
    int blanked = -1;
};

// A pattern picture wide enough for the four-pixel steps of the direct path, with tails at both
// ends; `variant` makes another such picture.
void MakeBlitPicture(DibImage& picture, int depth, int variant = 0)
{
    // The tests copy 37 by 3 pixels from (1, 1), which leaves spare pixels on all four sides, so a
    // source offset wrong by one shows. 37 is nine steps of four and one pixel over.
    ASSERT_TRUE(MakePatternPicture(picture, 41, 5, depth, variant));
}

class DirectBlit : public ::testing::TestWithParam<BlitCase> {};

TEST_P(DirectBlit, MatchesTheNearestCopy)
{
    const BlitCase c = GetParam();
    DibImage picture;
    MakeBlitPicture(picture, c.depth);
    RgbQuad blank{};
    // Blanked rows of a 1-byte picture show colour table entry 0; those of deeper pictures show
    // black.
    picture.GetColourTable(0, 1, &blank);
    const auto expectedAt = [&](int px, int py) {
        if ((py & 1) == c.blanked)
            return c.depth == 1 ? qRgb(blank.red, blank.green, blank.blue) : qRgb(0, 0, 0);
        return PixelColour(picture, {px, py});
    };

    QImage window(200, 30, QImage::Format_RGB32);
    // The loop below also expects this colour everywhere outside the copy, so a stray write is
    // caught.
    window.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&window);
        painter.translate(c.origin);
        DeviceContext dc(painter);
        // Source rectangle (1, 1, 37, 3) of the picture.
        if (c.blanked < 0)
            picture.Draw(dc, c.at.x(), c.at.y(), 37 * c.magnification, 3 * c.magnification, 1, 1, 37, 3);
        else if (!picture.DrawBlankingRows(dc, c.at.x(), c.at.y(), 37 * c.magnification, 3 * c.magnification, 1, 1, 37,
                                           3, c.blanked))
            GTEST_SKIP() << "no direct path in this build";
    }
    const QRect placed(c.at + c.origin, QSize(37 * c.magnification, 3 * c.magnification));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            // The placed rectangle may begin off the window. For magnification 2 at (-3, -2),
            // window pixel (0, 0) shows picture pixel (1 + 3 / 2, 1 + 2 / 2) = (2, 2). The
            // contains test keeps the dividends from being negative, so the division rounds down.
            const QRgb expected = placed.contains(x, y) ? expectedAt(1 + (x - placed.left()) / c.magnification,
                                                                     1 + (y - placed.top()) / c.magnification)
                                                        : qRgb(1, 2, 3);
            ASSERT_EQ(window.pixel(x, y), expected) << x << "," << y;
        }
}

// The last four cases blank rows: of source rows 1 to 3, parity 0 blanks row 2 and parity 1 blanks
// rows 1 and 3. An origin of (10, 10) with a position of (-10, -10) puts the copy at the window's
// corner, which fails if either is left out.
INSTANTIATE_TEST_SUITE_P(Cases, DirectBlit,
                         ::testing::Values(BlitCase{3, 1, {0, 0}, {2, 3}}, BlitCase{3, 3, {4, 2}, {1, 1}},
                                           BlitCase{4, 2, {0, 0}, {-3, -2}}, BlitCase{1, 4, {5, 5}, {20, 10}},
                                           BlitCase{3, 4, {-6, 0}, {30, 25}}, BlitCase{4, 1, {10, 10}, {-10, -10}},
                                           BlitCase{3, 1, {0, 0}, {2, 3}, 0}, BlitCase{3, 3, {4, 2}, {1, 1}, 1},
                                           BlitCase{1, 2, {5, 5}, {20, 10}, 0}, BlitCase{4, 1, {0, 0}, {-3, -2}, 1}));

// Two pictures side by side at a divider, each row in one pass, against the nearest copy of
// each: the divider inside a magnified pixel, on a pixel's edge, at either end and outside.
struct SplitCase {
    int depth;
    int magnification;
    QPoint origin;
    QPoint at;
    int divider; // logical, as at is
};

class DirectSplitBlit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DirectSplitBlit, TakesEachSideFromItsPicture)
{
    const SplitCase c = GetParam();
    DibImage left, right;
    MakeBlitPicture(left, c.depth);
    MakeBlitPicture(right, c.depth, 3);
    const QRgb line = qRgb(63, 63, 63);
    QImage window(200, 30, QImage::Format_RGB32);
    window.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&window);
        painter.translate(c.origin);
        DeviceContext dc(painter);
        // A false result skips the test instead of failing it. Both pictures are read from the
        // same source rectangle.
        if (!dc.StretchBltSplit(c.at.x(), c.at.y(), 37 * c.magnification, 3 * c.magnification, *left.DrawingContext(),
                                *right.DrawingContext(), 1, 1, 37, 3, c.divider, QColor(line)))
            GTEST_SKIP() << "no direct path in this build";
    }
    const QRect placed(c.at + c.origin, QSize(37 * c.magnification, 3 * c.magnification));
    const int divider = c.divider + c.origin.x();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            QRgb expected = qRgb(1, 2, 3);
            if (placed.contains(x, y)) {
                const int px = 1 + (x - placed.left()) / c.magnification, py = 1 + (y - placed.top()) / c.magnification;
                // The line replaces the one column at the divider and shifts nothing. For
                // magnification 3, origin x 4, position 1 and divider 50, the copy starts at
                // column 5 and the line is at 54. Picture pixel 17 spans columns 53 to 55, so
                // these come from the left picture, the line and the right picture.
                expected = x == divider ? line : PixelColour(x < divider ? left : right, {px, py});
            }
            ASSERT_EQ(window.pixel(x, y), expected) << x << "," << y;
        }
}

// Divider 30 with origin -6 falls on the copy's first column, and 26 with origin 10 on its last.
// Divider 4 lies just before a copy starting at 5, so only the right picture shows, and 200 leaves
// only the left; neither draws a line.
INSTANTIATE_TEST_SUITE_P(Cases, DirectSplitBlit,
                         ::testing::Values(SplitCase{3, 1, {0, 0}, {2, 3}, 20}, SplitCase{3, 3, {4, 2}, {1, 1}, 50},
                                           SplitCase{4, 2, {0, 0}, {-3, -2}, 9}, SplitCase{1, 4, {5, 5}, {20, 10}, 22},
                                           SplitCase{3, 4, {-6, 0}, {30, 25}, 30},
                                           SplitCase{4, 1, {10, 10}, {-10, -10}, 26},
                                           SplitCase{3, 2, {0, 0}, {5, 0}, 4}, SplitCase{1, 3, {0, 0}, {5, 0}, 200}));

TEST(DirectBlit, AClippedPainterStillKeepsToItsClip)
{
    DibImage picture;
    ASSERT_TRUE(picture.Create(4, 4, 3));
    // Filling whole strides, padding included, makes all four rows white.
    std::memset(picture.Bits(), 0xFF, std::size_t(picture.Stride()) * 4);
    QImage window(8, 8, QImage::Format_RGB32);
    window.fill(Qt::black);
    {
        QPainter painter(&window);
        // The copy would cover the whole window, but the clip admits columns 0 to 3. Writing
        // straight into the image would bypass the painter's clip, hence the checks on either side
        // of its edge.
        painter.setClipRect(0, 0, 4, 8);
        DeviceContext dc(painter);
        picture.Draw(dc, 0, 0, 8, 8, 0, 0, 4, 4);
    }
    EXPECT_EQ(window.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(window.pixel(4, 3), qRgb(0, 0, 0));
}

} // namespace
