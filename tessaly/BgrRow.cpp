/*
 * Delivers picture rows as blue, green, red bytes. A 3-byte picture's own row is returned without
 * copying; others are converted into one scratch row, so Ready must be true before Row is called.
 */
#include "BgrRow.h"

#include <cstring>
#include <new>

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
        // Pixel value 7 reads on from table[7].blue; at 4 bytes, pixel 2 starts at byte 8.
        const std::uint8_t* bgr = d == 1 ? &table[pixel[i]].blue : pixel + 4 * i;
        out[3 * i + 0] = bgr[0];
        out[3 * i + 1] = bgr[1];
        out[3 * i + 2] = bgr[2];
    }
}

BgrRowReader::BgrRowReader(const DibImage& image) : m_image(image)
{
    if (image.BytesPerPixel() == 1)
        image.GetColourTable(0, DibImage::ColourTableSize, m_table);
    // A failed allocation leaves null, which Ready reports.
    if (image.BytesPerPixel() != 3)
        m_scratch.reset(new (std::nothrow) std::uint8_t[std::size_t(image.Width()) * 3]);
}

const std::uint8_t* BgrRowReader::Row(int y)
{
    if (m_image.BytesPerPixel() == 3)
        return m_image.Row(y);
    CopyRowAsBgr(m_image, m_table, y, m_scratch.get());
    return m_scratch.get();
}
