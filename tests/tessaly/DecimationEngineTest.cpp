/*
 * Checks the decimation of pictures on small inputs whose results can be worked out by hand, then
 * its reuse of memory, its split into bands and its estimate of running time. Most tests build a
 * picture from rows of colours, run one channel at one factor and compare single pixels. Channels
 * are looked up by name in the engine's own table. An output that already holds a picture is left
 * as it is, so it has to be released between runs; the Decimate helper does that.
 */
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "PatternPicture.h"

namespace {

using Rgb = std::array<int, 3>;

// The place of the name in Channels, or -1 when no channel has it.
int ChannelNumber(const char* name)
{
    for (int i = 0; i < ChannelCount; ++i)
        if (std::string(Channels[i].name) == name)
            return i;
    return -1;
}

// A 3-byte picture from rows of (red, green, blue), top row first.
void MakePicture(DibImage& image, const std::vector<std::vector<Rgb>>& rows)
{
    // The first row sets the width, so there must be one, and the others must be as long. A failed
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(image.Create(int(rows[0].size()), int(rows.size()), 3));
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            std::uint8_t* p = image.Row(y) + 3 * x;
            p[2] = std::uint8_t(rows[y][x][0]);
            p[1] = std::uint8_t(rows[y][x][1]);
            p[0] = std::uint8_t(rows[y][x][2]);
        }
}

// For pictures of 3 or 4 bytes a pixel; at 1 byte it would read the neighbours' indices as
// colours.
Rgb PixelOf(const DibImage& image, int x, int y)
{
    const std::uint8_t* p = image.Row(y) + image.BytesPerPixel() * x;
    return {p[2], p[1], p[0]};
}

DibImage& Decimate(const DibImage& source, const char* channel, int factor, DibImage& out)
{
    // Without this a second run into the same picture would give back the first one's result.
    out.Release();
    DecimateImage(source, ChannelNumber(channel), factor, out);
    return out;
}

TEST(DecimateImage, RedAtFactorTwoHoldsEachBlocksTopLeftRed)
{
    DibImage source, out;
    // The third column is a block of its own, cut at the edge: its lower pixel takes the red 30
    // from above it, while green and blue stay its own.
    MakePicture(source, {{{10, 1, 2}, {20, 3, 4}, {30, 5, 6}}, {{40, 7, 8}, {50, 9, 10}, {60, 11, 12}}});
    Decimate(source, "R", 2, out);
    ASSERT_EQ(out.BytesPerPixel(), 3);
    EXPECT_EQ(PixelOf(out, 0, 0), (Rgb{10, 1, 2}));
    EXPECT_EQ(PixelOf(out, 1, 0), (Rgb{10, 3, 4}));
    EXPECT_EQ(PixelOf(out, 2, 0), (Rgb{30, 5, 6}));
    EXPECT_EQ(PixelOf(out, 0, 1), (Rgb{10, 7, 8}));
    EXPECT_EQ(PixelOf(out, 1, 1), (Rgb{10, 9, 10}));
    EXPECT_EQ(PixelOf(out, 2, 1), (Rgb{30, 11, 12}));
}

