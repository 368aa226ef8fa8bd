/*
 * Checks ColourVector's conversions between RGB and YUV or YIQ against known values, by round
 * trips and down to the exact rounding of the steps. Apply turns a Conversion value into the
 * matching member calls, so one table of cases covers single conversions and round trips alike. x,
 * y and z hold red, green and blue, or the converted colour with Y first.
 */
#include <gtest/gtest.h>

#include "picture/ColourVector.h"

namespace {

enum class Conversion { ToYUV, ToYIQ, FromYUV, FromYIQ, ThereAndBackYUV, ThereAndBackYIQ };

ColourVector Apply(Conversion conversion, const ColourVector& c)
{
    switch (conversion) {
    case Conversion::ToYUV:
        return c.ToYUV();
    case Conversion::ToYIQ:
        return c.ToYIQ();
    case Conversion::FromYUV:
        return c.FromYUV();
    case Conversion::FromYIQ:
        return c.FromYIQ();
    case Conversion::ThereAndBackYUV:
        return c.ToYUV().FromYUV();
    case Conversion::ThereAndBackYIQ:
        return c.ToYIQ().FromYIQ();
    }
    // Every enumerator returns above; this keeps a value outside the enum from running off the end
    // of the function.
    return c;
}

struct ConversionCase {
    const char* name;
    Conversion conversion;
    ColourVector input;
    ColourVector expected;
    float tolerance;
};

class ColourVectorConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ColourVectorConversion, GivesTheKnownValues)
{
    const ConversionCase& c = GetParam();
    const ColourVector result = Apply(c.conversion, c.input);
    EXPECT_NEAR(result.x, c.expected.x, c.tolerance);
    EXPECT_NEAR(result.y, c.expected.y, c.tolerance);
    EXPECT_NEAR(result.z, c.expected.z, c.tolerance);
}

// Red to YUV by hand: Y = 0.299 * 255 = 76.245, U = 0.492 * (0 - 76.245) = -37.513, V = 0.877 *
// (255 - 76.245) = 156.768. Results are not clamped: the last case gives a blue of 1.3128, and red
// comes back from YUV with a green slightly below 0.
INSTANTIATE_TEST_SUITE_P(
    KnownColours, ColourVectorConversion,
    ::testing::Values(
        ConversionCase{"WhiteToYuv", Conversion::ToYUV, {255, 255, 255}, {255, 0, 0}, 0.001f},
        ConversionCase{"WhiteThereAndBackYuv", Conversion::ThereAndBackYUV, {255, 255, 255}, {255, 255, 255}, 0.01f},
        ConversionCase{"RedToYuv", Conversion::ToYUV, {255, 0, 0}, {76.245f, -37.513f, 156.768f}, 0.001f},
        ConversionCase{
            "RedThereAndBackYuv", Conversion::ThereAndBackYUV, {255, 0, 0}, {254.961f, -0.057f, 0.020f}, 0.001f},
        ConversionCase{"RedToYiq", Conversion::ToYIQ, {255, 0, 0}, {76.245f, 151.908f, 53.921f}, 0.001f},
        ConversionCase{
            "RedThereAndBackYiq", Conversion::ThereAndBackYIQ, {255, 0, 0}, {254.900f, 0.039f, -0.133f}, 0.001f},
        ConversionCase{"UnitRangeFromYiq", Conversion::FromYIQ, {0.5f, 0.4f, 0}, {0.8824f, 0.3912f, 0.0568f}, 0.00005f},
        ConversionCase{"UnitRangeFromYuv", Conversion::FromYUV, {0.5f, 0.4f, 0}, {0.5f, 0.3424f, 1.3128f}, 0.00005f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourVector, RoundTripOfEveryGreyAndPrimaryStaysWithinAFifth)
{
    // Steps of 5 reach both 0 and 255. The fifth colour mixes the channels, for example (100, 155,
    // 50) at v = 100.
    for (int v = 0; v <= 255; v += 5) {
        for (const ColourVector c : {ColourVector(v, v, v), ColourVector(v, 0, 0), ColourVector(0, v, 0),
                                     ColourVector(0, 0, v), ColourVector(v, 255 - v, v / 2)}) {
            for (const ColourVector back : {c.ToYUV().FromYUV(), c.ToYIQ().FromYIQ()}) {
                EXPECT_NEAR(back.x, c.x, 0.2f);
                EXPECT_NEAR(back.y, c.y, 0.2f);
                EXPECT_NEAR(back.z, c.z, 0.2f);
            }
        }
    }
}

TEST(ColourVector, ClearedVectorConvertsToBlack)
{
    ColourVector c(10, 20, 30);
    c.Clear();
    for (Conversion conversion : {Conversion::ToYUV, Conversion::ToYIQ, Conversion::FromYUV, Conversion::FromYIQ}) {
        const ColourVector r = Apply(conversion, c);
        EXPECT_EQ(r.x, 0.0f);
        EXPECT_EQ(r.y, 0.0f);
        EXPECT_EQ(r.z, 0.0f);
    }
}

TEST(ColourVector, ConversionsRoundEachStepToSinglePrecision)
{
    // Y is stored as a float before U and V are formed from it.
    const ColourVector rgb(10, 200, 37);
    // Follows the order the conversion must keep: blue and green are added in double, then red,
    // and the sum is rounded to float once. Another order could differ in the last bit, and the
    // checks below are exact.
    const float y = static_cast<float>((0.114 * 37.0 + 0.587 * 200.0) + 0.299 * 10.0);
    const ColourVector yuv = rgb.ToYUV();
    EXPECT_EQ(yuv.x, y);
    EXPECT_EQ(yuv.y, static_cast<float>(0.492 * (37.0 - double(y))));
    EXPECT_EQ(yuv.z, static_cast<float>(0.877 * (10.0 - double(y))));
}

} // namespace
