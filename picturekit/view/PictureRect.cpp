/*
 * Maps between a drawing and the magnified picture placed in it. The constructor fixes the
 * picture's corner once, and the point conversions, VisiblePart() and Part::Columns() all work
 * from that corner and the magnification. VisiblePart() rounds outward to whole picture pixels, so
 * its target can reach past the area asked for; Columns() then cuts such a part to exact drawing
 * columns. Positions are computed in 64 bits, because a magnified side can exceed an int.
 */
#include "PictureRect.h"

#include <algorithm>
#include <utility>

namespace {

// The start of the picture along one direction: half the margin, the fraction dropped.
std::int64_t Origin(int area, int magnification, int size)
{
    // An area of 401 with 100 pixels at magnification 2 leaves a margin of 201 and starts the
    // picture at 100. A negative margin gives 0.
    const std::int64_t margin = area - std::int64_t(magnification) * size;
    return margin > 0 ? margin / 2 : 0;
}

// The picture pixels [first, last) along one direction that fall in [from, to) of the drawing.
std::pair<std::int64_t, std::int64_t> Visible(std::int64_t origin, int m, int size, int from, int to)
{
    // The start is rounded down and the end up, so pixels cut by an edge count as visible. With
    // origin 10, m 4 and size 5, the columns [0, 25) give the pixels [0, 4), which cover [10, 26).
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
{}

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
    // QRect::right() and bottom() name the last column and row inside, so 1 is added to get the
    // open end that Visible() takes.
    const auto [left, right] = Visible(m_left, m, m_picture.width(), reach.left(), reach.right() + 1);
    const auto [top, bottom] = Visible(m_top, m, m_picture.height(), reach.top(), reach.bottom() + 1);
    if (left >= right || top >= bottom)
        return {};
    const QRect pixels(int(left), int(top), int(right - left), int(bottom - top));
    const QRect target(int(m_left + m * left), int(m_top + m * top), m * pixels.width(), m * pixels.height());
    return {pixels, target};
}

std::vector<PictureRect::Part> PictureRect::Part::Columns(int from, int to) const
{
    if (pixels.isEmpty())
        return {};
    // A Part does not store the magnification; it is recovered here, which works because
    // VisiblePart() makes the target exactly m times as wide as its pixels.
    const int m = target.width() / pixels.width();
    // Picture column k covers the drawing columns [origin + m k, origin + m (k + 1)).
    const std::int64_t origin = std::int64_t(target.left()) - std::int64_t(m) * pixels.left();
    const std::int64_t a = std::max<std::int64_t>(from, target.left());
    const std::int64_t b = std::min<std::int64_t>(to, std::int64_t(target.left()) + target.width());
    if (a >= b)
        return {};
    const auto start = [&](std::int64_t k) { return origin + m * k; };
    // The last column is found from b - 1, the last drawing column inside. With origin 10, m 4, a
    // 12 and b 24, first is 0 and last is 3, both cut: the pieces are column 0 on [12, 14),
    // columns 1 and 2 on [14, 22), and column 3 on [22, 24).
    const std::int64_t first = (a - origin) / m, last = (b - 1 - origin) / m;
    // Whether the first and last columns are only partly inside [a, b).
    const bool cutLeft = start(first) < a;
    const bool cutRight = start(last + 1) > b;
    const auto piece = [&](std::int64_t column, std::int64_t count, std::int64_t left, std::int64_t width) {
        return Part{QRect(int(column), pixels.top(), int(count), pixels.height()),
                    QRect(int(left), target.top(), int(width), target.height())};
    };

    std::vector<Part> pieces;
    if (cutLeft)
        pieces.push_back(piece(first, 1, a, std::min(b, start(first + 1)) - a));
    const std::int64_t wholeFirst = first + (cutLeft ? 1 : 0), wholeLast = last - (cutRight ? 1 : 0);
    if (wholeFirst <= wholeLast)
        pieces.push_back(
            piece(wholeFirst, wholeLast - wholeFirst + 1, start(wholeFirst), m * (wholeLast - wholeFirst + 1)));
    // When a single column is cut at both ends, the first piece already covers all of [a, b), and
    // a second one would draw outside it.
    if (cutRight && !(cutLeft && first == last))
        pieces.push_back(piece(last, 1, start(last), b - start(last)));
    return pieces;
}
