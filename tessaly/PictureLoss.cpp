#include "PictureLoss.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "BgrRow.h"
#include "text/CNumber.h"
#include "picture/DibImage.h"
#include "picture/VectorClones.h"

namespace {

constexpr double Peak = 255.0;

// The squared differences of n pixels summed per byte (blue, green, red), added to `sums`.
// Exact: a row of 2^31 pixels sums to less than 2^47 per byte.
TV_VECTOR_CLONES void AddSquaredErrors(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, int n,
                                       std::int64_t* sums)
{
    std::int64_t s0 = 0, s1 = 0, s2 = 0;
    for (int x = 0; x < n; ++x) {
        const int d0 = int(a[3 * x]) - int(b[3 * x]);
        const int d1 = int(a[3 * x + 1]) - int(b[3 * x + 1]);
        const int d2 = int(a[3 * x + 2]) - int(b[3 * x + 2]);
        s0 += d0 * d0;
        s1 += d1 * d1;
        s2 += d2 * d2;
    }
    sums[0] += s0;
    sums[1] += s1;
    sums[2] += s2;
}

double Psnr(double squaredError, double samples)
{
    if (squaredError == 0.0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(Peak * Peak / (squaredError / samples));
}

std::string Decibels(double value)
{
    if (std::isinf(value))
        return "inf";
    return CNumber(value, 'f', 2);
}

} // namespace

bool PictureLoss::Identical() const
{
    return valid && std::isinf(all);
}

std::string PictureLoss::PaneText() const
{
    if (!valid)
        return {};
    return Identical() ? "identical" : "PSNR " + Decibels(all) + " dB";
}

std::string PictureLoss::LineText() const
{
    return "PSNR R " + Decibels(channels[0]) + " G " + Decibels(channels[1]) + " B " + Decibels(channels[2]) + " all " +
           Decibels(all);
}

PictureLoss MeasureLoss(const DibImage& source, const DibImage& processed)
{
    PictureLoss loss;
    if (!source.IsValid() || !processed.IsValid() || source.Width() != processed.Width() ||
        source.Height() != processed.Height())
        return loss;
    BgrRowReader from(source), to(processed);
    if (!from.Ready() || !to.Ready())
        return loss;
    // Whole numbers per row, so the sums are exact; doubles across rows.
    std::array<double, 3> error{};
    for (int y = 0; y < source.Height(); ++y) {
        std::int64_t row[3] = {0, 0, 0};
        AddSquaredErrors(from.Row(y), to.Row(y), source.Width(), row);
        for (int c = 0; c < 3; ++c)
            error[c] += double(row[c]);
    }
    const double samples = double(source.Width()) * double(source.Height());
    // Red, green, blue in that order; the pixels hold them as blue, green, red.
    for (int c = 0; c < 3; ++c)
        loss.channels[c] = Psnr(error[2 - c], samples);
    loss.all = Psnr(error[0] + error[1] + error[2], 3 * samples);
    loss.valid = true;
    return loss;
}
