#pragma once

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
