/*
 * Converts colours between RGB and YUV or YIQ. Both forward conversions share ForwardYuv, and
 * ToYIQ then rotates its colour-difference pair; the way back uses separate matrices with rounded
 * coefficients, so a round trip is close but not exact.
 */
#include "ColourVector.h"

#include <cmath>

namespace {

// YIQ is YUV turned by 33 degrees; both values are computed once at start-up.
const double s_pi = 4.0 * std::atan(1.0);
const double s_cosTheta = std::cos(s_pi * 0.18333333333333335);
const double s_sinTheta = std::sin(s_pi * 0.18333333333333335);

struct Yuv {
    float y, u, v;
};

// The differences are taken from y after its rounding to float, so changing that step or the
// grouping of the sum can alter the last bits. White (1, 1, 1) gives y = 1 and u = v = 0.
Yuv ForwardYuv(const ColourVector& rgb)
{
    const double r = rgb.x, g = rgb.y, b = rgb.z;
    const float y = static_cast<float>((0.114 * b + 0.587 * g) + 0.299 * r);
    const float u = static_cast<float>(0.492 * (b - y));
    const float v = static_cast<float>(0.877 * (r - y));
    return {y, u, v};
}

} // namespace

ColourVector ColourVector::ToYUV() const
{
    const Yuv c = ForwardYuv(*this);
    return {c.y, c.u, c.v};
}

ColourVector ColourVector::ToYIQ() const
{
    const Yuv c = ForwardYuv(*this);
    const double u = c.u, v = c.v;
    return {c.y, static_cast<float>(v * s_cosTheta - u * s_sinTheta),
            static_cast<float>(u * s_cosTheta + v * s_sinTheta)};
}

ColourVector ColourVector::FromYUV() const
{
    const double luma = x, u = y, v = z;
    return {static_cast<float>(luma + 1.14 * v),
            static_cast<float>(luma - 0.394 * u - 0.581 * v),
            static_cast<float>(luma + 2.032 * u)};
}

ColourVector ColourVector::FromYIQ() const
{
    const double luma = x, i = y, q = z;
    return {static_cast<float>(luma + 0.956 * i + 0.62 * q),
            static_cast<float>(luma - 0.272 * i - 0.647 * q),
            static_cast<float>(luma - 1.108 * i + 1.705 * q)};
}
