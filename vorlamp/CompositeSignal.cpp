/*
 * Samples a colour's composite signal and pulls colours back within its limits. Both corrections
 * ask CompositeExcursion first and use the sign of its result to choose the limit to aim at.
 */
#include "CompositeSignal.h"

#include <cmath>

using namespace CompositeLimits;

std::vector<double> SampleCompositeLine(const ColourTriple& yiq, int width, bool clip)
{
    std::vector<double> samples;
    if (width <= 0)
        return samples;
    samples.reserve(static_cast<std::size_t>(width));
    const double pi = 4.0 * std::atan(1.0);
    // Two periods, without repeating the start: width 4 samples at 0, pi, 2 pi and 3 pi.
    const double step = 4.0 * pi / width;
    for (int j = 0; j < width; ++j) {
        const double phi = j * step;
        double v = yiq.second * std::cos(phi) + yiq.third * std::sin(phi) + yiq.first;
        if (clip) {
            if (v < Lower)
                v = Lower;
            if (v > Upper)
                v = Upper;
        }
        samples.push_back(v);
    }
    return samples;
}

double CompositeExcursion(double r, double g, double b)
{
    const ColourTriple yiq = RgbToYiq({r, g, b});
    const double a = ChromaAmplitude(yiq);
    if (yiq.first + a > Upper)
        return yiq.first + a;
    if (yiq.first - a < Lower)
        return yiq.first - a;
    return 0.0;
}

void FixLuminance(double& r, double& g, double& b)
{
    const double a = CompositeExcursion(r, g, b);
    if (a == 0.0)
        return;
    // Y and chroma scale along with RGB, so the extreme does too: yellow (1, 1, 0) peaks at 1.333,
    // giving k = 0.899.
    const double k = a > 0.0 ? UpperTarget / a : LowerTargetMagnitude / -a;
    r *= k;
    g *= k;
    b *= k;
}

void FixSaturation(double& r, double& g, double& b)
{
    const double a = CompositeExcursion(r, g, b);
    if (a == 0.0)
        return;
    const ColourTriple yiq = RgbToYiq({r, g, b});
    const double amplitude = ChromaAmplitude(yiq);
    const double y = yiq.first;
    // Y stays fixed, so only the chroma has to fit the remaining room: yellow gives (1.199 -
    // 0.886) / 0.447 = 0.70.
    const double k = a > 0.0 ? (UpperTarget - y) / amplitude : ((y - Lower) - Margin) / amplitude;
    const ColourTriple rgb = YiqToRgb({y, k * yiq.second, k * yiq.third});
    r = rgb.first;
    g = rgb.second;
    b = rgb.third;
}
