/*
 * Draws a vectorscope for one colour into a corner of a rectangle. VectorscopePane picks the
 * square, and every mark inside it is placed through PlanePixel, so axes, circle, targets and
 * point share one centre and scale. Colours get there through ChromaPixel, which converts RGB to
 * YIQ and on to U and V. The drawing helpers select pens and leave them selected, so the order of
 * calls in DrawVectorscope matters.
 */
#include "Vectorscope.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QString>

#include "CompositeSignal.h"
#include "picture/DeviceContext.h"

namespace {

// The plane spans ±0.75 of amplitude from the centre: the widest limit circle (0.7, at
// Y = 0.5) and every colour of the cube (red and cyan reach 0.632) fit inside.
constexpr double HalfSpan = 0.75;
constexpr double PaneFraction = 0.4;
constexpr int SmallestPane = 16;
// Segments of 3.75 degrees each.
constexpr int CircleSegments = 96;
// The target outline is 9 pixels across and the colour's point 7, so a point centred on its target
// leaves the outline visible.
constexpr int TargetHalf = 4;
constexpr int PointHalf = 3;
constexpr double LabelDistance = 14.0;

const Pen FramePen{PenStyle::Solid, 1, QColor(128, 128, 128)};
const Pen AxisPen{PenStyle::Solid, 1, QColor(200, 200, 200)};
const Pen YiqAxisPen{PenStyle::Dot, 1, QColor(200, 200, 200)};
const Pen LimitPen{PenStyle::Solid, 1, QColor(200, 0, 0)};
const Pen TargetPen{PenStyle::Solid, 1, QColor(0, 0, 0)};

const double Pi = 4.0 * std::atan(1.0);

QPoint Centre(const QRect& pane)
{
    return {pane.left() + pane.width() / 2, pane.top() + pane.height() / 2};
}

// A point of the plane at (u, v) in amplitude units, rows growing downward.
QPoint PlanePixel(const QRect& pane, double u, double v)
{
    // The casts cut toward zero, so opposite points lie equally far from the centre.
    const QPoint centre = Centre(pane);
    const double scale = PixelsPerUnit(pane);
    return {centre.x() + static_cast<int>(u * scale), centre.y() - static_cast<int>(v * scale)};
}

void Line(DeviceContext& dc, QPoint from, QPoint to)
{
    dc.MoveTo(from.x(), from.y());
    dc.LineTo(to.x(), to.y());
}

// QRect's right and bottom are the last pixels inside it, so the outline runs exactly half pixels
// either side of the centre.
void Box(DeviceContext& dc, QPoint centre, int half)
{
    const QRect box(centre.x() - half, centre.y() - half, 2 * half + 1, 2 * half + 1);
    dc.MoveTo(box.left(), box.top());
    dc.LineTo(box.right(), box.top());
    dc.LineTo(box.right(), box.bottom());
    dc.LineTo(box.left(), box.bottom());
    dc.LineTo(box.left(), box.top());
}

// U and V solid, I (at 123 degrees from U) and Q (at 33) dotted, each through the centre.
void DrawAxes(DeviceContext& dc, const QRect& pane)
{
    dc.SelectPen(AxisPen);
    Line(dc, PlanePixel(pane, -HalfSpan, 0), PlanePixel(pane, HalfSpan, 0));
    Line(dc, PlanePixel(pane, 0, -HalfSpan), PlanePixel(pane, 0, HalfSpan));
    dc.SelectPen(YiqAxisPen);
    for (const double degrees : {33.0, 123.0}) {
        const double u = HalfSpan * std::cos(degrees * Pi / 180), v = HalfSpan * std::sin(degrees * Pi / 180);
        Line(dc, PlanePixel(pane, -u, -v), PlanePixel(pane, u, v));
    }
}

void DrawLimitCircle(DeviceContext& dc, const QRect& pane, double amplitude)
{
    // There is no circle when the luminance itself is on or beyond a limit.
    if (amplitude <= 0.0)
        return;
    dc.SelectPen(LimitPen);
    const QPoint start = PlanePixel(pane, amplitude, 0);
    dc.MoveTo(start.x(), start.y());
    // The last step is a full turn, which closes the circle at its starting point.
    for (int k = 1; k <= CircleSegments; ++k) {
        const double angle = 2 * Pi * k / CircleSegments;
        const QPoint to = PlanePixel(pane, amplitude * std::cos(angle), amplitude * std::sin(angle));
        dc.LineTo(to.x(), to.y());
    }
}

// The label beside its target, turned a quarter anticlockwise from the line through the centre,
// where neither a full-amplitude colour (on that line, further out) nor the circle lands.
void DrawLabel(DeviceContext& dc, const QRect& pane, const BarTarget& target)
{
    // Dividing by length needs a colour with chroma, which all six targets have; a grey one would
    // give a length of about 0.
    const ColourTriple yuv = YiqToYuv(RgbToYiq(target.rgb));
    const double length = std::hypot(yuv.second, yuv.third);
    const QPoint box = ChromaPixel(pane, target.rgb);
    // With rows growing downward, the quarter turn of (U, V) becomes (-V, -U) in pixels. The blue
    // target, at U 0.327 and V -0.075, gets its label 3 pixels right and 13 up.
    const QPoint at(box.x() - static_cast<int>(LabelDistance * yuv.third / length),
                    box.y() - static_cast<int>(LabelDistance * yuv.second / length));
    dc.DrawText(QString::fromLatin1(target.label), QRect(at.x() - 12, at.y() - 8, 24, 16),
                TextCentre | TextVCentre | TextSingleLine | TextNoClip);
}

} // namespace

