#pragma once

#include <cstdint>
#include <span>

#include <QImage>
#include <QImageIOHandler>

// The orientation that a PNG's eXIf chunk or a WebP's EXIF chunk records, as Qt's
// transformations; none where the file records none or its Exif cannot be read. Qt 6.4 applies
// JPEG's and TIFF's orientation itself, but not these.
QImageIOHandler::Transformations PngOrientation(std::span<const std::uint8_t> file);
QImageIOHandler::Transformations WebpOrientation(std::span<const std::uint8_t> file);

// The image turned as Qt turns a picture it orients itself: mirrored or flipped, then rotated
// a quarter turn clockwise.
QImage Oriented(const QImage& image, QImageIOHandler::Transformations transformations);