TEST(DecimateImage, LumaAtFactorTwoKeepsEachPixelsColourDifference)
{
    // Clamping above (blue) and below (green's red) happens before rounding.
    DibImage source, out;
    // With luma weights 0.299, 0.587 and 0.114 the block's luma is red's, 76.245. Blue's own is
    // 29.07, so each component rises by 47.175: (47, 47, 302), cut to 255. Green's is 149.685, so
    // each falls by 73.44: (-73, 181.56, -73), which gives (0, 182, 0). White falls to 76.
    MakePicture(source, {{{255, 0, 0}, {0, 0, 255}}, {{0, 255, 0}, {255, 255, 255}}});
    Decimate(source, "Y", 2, out);
    EXPECT_EQ(PixelOf(out, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(out, 1, 0), (Rgb{47, 47, 255}));
    EXPECT_EQ(PixelOf(out, 0, 1), (Rgb{0, 182, 0}));
    EXPECT_EQ(PixelOf(out, 1, 1), (Rgb{76, 76, 76}));
}

TEST(DecimateImage, FactorOneGivesBackEveryColourInEveryChannel)
{
    std::vector<std::vector<Rgb>> rows(16, std::vector<Rgb>(16));
    // Red and green run from 0 to 255 in steps of 17, so the corners of their range are among the
    // colours.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rows[y][x] = {x * 17, y * 17, (x * 7 + y * 13) % 256};
    DibImage source, out;
    MakePicture(source, rows);
    // At factor 1 each pixel is its own block, so a channel's way into its colour space and back
    // must lose nothing. The numbers below NoneChannel are run here; None has its own test.
    for (int channel = 0; channel < NoneChannel; ++channel) {
        out.Release();
        DecimateImage(source, channel, 1, out);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(PixelOf(out, x, y), rows[y][x]) << Channels[channel].name << " " << x << "," << y;
    }
}

TEST(DecimateImage, EightBitSourceComesBackAsItsTableColours)
{
    DibImage source, out;
    ASSERT_TRUE(source.Create(3, 1, 1));
    // RgbQuad lists blue first: entry 0 is the colour expected below as (10, 20, 30).
    const RgbQuad table[3] = {{30, 20, 10, 0}, {255, 255, 255, 0}, {0, 128, 250, 0}};
    source.SetColourTable(0, 3, table);
    source.Row(0)[0] = 2;
    source.Row(0)[1] = 0;
    source.Row(0)[2] = 7; // an entry the file did not fill: black
    Decimate(source, "IQ", 1, out);
    ASSERT_EQ(out.BytesPerPixel(), 3);
    EXPECT_EQ(PixelOf(out, 0, 0), (Rgb{250, 128, 0}));
    EXPECT_EQ(PixelOf(out, 1, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(PixelOf(out, 2, 0), (Rgb{0, 0, 0}));
}

TEST(DecimateImage, NoneCopiesAtTheSameDepth)
{
    for (int depth : {1, 3, 4}) {
        DibImage source, out;
        ASSERT_TRUE(source.Create(5, 2, depth));
        for (int y = 0; y < 2; ++y)
            for (int i = 0; i < 5 * depth; ++i)
                source.Row(y)[i] = std::uint8_t(i + 10 * y);
        const RgbQuad entry{1, 2, 3, 0};
        source.SetColourTable(4, 1, &entry);
        // A factor of 1024 would make the whole picture a single block, so any decimation would
        // show.
        Decimate(source, "None", 1024, out);
        ASSERT_EQ(out.BytesPerPixel(), depth);
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(0, std::memcmp(out.Row(y), source.Row(y), std::size_t(5 * depth)));
        // The table must come along with the indices: entry 4 was set, with 3 as its red, and
        // entry 5 was not.
        if (depth == 1) {
            RgbQuad table[256];
            ASSERT_TRUE(out.GetColourTable(0, 256, table));
            EXPECT_EQ(table[4].red, 3);
            EXPECT_EQ(table[5].red, 0);
        }
    }
}

TEST(DecimateImage, BlocksStartAtTheTopLeftAndAreCutAtTheEdges)
{
    // Width 5 at factor 4: columns 0-3 and column 4 alone; height 6: rows 0-3 and 4-5.
    std::vector<std::vector<Rgb>> rows(6, std::vector<Rgb>(5));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            rows[y][x] = {0, 10 * x + y, 0};
    DibImage source, out;
    MakePicture(source, rows);
    Decimate(source, "G", 4, out);
    // The integer division finds the block's first column and row: pixel (4, 5) held 45 and must
    // now show 44, the value at (4, 4).
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelOf(out, x, y)[1], 10 * (x / 4 * 4) + y / 4 * 4) << x << "," << y;

    // A factor beyond both sides leaves one block, which takes the green 0 of pixel (0, 0).
    Decimate(source, "G", 1024, out);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelOf(out, x, y)[1], 0);
}

TEST(DecimateImage, PairChannelsHoldBothColourDifferencesOfABlock)
{
    // Grey pixels beside the block's coloured top-left take its colour difference over their
    // own luma; single-component channels hold only one of the pair.
    DibImage source, out;
    MakePicture(source, {{{200, 40, 40}, {128, 128, 128}}, {{128, 128, 128}, {128, 128, 128}}});
    for (const char* pair : {"UV", "IQ"}) {
        Decimate(source, pair, 2, out);
        // The top-left pixel has a luma of 87.84, so its red lies 112.16 above it and its green
        // 47.84 below. Over the grey pixel's luma of 128 that makes about 240 and 80.
        const Rgb first = PixelOf(out, 1, 0);
        EXPECT_GT(first[0], 200) << pair;
        EXPECT_LT(first[1], 128) << pair;
        EXPECT_EQ(PixelOf(out, 0, 1), first) << pair;
        EXPECT_EQ(PixelOf(out, 1, 1), first) << pair;
        EXPECT_EQ(PixelOf(out, 0, 0), (Rgb{200, 40, 40})) << pair;
    }
    DibImage single;
    Decimate(source, "U", 2, single);
    Decimate(source, "UV", 2, out);
    EXPECT_NE(PixelOf(single, 1, 0), PixelOf(out, 1, 0));
}

TEST(DecimateImage, EmptySourceGivesOneBlackPixelEveryTime)
{
    DibImage empty, out;
    DecimateImage(empty, 0, 3, out);
    ASSERT_TRUE(out.IsValid());
    EXPECT_EQ(out.Width(), 1);
    EXPECT_EQ(out.Height(), 1);
    EXPECT_EQ(out.BytesPerPixel(), 3);
    // The mark must be gone after the next call: the black pixel made for an empty source is not
    // kept as a held result.
    out.Row(0)[0] = 99;
    DecimateImage(empty, 0, 3, out);
    EXPECT_EQ(out.Row(0)[0], 0);
}

TEST(DecimateImage, AHeldPictureIsACacheAndIsNotRecomputed)
{
    DibImage source, out;
    MakePicture(source, {{{1, 2, 3}}});
    DecimateImage(source, ChannelNumber("Y"), 2, out);
    // The source changes but the output is not released, so the old colour must stay. A caller
    // that wants the new one has to release the output first.
    source.Row(0)[0] = 200;
    DecimateImage(source, ChannelNumber("Y"), 2, out);
    EXPECT_EQ(PixelOf(out, 0, 0), (Rgb{1, 2, 3}));
}

// The band loop at the tallest heights a picture can have: every row once, in bands of the
// factor, the last one cut, and no step past the largest int (UBSan reports one).
// A view's next run writes over the last processed picture: its stale bytes must not show,
// and a spare of another size or depth is not taken.
TEST(DecimateImage, ReusedMemoryGivesTheFreshPicturesBytes)
{
    DibImage source;
    ASSERT_TRUE(MakePatternPicture(source, 37, 23));
    for (const char* channel : {"Y", "IQ", "G", "None"}) {
        SCOPED_TRACE(channel);
        DibImage fresh;
        Decimate(source, channel, 2, fresh);
        // `taken` says whether the spare has the size and depth of the result, so that its memory
        // can serve for it.
        struct Spare {
            int width, height, depth;
            bool taken;
        };
        for (const Spare& kind : {Spare{37, 23, 3, true}, Spare{36, 23, 3, false}, Spare{37, 23, 4, false}}) {
            DibImage spare, out;
            ASSERT_TRUE(spare.Create(kind.width, kind.height, kind.depth));
            // The fill stands for stale pixels: a byte that the run fails to write differs from
            // the fresh picture. The padding is cleared again below because the final comparison
            // covers whole strides.
            std::memset(spare.Bits(), 0xA5, std::size_t(spare.Stride()) * spare.Height());
            for (int y = 0; y < spare.Height(); ++y) // padding as a processed picture has it
                std::memset(spare.Row(y) + kind.width * kind.depth, 0, spare.Stride() - kind.width * kind.depth);
            const std::uint8_t* memory = spare.Bits();
            DecimateImageReusing(source, ChannelNumber(channel), 2, out, spare);
            // The spare is given up even when its memory does not fit.
            EXPECT_FALSE(spare.IsValid());
            ASSERT_TRUE(out.IsValid());
            // Only a match is checked by address. For the other kinds a different address is not
            // demanded, since an allocator may hand out freed memory again.
            if (kind.taken) {
                EXPECT_EQ(out.Bits(), memory);
            }
            ASSERT_EQ(out.Width(), fresh.Width());
            ASSERT_EQ(out.BytesPerPixel(), fresh.BytesPerPixel());
            ASSERT_EQ(out.Stride(), fresh.Stride());
            EXPECT_EQ(std::memcmp(out.Bits(), fresh.Bits(), std::size_t(out.Stride()) * out.Height()), 0);
        }
    }
}

TEST(ForEachBand, CoversTallPicturesWithoutOverflow)
{
    struct Case {
        int height, factor;
    };
    // At INT_MAX and 1024 the last band starts at 2147482624 with 1023 rows; one more step of 1024
    // would be INT_MAX + 1.
    for (const Case c : {Case{INT_MAX, 1024}, Case{INT_MAX - 1, 1000}, Case{INT_MAX, INT_MAX}, Case{7, 3}}) {
        // 64 bits, so that the test's own sums cannot overflow at these heights.
        std::int64_t covered = 0, bands = 0;
        int lastTop = -1, lastRows = 0;
        ForEachBand(c.height, c.factor, [&](int top, int rows) {
            // A band must start where the rows so far end, which rules out gaps, overlaps and a
            // wrong order.
            if (top != covered || rows < 1 || rows > c.factor)
                ADD_FAILURE() << "band at " << top << " of " << rows;
            covered += rows;
            ++bands;
            lastTop = top;
            lastRows = rows;
        });
        EXPECT_EQ(covered, c.height);
        // The height divided by the factor, rounded up: 7 rows by 3 give bands at 0, 3 and 6, the
        // last of one row.
        EXPECT_EQ(bands, (std::int64_t(c.height) + c.factor - 1) / c.factor);
        EXPECT_EQ(std::int64_t(lastTop) + lastRows, c.height);
    }
}

// The busy cursor's threshold of a tenth of a second: an 8000 x 8000 picture through a colour
// space keeps the user waiting, a camera frame or a byte channel does not.
TEST(EstimatedSeconds, TellsLongRunsFromShortOnes)
{
    struct Case {
        std::int64_t pixels;
        const char* channel;
        bool longerThanATenth;
    };
    // The same 64 million pixels count as long for Y and as short for None, so the estimate must
    // depend on the channel as well as on the size.
    for (const Case c :
         {Case{8000LL * 8000, "Y", true}, Case{8000LL * 8000, "IQ", true}, Case{1920 * 1080, "IQ", false},
          Case{4096 * 4096, "R", false}, Case{8000LL * 8000, "None", false}}) {
        int channel = -1;
        for (int i = 0; i < ChannelCount; ++i)
            if (std::string(Channels[i].name) == c.channel)
                channel = i;
        EXPECT_EQ(EstimatedSeconds(c.pixels, channel) > 0.1, c.longerThanATenth) << c.pixels << " " << c.channel;
    }
}

} // namespace
