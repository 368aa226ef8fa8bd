// The signal model's numbers: conversions, the range test, both corrections and the text form.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ColourTriple.h"
#include "CompositeSignal.h"

namespace {

// The documented figures have six significant digits.
constexpr double Tolerance = 5e-6;

// The tolerance is absolute and the same for all three parts, so a hue of 300 is held as tightly
// as a saturation of 0.5.
void ExpectNear(const ColourTriple& actual, const ColourTriple& expected, double tolerance = Tolerance)
{
    EXPECT_NEAR(actual.first, expected.first, tolerance);
    EXPECT_NEAR(actual.second, expected.second, tolerance);
    EXPECT_NEAR(actual.third, expected.third, tolerance);
}

// Has the signature of a single conversion so that it fits the table below. The two matrices are
// not exact inverses: red comes back as 0.999608 and not 1.
ColourTriple RoundTrip(const ColourTriple& rgb)
{
    return YiqToRgb(RgbToYiq(rgb));
}

struct ConversionCase {
    const char* name;
    // A plain function pointer, so one test body serves every conversion and a new case is only a
    // new row.
    ColourTriple (*convert)(const ColourTriple&);
    ColourTriple input;
    ColourTriple expected;
};

class Conversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, GiveTheDocumentedValues)
{
    ExpectNear(GetParam().convert(GetParam().input), GetParam().expected);
}

