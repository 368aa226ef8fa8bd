#pragma once

#include <QRgb>

class QImage;
class QPainter;
class QRect;

// A stretching copy straight into the memory of a raster painter's image, for the case that
// window repaints hit: a whole-number magnification, a painter that only moves the origin and
// clips nothing of its own, a 32-bit target, and a picture held bottom-up (8, 24 or 32 bits).
// Qt's own path converts every 24-bit pixel through an intermediate; this one writes each
// target pixel once. Source rows whose parity (counted from the picture's top row) is
// blankedParity, when that is 0 or 1, are drawn black, or in colour-table entry 0 for an
// 8-bit picture, as a field of an interlaced display shows them. Returns false, having drawn
// nothing, when the case is not that one.
bool RasterBlit(QPainter& painter, const QRect& target, const QImage& bottomUpSource, const QRect& source,
                int blankedParity = -1);

// The same copy from two pictures of one size and format side by side, for a comparison at a
// divider: the target's columns left of the column `divider` (in the painter's coordinates, as
// target is) from `left`, those right of it from `right`, the divider's own column in `line`,
// each row in one pass. A picture pixel that the divider crosses is cut there. The same cases
// as RasterBlit; false, having drawn nothing, outside them.
bool RasterBlitSplit(QPainter& painter, const QRect& target, const QImage& left, const QImage& right,
                     const QRect& source, int divider, QRgb line);
