/*
 * Finds the Exif orientation in the bytes of a PNG or WebP file and applies such an orientation to
 * an image. The two walkers step from chunk to chunk until they meet the Exif one, whose payload
 * ExifOrientation searches for the tag. Lengths and offsets taken from the file are compared with
 * the bytes that remain before they are followed. Malformed data ends in TransformationNone, not
 * in an error.
 */
#include "formats/ExifOrientation.h"

#include <cstring>

#include <QTransform>

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t Big32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t Little32(const std::uint8_t* p)
{
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// Exif's own numbering, 1 to 8, as Qt names it.
QImageIOHandler::Transformations FromExif(unsigned orientation)
{
    switch (orientation) {
    case 2:
        return QImageIOHandler::TransformationMirror;
    case 3:
        return QImageIOHandler::TransformationRotate180;
    case 4:
        return QImageIOHandler::TransformationFlip;
    // Qt mirrors or flips before it rotates, so 5, a swap of rows and columns, is a vertical flip
    // followed by a quarter turn.
    case 5:
        return QImageIOHandler::TransformationFlipAndRotate90;
    case 6:
        return QImageIOHandler::TransformationRotate90;
    case 7:
        return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8:
        return QImageIOHandler::TransformationRotate270;
    default:
        return QImageIOHandler::TransformationNone;
    }
}

// The orientation tag of the first directory of Exif's TIFF structure, in either byte order.
QImageIOHandler::Transformations ExifOrientation(Bytes exif)
{
    // Byte order, magic number and directory offset take eight bytes; this also keeps size() - 2
    // below from wrapping.
    if (exif.size() < 8)
        return QImageIOHandler::TransformationNone;
    const bool big = exif[0] == 'M' && exif[1] == 'M';
    if (!big && !(exif[0] == 'I' && exif[1] == 'I'))
        return QImageIOHandler::TransformationNone;
    const auto u16 = [&](std::size_t at) { return big ? exif[at] << 8 | exif[at + 1] : exif[at + 1] << 8 | exif[at]; };
    const auto u32 = [&](std::size_t at) { return big ? Big32(&exif[at]) : Little32(&exif[at]); };
    constexpr unsigned OrientationTag = 0x0112, Short = 3, EntrySize = 12;
    const std::uint32_t directory = u32(4);
    if (directory > exif.size() - 2)
        return QImageIOHandler::TransformationNone;
    const std::size_t entries = std::size_t(u16(directory));
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t at = directory + 2 + i * EntrySize;
        // The count may promise more entries than the data holds, so the search ends at the first
        // that does not fit.
        if (at + EntrySize > exif.size())
            break;
        // An entry is tag, type, count and value, at offsets 0, 2, 4 and 8. A single Short sits in
        // the first two bytes of the value field in either byte order.
        if (unsigned(u16(at)) == OrientationTag && unsigned(u16(at + 2)) == Short && u32(at + 4) == 1)
            return FromExif(unsigned(u16(at + 8)));
    }
    return QImageIOHandler::TransformationNone;
}

} // namespace

// eXIf comes before the pixel data, so the walk stops there.
QImageIOHandler::Transformations PngOrientation(Bytes file)
{
    constexpr std::size_t Signature = 8, Framing = 12;
    for (std::size_t at = Signature; at + Framing <= file.size();) {
        const std::uint32_t length = Big32(&file[at]);
        const std::uint8_t* type = &file[at + 4];
        if (length > file.size() - at - Framing || std::memcmp(type, "IDAT", 4) == 0)
            break;
        if (std::memcmp(type, "eXIf", 4) == 0)
            return ExifOrientation(file.subspan(at + 8, length));
        // Length, type and checksum make up the 12 bytes of framing: a first chunk of 13 data
        // bytes at 8 puts the next at 33.
        at += Framing + length;
    }
    return QImageIOHandler::TransformationNone;
}

// RIFF chunks, each padded to an even size, after the 12 bytes "RIFF", size, "WEBP".
QImageIOHandler::Transformations WebpOrientation(Bytes file)
{
    constexpr std::size_t Header = 12, Framing = 8;
    for (std::size_t at = Header; at + Framing <= file.size();) {
        const std::uint32_t length = Little32(&file[at + 4]);
        if (length > file.size() - at - Framing)
            break;
        if (std::memcmp(&file[at], "EXIF", 4) == 0)
            return ExifOrientation(file.subspan(at + Framing, length));
        // A length of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += Framing + length + (length & 1);
    }
    return QImageIOHandler::TransformationNone;
}

QImage Oriented(const QImage& image, QImageIOHandler::Transformations transformations)
{
    // Qt's values are combinations of three bits, so these tests cover all eight: Rotate270 is
    // mirror, flip and Rotate90, a half turn and then a quarter.
    const QImage mirrored = image.mirrored(transformations.testFlag(QImageIOHandler::TransformationMirror),
                                           transformations.testFlag(QImageIOHandler::TransformationFlip));
    if (!transformations.testFlag(QImageIOHandler::TransformationRotate90))
        return mirrored;
    return mirrored.transformed(QTransform().rotate(90));
}
