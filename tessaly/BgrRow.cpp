#include "BgrRow.h"

#include <cstring>

#include "picture/DibImage.h"
#include "picture/VectorClones.h"

TV_VECTOR_CLONES void CopyRowAsBgr(const DibImage& picture, const RgbQuad* table, int y, std::uint8_t* __restrict out)
{
    const int w = picture.Width(), d = picture.BytesPerPixel();
    const std::uint8_t* __restrict pixel = picture.Row(y);
    if (d == 3) {
        std::memcpy(out, pixel, std::size_t(w) * 3);
        return;
    }
    for (int i = 0; i < w; ++i) {
        const std::uint8_t* bgr = d == 1 ? &table[pixel[i]].blue : pixel + 4 * i;
        out[3 * i + 0] = bgr[0];
        out[3 * i + 1] = bgr[1];
        out[3 * i + 2] = bgr[2];
    }
}
