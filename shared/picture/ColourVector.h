#pragma once

#include <cmath>

// A colour as three single-precision components, with the conversions between RGB and the
// colour-difference spaces of analogue television. The meaning of x, y, z follows the space
// (R, G, B or Y, U, V or Y, I, Q); the caller knows which. Nothing is clamped.
//
// Every product and sum is formed in double precision and rounded to single precision as it
// is stored, so the results are the same on every machine (build without FMA contraction).
namespace ColourConstants {
// YIQ is YUV turned by 33 degrees; both values are computed once at start-up, with pi as
// 4 * atan(1), and only read afterwards.
inline const double pi = 4.0 * std::atan(1.0);
inline const double cosTheta = std::cos(pi * 0.18333333333333335);
inline const double sinTheta = std::sin(pi * 0.18333333333333335);
} // namespace ColourConstants

struct ColourVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    ColourVector() = default;
    ColourVector(float x, float y, float z) : x(x), y(y), z(z) {}

    void Clear() { x = y = z = 0.0f; }

    // Defined here so that per-pixel loops inline and vectorise them.
    ColourVector ToYUV() const
    {
        const double r = x, g = y, b = z;
        const float luma = static_cast<float>((0.114 * b + 0.587 * g) + 0.299 * r);
        return {luma, static_cast<float>(0.492 * (b - luma)), static_cast<float>(0.877 * (r - luma))};
    }

    ColourVector ToYIQ() const
    {
        const ColourVector yuv = ToYUV();
        const double u = yuv.y, v = yuv.z;
        return {yuv.x, static_cast<float>(v * ColourConstants::cosTheta - u * ColourConstants::sinTheta),
                static_cast<float>(u * ColourConstants::cosTheta + v * ColourConstants::sinTheta)};
    }

    ColourVector FromYUV() const
    {
        const double luma = x, u = y, v = z;
        return {static_cast<float>(luma + 1.14 * v), static_cast<float>(luma - 0.394 * u - 0.581 * v),
                static_cast<float>(luma + 2.032 * u)};
    }

    ColourVector FromYIQ() const
    {
        const double luma = x, i = y, q = z;
        return {static_cast<float>(luma + 0.956 * i + 0.62 * q), static_cast<float>(luma - 0.272 * i - 0.647 * q),
                static_cast<float>(luma - 1.108 * i + 1.705 * q)};
    }
};
