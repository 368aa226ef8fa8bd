#include "PictureLoss.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "DibImage.h"

namespace {

constexpr double Peak = 255.0;

// The pixels of one row as blue, green and red, whatever the depth.
class RowReader {
public:
    explicit RowReader(const DibImage& image) : m_image(image)
    {
        if (image.BytesPerPixel() == 1)
            image.GetColourTable(0, 256, m_table);
    }

    const std::uint8_t* Pixel(const std::uint8_t* row, int x) const
    {
        const int depth = m_image.BytesPerPixel();
        return depth == 1 ? &m_table[row[x]].blue : row + std::ptrdiff_t(depth) * x;
    }

private:
    const DibImage& m_image;
    RgbQuad m_table[256];
};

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
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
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
    return "PSNR R " + Decibels(channels[0]) + " G " + Decibels(channels[1]) + " B " + Decibels(channels[2]) +
           " all " + Decibels(all);
}

PictureLoss MeasureLoss(const DibImage& source, const DibImage& processed)
{
    PictureLoss loss;
    if (!source.IsValid() || !processed.IsValid() || source.Width() != processed.Width() ||
        source.Height() != processed.Height())
        return loss;
    const RowReader from(source), to(processed);
    // Squared errors summed as whole numbers per row: exact, and no row can pass 2^63.
    std::array<double, 3> error{};
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint8_t* a = source.Row(y);
        const std::uint8_t* b = processed.Row(y);
        std::array<std::int64_t, 3> row{};
        for (int x = 0; x < source.Width(); ++x) {
            const std::uint8_t* p = from.Pixel(a, x);
            const std::uint8_t* q = to.Pixel(b, x);
            for (int c = 0; c < 3; ++c) {
                const int d = int(p[c]) - int(q[c]);
                row[c] += d * d;
            }
        }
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
