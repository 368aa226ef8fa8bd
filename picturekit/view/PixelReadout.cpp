/*
 * Writes the status text for one picture pixel. Both DescribePixel() overloads lead to Describe(),
 * one with a null difference, so the common parts of the text have the same form. Describe()
 * appends its pieces in a fixed order: position and source colour, table index, processed pixel,
 * difference, then the converted colour. Pieces that do not apply are left out.
 */
#include "PixelReadout.h"

#include <cstdint>

#include "picture/ColourVector.h"
#include "picture/DibImage.h"

namespace {

// The pixel's red, green and blue, through the colour table of an 8-bit picture.
RgbQuad PixelAt(const DibImage& image, QPoint at)
{
    // Reads the row without a bounds test, so callers must have asked Inside() first.
    const std::uint8_t* row = image.Row(at.y());
    if (image.BytesPerPixel() == 1) {
        RgbQuad entry;
        // The pixel's byte is the index of the entry to fetch, and just that one entry is read.
        image.GetColourTable(row[at.x()], 1, &entry);
        return entry;
    }
    const std::uint8_t* p = row + std::ptrdiff_t(image.BytesPerPixel()) * at.x();
    return RgbQuad{p[0], p[1], p[2], 0};
}

QString Rgb(const RgbQuad& pixel)
{
    return QStringLiteral("R %1 G %2 B %3").arg(pixel.red).arg(pixel.green).arg(pixel.blue);
}

bool Inside(const DibImage& image, QPoint at)
{
    return image.IsValid() && at.x() >= 0 && at.y() >= 0 && at.x() < image.Width() && at.y() < image.Height();
}

} // namespace

namespace {

QString Describe(const DibImage& source, const DibImage* processed, const ShownDifference* difference, QPoint at,
                 bool yiq)
{
    // A point outside the source empties the whole text, even if the other pictures contain it.
    if (!Inside(source, at))
        return QString();
    const RgbQuad pixel = PixelAt(source, at);
    QString text = QStringLiteral("%1, %2: %3").arg(at.x()).arg(at.y()).arg(Rgb(pixel));
    if (source.BytesPerPixel() == 1)
        text += QStringLiteral(" (index %1)").arg(source.Row(at.y())[at.x()]);
    // The processed and difference pictures are tested separately, so one of another size drops
    // its own piece and leaves the rest.
    if (processed && Inside(*processed, at))
        text += QStringLiteral(" \u2192 %1").arg(Rgb(PixelAt(*processed, at)));
    if (difference && Inside(difference->picture, at))
        text += QStringLiteral(" (%1x difference %2)").arg(difference->gain).arg(Rgb(PixelAt(difference->picture, at)));
    // Bytes are scaled so that 255 becomes 1.0; 51, for example, becomes 0.2. The conversion
    // always starts from the source pixel, not the processed one.
    const ColourVector colour(pixel.red / 255.0f, pixel.green / 255.0f, pixel.blue / 255.0f);
    const ColourVector converted = yiq ? colour.ToYIQ() : colour.ToYUV();
    // One letter labels each component, so the order of the letters must match x, y and z.
    const char* names = yiq ? "YIQ" : "YUV";
    text += QStringLiteral("; %1 %2 %3 %4 %5 %6")
                .arg(QChar(names[0]))
                .arg(converted.x, 0, 'f', 3)
                .arg(QChar(names[1]))
                .arg(converted.y, 0, 'f', 3)
                .arg(QChar(names[2]))
                .arg(converted.z, 0, 'f', 3);
    return text;
}

} // namespace

QString DescribePixel(const DibImage& source, const DibImage* processed, QPoint at, bool yiq)
{
    return Describe(source, processed, nullptr, at, yiq);
}

QString DescribePixel(const DibImage& source, const DibImage* processed, const ShownDifference& difference, QPoint at,
                      bool yiq)
{
    return Describe(source, processed, &difference, at, yiq);
}
