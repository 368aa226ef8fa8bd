#pragma once

#include <cstdint>
#include <vector>

#include <QPointF>
#include <QRect>
#include <QSize>

// Where a picture view puts its picture in a drawing of a given size: each picture pixel a
// square of `magnification` drawing units, centred when the drawing is larger than the magnified
// picture (the odd unit of a margin goes to the right and below), at the drawing's origin when
// it is smaller. The paints place the picture by it; the pixel readout and the wheel zoom
// invert it.
class PictureRect {
public:
    PictureRect(QSize area, int magnification, QSize pictureSize);

    // The picture's top-left corner in the drawing.
    std::int64_t Left() const { return m_left; }
    std::int64_t Top() const { return m_top; }

    // The picture point, in picture pixels and fractions of them, at a point of the drawing.
    QPointF PicturePoint(QPointF drawing) const;
    // The drawing point at a picture point.
    QPointF DrawingPoint(QPointF picture) const;

    // The picture pixels that fall in reach (a rectangle of the drawing), and the drawing
    // rectangle they cover; both empty when none do.
    struct Part {
        QRect pixels;
        QRect target;

        // What of this part lies in the drawing columns [from, to), in pieces that draw exactly
        // there: the whole picture pixels, and at each end a pixel that the edge cuts, its one
        // picture column stretched onto the width left of it. At most three, none empty.
        std::vector<Part> Columns(int from, int to) const;
    };
    Part VisiblePart(const QRect& reach) const;

private:
    std::int64_t m_left;
    std::int64_t m_top;
    int m_nMagnification;
    QSize m_picture;
};
