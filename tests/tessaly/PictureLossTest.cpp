/*
 * Checks MeasureLoss against a signal-to-noise ratio computed here byte by byte, and fixes the
 * texts that the result gives for the window and for a line of output. The parameterised test
 * fills a 24-bit picture with repeatable noise, lets the case's function make the processed
 * picture, and compares the three channels and the total with ExpectedPsnr. The plain tests change
 * one byte by a known amount, so that the expected decibels can be worked out by hand, and read
 * the texts again under a locale with a decimal comma.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "CommaLocale.h"
#include "PictureLoss.h"

namespace {

// Repeatable noise from a fixed seed, for a picture of any depth: the inner loop counts bytes, not
// pixels, so an 8-bit picture gets random table indices and a 24-bit one random colours. The
// colour table is left to the caller.
void Fill(DibImage& image)
{
    std::uint32_t seed = 3;
    for (int y = 0; y < image.Height(); ++y)
        for (int i = 0; i < image.Width() * image.BytesPerPixel(); ++i) {
            // Unsigned arithmetic wraps by definition, which the generator relies on. The top byte
            // is the one stored, since the low bits of such a generator repeat after a short
            // period.
            seed = seed * 1664525u + 1013904223u;
            image.Row(y)[i] = std::uint8_t(seed >> 24);
        }
}

// The textbook formula, computed apart from the code under test: mean squared error over the
// pixels of one channel (byte 2, 1, 0 of each pixel) or of all, then 10 log10(255^2 / MSE).
double ExpectedPsnr(const DibImage& a, const DibImage& b, int redGreenBlue)
{
    // Both are doubles, so that the final product and quotient are worked out without integer
    // overflow or truncation.
    double sum = 0, count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) {
                // Pixels are stored blue, green, red, so red (0) is byte 2 and blue (2) is byte 0.
                // With -1 no byte is skipped, and count then grows by three for each pixel.
                if (redGreenBlue >= 0 && c != 2 - redGreenBlue)
                    continue;
                const double d = double(a.Row(y)[3 * x + c]) - double(b.Row(y)[3 * x + c]);
                sum += d * d;
                ++count;
            }
    // Equal pictures give infinity instead of a division by zero. One byte off by 16 among 37 x 29
    // = 1073 pixels gives 10 log10(65025 x 1073 / 256) = 54.35 dB for its channel, and 59.13 dB
    // over all three.
    return sum == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 * count / sum);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. make receives an empty processed picture and has to leave a 24-bit one of the
// source's size in it, as ExpectedPsnr reads three bytes a pixel from both.
struct LossCase {
    const char* name;
    std::function<void(const DibImage& source, DibImage& processed)> make;
};

class MeasureLossAgrees : public ::testing::TestWithParam<LossCase> {};

TEST_P(MeasureLossAgrees, WithTheFormula)
{
    DibImage source, processed;
    ASSERT_TRUE(source.Create(37, 29, 3));
    Fill(source);
    GetParam().make(source, processed);
    const PictureLoss loss = MeasureLoss(source, processed);
    ASSERT_TRUE(loss.valid);
    // The channels are indexed red, green, blue, the order ExpectedPsnr takes. The comparison
    // allows for rounding in the last places and also accepts two equal infinities, which the
    // unchanged channels need.
    for (int c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(loss.channels[c], ExpectedPsnr(source, processed, c)) << c;
    EXPECT_DOUBLE_EQ(loss.all, ExpectedPsnr(source, processed, -1));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MeasureLossAgrees,
    ::testing::Values(LossCase{"Identical",
                               [](const DibImage& s, DibImage& p) { DecimateImage(s, NoneChannel, 3, p); }},
                      LossCase{"OneChangedPixel",
                               [](const DibImage& s, DibImage& p) {
                                   DecimateImage(s, NoneChannel, 3, p);
                                   // Byte 2 of pixel (7, 5) is its red. Flipping one bit changes
                                   // the value by exactly 16 whatever it was, so only red has a
                                   // finite ratio.
                                   p.Row(5)[3 * 7 + 2] ^= 0x10;
                               }},
                      LossCase{"RedAtFactorEight", [](const DibImage& s, DibImage& p) { DecimateImage(s, 7, 8, p); }},
                      LossCase{"IqAtFactorEight", [](const DibImage& s, DibImage& p) { DecimateImage(s, 6, 8, p); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLoss, TextsAndEightBitSources)
{
    DibImage source, processed;
    ASSERT_TRUE(source.Create(4, 4, 1));
    // Index i is the grey (i, i, i), so that an index and the three colour bytes it stands for
    // have the same value.
    RgbQuad table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = RgbQuad{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    source.SetColourTable(0, 256, table);
    Fill(source);
    // Pixel (0, 0) is made black after the noise has been written, so that setting its blue byte
    // to 255 further down is a change of exactly 255.
    source.Row(0)[0] = 0;
    // The 8-bit picture against its own colours as 24 bits: nothing changed.
    DecimateImage(source, 7, 1, processed);
    PictureLoss loss = MeasureLoss(source, processed);
    EXPECT_TRUE(loss.Identical());
    EXPECT_EQ(loss.PaneText(), "identical");
    EXPECT_EQ(loss.LineText(), "PSNR R inf G inf B inf all inf");

    // One blue byte off by 255 in 16 pixels: MSE 255^2 / 16 for blue, / 48 for all.
    processed.Row(0)[0] = 255;
    // Blue has 16 samples, so its ratio is 10 log10(16) = 12.04 dB. All channels together have 48,
    // which gives 10 log10(48) = 16.81 dB, the figure that the pane shows.
    loss = MeasureLoss(source, processed);
    EXPECT_EQ(loss.PaneText(), "PSNR 16.81 dB");
    EXPECT_EQ(loss.LineText(), "PSNR R inf G inf B 12.04 all 16.81");

    // One column narrower than the source: the result is marked as not valid and its pane text is
    // empty.
    DibImage other;
    ASSERT_TRUE(other.Create(3, 4, 3));
    EXPECT_FALSE(MeasureLoss(source, other).valid);
    EXPECT_EQ(MeasureLoss(source, other).PaneText(), "");
}

// The decibels keep their full stop in a locale that writes a comma.
TEST(PictureLoss, TextsInTheCLocaleWhateverTheUsersIs)
{
    QString why;
    if (!CommaLocale::Available(&why))
        GTEST_SKIP() << why.toStdString();
    DibImage source, processed;
    ASSERT_TRUE(source.Create(4, 4, 3));
    Fill(source);
    DecimateImage(source, 7, 1, processed);
    // Flipping every bit turns v into 255 - v, which is a different value for every v. The blue
    // loss is therefore finite and its text has a decimal point to look for.
    processed.Row(0)[0] ^= 0xFF;
    const std::string expected = MeasureLoss(source, processed).LineText();
    ASSERT_TRUE(CommaLocale::Switch());
    const PictureLoss loss = MeasureLoss(source, processed);
    // Both texts are made while the comma locale is on, and the locale is put back before anything
    // is checked, so that the checks and the tests that follow run in the usual one.
    const std::string pane = loss.PaneText(), line = loss.LineText();
    CommaLocale::Restore();
    EXPECT_EQ(line, expected);
    EXPECT_NE(pane.find('.'), std::string::npos) << pane;
    EXPECT_EQ(pane.find(','), std::string::npos) << pane;
}

} // namespace
