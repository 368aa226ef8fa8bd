/*
 * Places a magnified picture within an area and converts between drawing coordinates and picture
 * pixels. The constructor fixes the origin and magnification once, and the conversions and the
 * visible part all work from those, so they agree with each other.
 */
#include "PictureRect.h"

#include <algorithm>
#include <utility>

namespace {

// The start of the picture along one direction: half the margin, the fraction dropped.
std::int64_t Origin(int area, int magnification, int size)
{
    // Widened to 64 bits before multiplying, so a large picture at a high magnification cannot
    // overflow. An area of 101 with 30 pixels at 2 leaves 41 and starts at 20; an area of 50
    // starts at 0.
    const std::int64_t margin = area - std::int64_t(magnification) * size;
    return margin > 0 ? margin / 2 : 0;
}

// The picture pixels [first, last) along one direction that fall in [from, to) of the drawing.
std::pair<std::int64_t, std::int64_t> Visible(std::int64_t origin, int m, int size, int from, int to)
{
    // The first pixel rounds down and the last rounds up, so pixels cut by an edge are included.
    // With origin 10, m 4 and size 5, the span [15, 23) gives (15 - 10) / 4 = 1 and (23 - 10 + 3)
    // / 4 = 4: pixels 1 to 3.
    const std::int64_t first = std::max<std::int64_t>(0, (from - origin) / m);
    const std::int64_t last = std::min<std::int64_t>(size, (to - origin + m - 1) / m);
    return {first, last};
}

} // namespace

PictureRect::PictureRect(QSize area, int magnification, QSize pictureSize)
    : m_left(Origin(area.width(), magnification, pictureSize.width())),
      m_top(Origin(area.height(), magnification, pictureSize.height())),
      m_nMagnification(std::max(1, magnification)),
      m_picture(pictureSize)
{
}

QPointF PictureRect::PicturePoint(QPointF drawing) const
{
    const double m = m_nMagnification;
    return {(drawing.x() - double(m_left)) / m, (drawing.y() - double(m_top)) / m};
}

QPointF PictureRect::DrawingPoint(QPointF picture) const
{
    const double m = m_nMagnification;
    return {picture.x() * m + double(m_left), picture.y() * m + double(m_top)};
}

PictureRect::Part PictureRect::VisiblePart(const QRect& reach) const
{
    const int m = m_nMagnification;
    // QRect's right and bottom are the last positions inside it, so one is added to get the open
    // end that Visible expects.
    const auto [left, right] = Visible(m_left, m, m_picture.width(), reach.left(), reach.right() + 1);
    const auto [top, bottom] = Visible(m_top, m, m_picture.height(), reach.top(), reach.bottom() + 1);
    if (left >= right || top >= bottom)
        return {};
    const QRect pixels(int(left), int(top), int(right - left), int(bottom - top));
    // Covers whole magnified pixels, so it can reach past the requested rectangle by part of a
    // pixel on each side.
    const QRect target(int(m_left + m * left), int(m_top + m * top), m * pixels.width(), m * pixels.height());
    return {pixels, target};
}