// Built on the first call and kept, so the reference stays valid for the rest of the run.
const std::array<BarTarget, 6>& BarTargets()
{
    static const std::array<BarTarget, 6> targets = {{
        {"Yl", {0.75, 0.75, 0}},
        {"Cy", {0, 0.75, 0.75}},
        {"G", {0, 0.75, 0}},
        {"Mg", {0.75, 0, 0.75}},
        {"R", {0.75, 0, 0}},
        {"B", {0, 0, 0.75}},
    }};
    return targets;
}

QRect VectorscopePane(const QRect& rect)
{
    // The side is cut to whole pixels: a shorter side of 40 gives 16 and is drawn, while 39 gives
    // 15 and yields the empty pane.
    const int side = static_cast<int>(PaneFraction * std::min(rect.width(), rect.height()));
    if (side < SmallestPane)
        return QRect();
    return QRect(rect.left() + rect.width() - side, rect.top() + rect.height() - side, side, side);
}

double PixelsPerUnit(const QRect& pane)
{
    // One pixel less than half the width keeps the ends of the axes inside: a pane of 100 has its
    // centre at 50 and marks reach at most 49 pixels from it.
    return (pane.width() / 2 - 1) / HalfSpan;
}

// The result is not clamped, so a colour far outside the RGB cube can land beyond the pane.
QPoint ChromaPixel(const QRect& pane, const ColourTriple& rgb)
{
    const ColourTriple yuv = YiqToYuv(RgbToYiq(rgb));
    return PlanePixel(pane, yuv.second, yuv.third);
}

double AmplitudeLimit(double y)
{
    // At Y = 0.5 both limits are 0.7 away; for yellow, at Y = 0.886, the upper one is nearer and
    // leaves 0.314.
    return std::max(0.0, std::min(CompositeLimits::Upper - y, y - CompositeLimits::Lower));
}

void DrawVectorscope(DeviceContext& dc, const QRect& rect, const ColourTriple& rgb)
{
    const QRect pane = VectorscopePane(rect);
    if (pane.isEmpty())
        return;
    dc.FillRect(pane, QColor(255, 255, 255));
    dc.SelectPen(FramePen);
    Line(dc, pane.topLeft(), pane.bottomLeft());
    Line(dc, pane.topLeft(), pane.topRight());
    DrawAxes(dc, pane);
    // The circle follows the colour's own luminance, so its point lies outside just when
    // CompositeExcursion is not 0, apart from pixel rounding.
    DrawLimitCircle(dc, pane, AmplitudeLimit(RgbToYiq(rgb).first));
    // Selected again because the circle left its red pen in place.
    dc.SelectPen(TargetPen);
    dc.SetTextColor(QColor(0, 0, 0));
    dc.SetBkMode(BackgroundMode::Transparent);
    for (const BarTarget& target : BarTargets()) {
        Box(dc, ChromaPixel(pane, target.rgb), TargetHalf);
        DrawLabel(dc, pane, target);
    }
    // Drawn last so that no axis, circle or target covers the point.
    const QPoint point = ChromaPixel(pane, rgb);
    dc.FillRect(QRect(point.x() - PointHalf, point.y() - PointHalf, 2 * PointHalf + 1, 2 * PointHalf + 1),
                QColor(0, 0, 0));
}
