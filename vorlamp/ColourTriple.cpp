#include "ColourTriple.h"

#include <algorithm>
#include <cmath>

#include "text/CNumber.h"

namespace {

// The chroma axes are the colour-difference axes turned by 33 degrees; cos and sin are taken
// once, before any window exists.
const double Pi = 4.0 * std::atan(1.0);
// 33 / 180 of Pi. These constants are initialised in the order they are defined, so Pi has to stay
// first.
const double Theta = Pi * 0.18333333333333335;
const double CosTheta = std::cos(Theta);
const double SinTheta = std::sin(Theta);

} // namespace

// Pure red gives Y 0.299, U -0.147 and V 0.615, which rotate to I 0.596 and Q 0.211.
ColourTriple RgbToYiq(const ColourTriple& rgb)
{
    const double r = rgb.first, g = rgb.second, b = rgb.third;
    const double y = 0.114 * b + 0.587 * g + 0.299 * r;
    const double u = 0.492 * (b - y);
    const double v = 0.877 * (r - y);
    const double i = v * CosTheta - u * SinTheta;
    const double q = u * CosTheta + v * SinTheta;
    return {y, i, q};
}

ColourTriple YiqToRgb(const ColourTriple& yiq)
{
    const double y = yiq.first, i = yiq.second, q = yiq.third;
    return {y + 0.956 * i + 0.62 * q, y - 0.272 * i - 0.647 * q, y - 1.108 * i + 1.705 * q};
}

ColourTriple YiqToYuv(const ColourTriple& yiq)
{
    const double i = yiq.second, q = yiq.third;
    return {yiq.first, q * CosTheta - i * SinTheta, i * CosTheta + q * SinTheta};
}

ColourTriple RgbToHsv(const ColourTriple& rgb)
{
    const double r = rgb.first, g = rgb.second, b = rgb.third;
    const double largest = std::max({r, g, b});
    const double smallest = std::min({r, g, b});
    // Black leaves before the division by largest, and greys leave below before the division by d.
    if (largest == 0.0)
        return {180.0, 0.0, 0.0};
    const double d = largest - smallest;
    const double s = d / largest;
    const double v = largest;
    if (d == 0.0)
        return {180.0, s, v};
    const double rr = (largest - r) / d, gg = (largest - g) / d, bb = (largest - b) / d;
    double h;
    // On a tie the earlier test wins: yellow takes the red branch and gets 60. That branch can go
    // negative, so (1, 0, 0.5) gives -30, wrapped to 330 below.
    if (largest == r)
        h = 60.0 * (bb - gg);
    else if (largest == g)
        h = 60.0 * (2.0 + rr - bb);
    else
        h = 60.0 * (4.0 + gg - rr);
    if (h >= 360.0)
        h -= 360.0;
    if (h < 0.0)
        h += 360.0;
    return {h, s, v};
}

ColourTriple HsvToRgb(const ColourTriple& hsv)
{
    const double h = hsv.first, s = hsv.second, v = hsv.third;
    if (s == 0.0)
        return {v, v, v};
    // Multiplied by the double nearest 1/60, not divided by 60: the sector edges depend on it.
    const double scaled = h * 0.016666666666666666;
    // Hue 210, saturation 0.5, value 0.8: sector 3, f 0.5, p 0.4, q 0.6, so (0.4, 0.6, 0.8).
    const int sector = static_cast<int>(scaled);
    const double f = scaled - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

// Rotation keeps lengths, so U and V would give the same amplitude.
double ChromaAmplitude(const ColourTriple& yiq)
{
    return std::sqrt(yiq.second * yiq.second + yiq.third * yiq.third);
}

std::string NumberText(double value)
{
    return CNumber(value, 'g', 6);
}

std::string ToText(const ColourTriple& triple)
{
    return NumberText(triple.first) + ", " + NumberText(triple.second) + ", " + NumberText(triple.third);
}