// Some rows fix a convention rather than a formula: black and greys have hue 180, and hue 360 is
// not the same as 0. 359 / 60 lies in sector five with fraction 0.98333, which leaves blue at
// 0.0166667. 360 / 60 is 6, is taken as sector five with fraction 0, and so gives blue 1. The
// names may hold only letters, digits and underscores, as GoogleTest makes test names from them.
INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    ::testing::Values(ConversionCase{"RgbToYiqRed", RgbToYiq, {1, 0, 0}, {0.299, 0.595716, 0.211456}},
                      ConversionCase{"RgbToYiqYellow", RgbToYiq, {1, 1, 0}, {0.886, 0.321263, -0.311135}},
                      ConversionCase{
                          "YiqToRgbOfRedComesBackNearly", RoundTrip, {1, 0, 0}, {0.999608, 0.000152919, -0.000520312}},
                      ConversionCase{"RgbToHsvBlack", RgbToHsv, {0, 0, 0}, {180, 0, 0}},
                      ConversionCase{"RgbToHsvGrey", RgbToHsv, {0.5, 0.5, 0.5}, {180, 0, 0.5}},
                      ConversionCase{"RgbToHsvMagenta", RgbToHsv, {1, 0, 1}, {300, 1, 1}},
                      ConversionCase{"RgbToHsvYellow", RgbToHsv, {1, 1, 0}, {60, 1, 1}},
                      ConversionCase{"RgbToHsvSteelBlue", RgbToHsv, {0.2, 0.4, 0.6}, {210, 0.666667, 0.6}},
                      ConversionCase{"RgbToHsvTieOfRedAndBlueTakesRed", RgbToHsv, {1, 0.5, 1}, {300, 0.5, 1}},
                      ConversionCase{"HsvToRgbGreyWhateverTheHue", HsvToRgb, {123, 0, 0.25}, {0.25, 0.25, 0.25}},
                      ConversionCase{"HsvToRgbRed", HsvToRgb, {0, 1, 1}, {1, 0, 0}},
                      ConversionCase{"HsvToRgbPaleGreen", HsvToRgb, {120, 0.5, 1}, {0.5, 1, 0.5}},
                      ConversionCase{"HsvToRgbSectorFive", HsvToRgb, {359, 1, 1}, {1, 0, 0.0166667}},
                      ConversionCase{"HsvToRgbSectorSixIsFive", HsvToRgb, {360, 1, 1}, {1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RgbToYiq, WhiteIsExactlyOneZeroZeroAndAFlatLine)
{
    EXPECT_EQ(RgbToYiq({1, 1, 1}), ColourTriple(1, 0, 0));
    EXPECT_EQ(CompositeExcursion(1, 1, 1), 0.0);
    for (double sample : SampleCompositeLine(RgbToYiq({1, 1, 1}), 37, false))
        EXPECT_EQ(sample, 1.0);
}

struct MenuColourCase {
    const char* name;
    ColourTriple rgb;
    // The extreme of the signal itself, not the distance past the limit, or 0 when the colour
    // stays inside. For red, Y is 0.299 and the amplitude 0.632133, which gives 0.299 - 0.632133 =
    // -0.333133.
    double excursion;
};

class MenuColours : public ::testing::TestWithParam<MenuColourCase> {};

TEST_P(MenuColours, LeaveTheLimitsOrReportZero)
{
    const ColourTriple& c = GetParam().rgb;
    const double excursion = CompositeExcursion(c.first, c.second, c.third);
    // Zero is an answer of its own, "within the limits", so it is compared exactly; a tiny
    // excursion must not pass for it.
    if (GetParam().excursion == 0.0)
        EXPECT_EQ(excursion, 0.0);
    else
        EXPECT_NEAR(excursion, GetParam().excursion, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuColours,
    ::testing::Values(MenuColourCase{"Red", {1, 0, 0}, -0.333133}, MenuColourCase{"Blue", {0, 0, 1}, -0.33323},
                      MenuColourCase{"Cyan", {0, 1, 1}, 1.33313}, MenuColourCase{"Yellow", {1, 1, 0}, 1.33323},
                      MenuColourCase{"Green", {0, 1, 0}, 0.0}, MenuColourCase{"Magenta", {1, 0, 1}, 0.0},
                      MenuColourCase{"White", {1, 1, 1}, 0.0}, MenuColourCase{"Black", {0, 0, 0}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// These two come closest to the limits among the in-range colours above: magenta goes down to
// -0.177276 where the lower limit is -0.2. A small slip in a coefficient would show here first.
TEST(SignalRange, GreenAndMagentaStayJustInside)
{
    const ColourTriple green = RgbToYiq({0, 1, 0});
    const ColourTriple magenta = RgbToYiq({1, 0, 1});
    EXPECT_NEAR(green.first - ChromaAmplitude(green), -0.003276, Tolerance);
    EXPECT_NEAR(green.first + ChromaAmplitude(green), 1.17728, Tolerance);
    EXPECT_NEAR(magenta.first - ChromaAmplitude(magenta), -0.177276, Tolerance);
    EXPECT_NEAR(magenta.first + ChromaAmplitude(magenta), 1.00328, Tolerance);
}

using Fix = void (*)(double&, double&, double&);

// The extreme of the signal on the side where it left the limits.
double Extreme(const ColourTriple& rgb, bool upper)
{
    // CompositeExcursion gives 0 once a colour is inside, so it cannot tell how far inside. This
    // works the extreme out from Y and the amplitude instead.
    const ColourTriple yiq = RgbToYiq(rgb);
    return upper ? yiq.first + ChromaAmplitude(yiq) : yiq.first - ChromaAmplitude(yiq);
}

struct CorrectionCase {
    const char* name;
    Fix fix;
    ColourTriple input;
    ColourTriple expected;
    // The sign also chooses the side that is checked: positive for the upper extreme, negative for
    // the lower.
    double extreme;
    double extremeTolerance; // to rounding for the luminance, near for the saturation
};

class Corrections : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(Corrections, BringTheColourJustInside)
{
    const CorrectionCase& c = GetParam();
    double r = c.input.first, g = c.input.second, b = c.input.third;
    // The correction changes the three values in place, so everything after this line looks at the
    // corrected colour.
    c.fix(r, g, b);
    ExpectNear({r, g, b}, c.expected);
    EXPECT_EQ(CompositeExcursion(r, g, b), 0.0);
    EXPECT_NEAR(Extreme({r, g, b}, c.extreme > 0), c.extreme, c.extremeTolerance);
}

// The luminance rows scale all three parts by one factor: for yellow 1.199 / 1.33323 = 0.89932,
// for red 0.199 / 0.333133 = 0.59736. The saturation rows pull the colour towards grey and nearly
// keep Y, which for red is 0.29893 after 0.299, so their extremes only come near 1.199 and -0.199.
INSTANTIATE_TEST_SUITE_P(
    Table, Corrections,
    ::testing::Values(
        CorrectionCase{"LuminanceYellow", FixLuminance, {1, 1, 0}, {0.89932, 0.89932, 0}, 1.199, 1e-12},
        CorrectionCase{"LuminanceRed", FixLuminance, {1, 0, 0}, {0.59736, 0, 0}, -0.199, 1e-12},
        CorrectionCase{"SaturationYellow", FixSaturation, {1, 1, 0}, {0.965941, 0.965729, 0.26561}, 1.19915, Tolerance},
        CorrectionCase{
            "SaturationRed", FixSaturation, {1, 0, 0}, {0.850945, 0.0635654, 0.0630351}, -0.198902, Tolerance}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.3, 0.6 and 0.2 have no exact binary form, so a correction that converted to YIQ and back even
// for a colour in range would change their last bits and fail.
TEST(Corrections, LeaveAnInRangeColourBitForBit)
{
    for (Fix fix : {Fix(FixLuminance), Fix(FixSaturation)}) {
        for (const ColourTriple& colour : {ColourTriple(0, 1, 0), ColourTriple(1, 0, 1), ColourTriple(0.3, 0.6, 0.2)}) {
            double r = colour.first, g = colour.second, b = colour.third;
            fix(r, g, b);
            EXPECT_EQ(ColourTriple(r, g, b), colour);
        }
    }
}

TEST(Corrections, FixSaturationLandsNearTheTargetOverTheSliderGrid)
{
    // Every RGB slider colour in steps of 0.05 whose signal leaves the limits.
    for (int ri = 0; ri <= 20; ++ri)
        for (int gi = 0; gi <= 20; ++gi)
            for (int bi = 0; bi <= 20; ++bi) {
                // Multiplying the index avoids the error that adding 0.05 twenty times would
                // gather. The grid has 21 values a side, 9261 colours in all.
                const ColourTriple start(ri * 0.05, gi * 0.05, bi * 0.05);
                const double a = CompositeExcursion(start.first, start.second, start.third);
                // Colours already in range are left out, as they are not moved towards the target
                // and may lie anywhere between the limits.
                if (a == 0.0)
                    continue;
                double r = start.first, g = start.second, b = start.third;
                FixSaturation(r, g, b);
                ASSERT_EQ(CompositeExcursion(r, g, b), 0.0) << ToText(start);
                // The side is taken from the excursion before the correction. The tolerance is
                // wider than in the table but keeps the extreme inside: -0.199 - 0.0004 is still
                // above -0.2.
                ASSERT_NEAR(Extreme({r, g, b}, a > 0), a > 0 ? 1.199 : -0.199, 0.0004) << ToText(start);
            }
}

TEST(SampleCompositeLine, RedClippedStopsAtTheLimitUnclippedReachesItsExtreme)
{
    const ColourTriple red = RgbToYiq({1, 0, 0});
    const std::vector<double> clipped = SampleCompositeLine(red, 400, true);
    const std::vector<double> free = SampleCompositeLine(red, 400, false);
    ASSERT_EQ(clipped.size(), 400u);
    // Exact, because a clipped sample is the limit itself and not a computed value near it.
    EXPECT_EQ(*std::min_element(clipped.begin(), clipped.end()), -0.2);
    // 400 samples over two periods lie 1.8 degrees apart, so the nearest one is at most 0.9
    // degrees from the trough. That costs up to 0.632 * (1 - cos 0.9°), about 0.00008, hence the
    // tolerance of 1e-4.
    EXPECT_NEAR(*std::min_element(free.begin(), free.end()), -0.333133, 1e-4);
}

TEST(SampleCompositeLine, StartsAtYPlusIAndCoversTwoPeriods)
{
    const ColourTriple yellow = RgbToYiq({1, 1, 0});
    EXPECT_EQ(SampleCompositeLine(yellow, 1, false), std::vector<double>{yellow.first + yellow.second});
    // A count of zero gives an empty line and no error.
    EXPECT_TRUE(SampleCompositeLine(yellow, 0, true).empty());
    // Half-way along the line the subcarrier has made exactly one period.
    const std::vector<double> line = SampleCompositeLine(yellow, 400, false);
    // Holds only if sample i lies at i / count of the line. Spaced by i / (count - 1), sample 200
    // would be about 0.9 degrees past the period and miss by far more than 1e-12.
    EXPECT_NEAR(line[200], line[0], 1e-12);
    EXPECT_NEAR(line[100], line[300], 1e-12);
}

struct TextCase {
    const char* name;
    ColourTriple triple;
    const char* text;
};

class TextForm : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextForm, SixSignificantDigits)
{
    EXPECT_EQ(ToText(GetParam().triple), GetParam().text);
}

// The last row marks where the form changes: 123456 has six digits and stays plain, 1e6 would need
// seven and gets an exponent, and so does a value below 0.0001. Trailing zeros are dropped, so 1
// is not written as 1.00000.
INSTANTIATE_TEST_SUITE_P(Table, TextForm,
                         ::testing::Values(TextCase{"Whole", {1, 1, 0}, "1, 1, 0"},
                                           TextCase{"RedYiq", RgbToYiq({1, 0, 0}), "0.299, 0.595716, 0.211456"},
                                           TextCase{"Negative", RgbToYiq({1, 1, 0}), "0.886, 0.321263, -0.311135"},
                                           TextCase{
                                               "Exponents", {0.00001234, 1e6, 123456}, "1.234e-05, 1e+06, 123456"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
