/*
 * Compares two pictures of equal size byte by byte and writes the amplified differences as a
 * 24-bit picture. Both inputs are read row by row through BgrRowReader, so their depths may
 * differ. Failures before the row loop leave the output empty.
 */
#include "PictureDifference.h"

#include <cstdint>

#include "BgrRow.h"
#include "picture/DibImage.h"
#include "picture/VectorClones.h"

namespace {

// n bytes of |a - b| x gain, clipped to 255.
TV_VECTOR_CLONES void DifferenceBytes(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b,
                                      std::int64_t n, int gain, std::uint8_t* __restrict out)
{
    // With a = 10 and b = 30, gain 4 gives 80, while gain 16 gives 320, stored as 255. `out` must
    // not overlap the inputs, as __restrict promises.
    for (std::int64_t i = 0; i < n; ++i) {
        const int d = a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
        const int scaled = d * gain;
        out[i] = std::uint8_t(scaled < 255 ? scaled : 255);
    }
}

bool SameSize(const DibImage& a, const DibImage& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

} // namespace

bool MakeDifferencePicture(const DibImage& source, const DibImage& processed, int gain, DibImage& difference)
{
    if (!source.IsValid() || !processed.IsValid() || !SameSize(source, processed)) {
        difference.Release();
        return false;
    }
    BgrRowReader from(source), to(processed);
    if (!from.Ready() || !to.Ready()) {
        difference.Release();
        return false;
    }
    if (!difference.IsValid() || difference.BytesPerPixel() != 3 || !SameSize(difference, source)) {
        difference.Release();
        // Undefined initial bytes suffice because the loop below writes every pixel.
        if (!difference.Create(source.Width(), source.Height(), 3, DibImage::InitialBytes::Undefined))
            return false;
    }
    const std::int64_t bytes = std::int64_t(source.Width()) * 3;
    for (int y = 0; y < source.Height(); ++y)
        DifferenceBytes(from.Row(y), to.Row(y), bytes, gain, difference.Row(y));
    return true;
}
