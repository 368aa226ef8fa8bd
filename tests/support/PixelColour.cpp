/*
 * Reads a pixel in stored order, blue first, or takes a one-byte pixel's colour from the picture's
 * table.
 */
#include "PixelColour.h"

#include <cstdint>

QRgb PixelColour(const DibImage& image, QPoint at)
{
    const std::uint8_t* p = image.Row(at.y()) + image.BytesPerPixel() * at.x();
    if (image.BytesPerPixel() != 1)
        return qRgb(p[2], p[1], p[0]);
    RgbQuad entry;
    image.GetColourTable(p[0], 1, &entry);
    return qRgb(entry.red, entry.green, entry.blue);
}
