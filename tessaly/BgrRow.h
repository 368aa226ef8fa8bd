#pragma once

#include <cstdint>
#include <memory>

#include "picture/DibImage.h"

// One row of a picture as blue, green, red bytes, whatever its depth: an 8-bit picture through
// its colour table (`table`, 256 entries), a 32-bit one without its fourth byte.
void CopyRowAsBgr(const DibImage& picture, const RgbQuad* table, int y, std::uint8_t* out);

// The rows of one picture as blue, green, red bytes: a 24-bit row as it is, others through a
// scratch row (8-bit pictures through their colour table).
class BgrRowReader {
public:
    explicit BgrRowReader(const DibImage& image);

    // False when the scratch row could not be had.
    bool Ready() const { return m_image.BytesPerPixel() == 3 || m_scratch != nullptr; }

    // Valid until the next call.
    const std::uint8_t* Row(int y);

private:
    const DibImage& m_image;
    RgbQuad m_table[DibImage::ColourTableSize];
    std::unique_ptr<std::uint8_t[]> m_scratch;
};
