#include "Vectorscope.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "CompositeSignal.h"
#include "picture/DeviceContext.h"

namespace {

// The plane spans ±0.75 of amplitude from the centre: the widest limit circle (0.7, at
// Y = 0.5) and every colour of the cube (red and cyan reach 0.632) fit inside.
constexpr double HalfSpan = 0.75;
constexpr double PaneFraction = 0.4;
constexpr int SmallestPane = 16;
constexpr int CircleSegments = 96;
constexpr int TargetHalf = 4;
constexpr int PointHalf = 3;
// Pixels kept free around a label, and between a label and the circle's exact radius.
constexpr int LabelGap = 2;
constexpr double CircleMargin = 2.5;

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

// The pixels of the square box (or point) of half side `half` centred on `centre`.
QRect Square(QPoint centre, int half)
{
    return QRect(centre.x() - half, centre.y() - half, 2 * half + 1, 2 * half + 1);
}

void Box(DeviceContext& dc, QPoint centre, int half)
{
    const QRect box = Square(centre, half);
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

// Whether a rectangle keeps clear of the limit circle: wholly inside it or wholly outside,
// with room for the circle's pen and the truncation of its points.
bool ClearOfCircle(const QRect& rect, QPoint centre, double radius)
{
    if (radius <= 0.0)
        return true;
    const double nearX = std::clamp(centre.x(), rect.left(), rect.right()) - centre.x();
    const double nearY = std::clamp(centre.y(), rect.top(), rect.bottom()) - centre.y();
    const double farX = std::max(std::abs(rect.left() - centre.x()), std::abs(rect.right() - centre.x()));
    const double farY = std::max(std::abs(rect.top() - centre.y()), std::abs(rect.bottom() - centre.y()));
    return std::hypot(farX, farY) < radius - CircleMargin || std::hypot(nearX, nearY) > radius + CircleMargin;
}

// Where a label's ink may go: inside the pane, clear of the circle, and with a gap to every
// target box, the colour's point and the labels placed before it.
bool IsClear(const QRect& ink, const QRect& pane, QPoint centre, double radius, const std::vector<QRect>& taken)
{
    const QRect inside = pane.adjusted(LabelGap, LabelGap, -LabelGap, -LabelGap);
    if (!inside.contains(ink) || !ClearOfCircle(ink, centre, radius))
        return false;
    const QRect spaced = ink.adjusted(-LabelGap, -LabelGap, LabelGap, LabelGap);
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& other) { return spaced.intersects(other); });
}

// Whether of all the target boxes, the one of `target` lies nearest to `at`: so that a label
// reads as naming its own box and not a neighbour's.
bool NearestTargetIs(const BarTarget& target, QPoint at, const QRect& pane)
{
    const auto distance = [&](const BarTarget& t) {
        const QPoint box = ChromaPixel(pane, t.rgb);
        return std::hypot(double(box.x() - at.x()), double(box.y() - at.y()));
    };
    const double own = distance(target);
    return std::all_of(BarTargets().begin(), BarTargets().end(),
                       [&](const BarTarget& other) { return &other == &target || distance(other) > own; });
}

// Each label's text drawn so that its ink fills the place found for it; none where no place is.
void DrawLabels(DeviceContext& dc, const QRect& pane, const ColourTriple& rgb)
{
    QPainter* painter = dc.Painter();
    if (!painter)
        return;
    const QFontMetrics metrics = painter->fontMetrics();
    const std::vector<QRect> places = PlaceLabels(pane, rgb, metrics);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].isEmpty())
            continue;
        const QString label = QString::fromLatin1(BarTargets()[i].label);
        const QRect ink = metrics.boundingRect(label);
        // The text's rectangle starts at its pen origin, left of and above the ink by the
        // ink's own offsets; its baseline lies one ascent below the rectangle's top.
        const QPoint origin(places[i].left() - ink.left(), places[i].top() - ink.top() - metrics.ascent());
        dc.DrawText(label, QRect(origin, QSize(ink.right() + 1, metrics.height())),
                    TextLeft | TextTop | TextSingleLine | TextNoClip);
    }
}

} // namespace

std::vector<QRect> PlaceLabels(const QRect& pane, const ColourTriple& rgb, const QFontMetrics& metrics)
{
    const QPoint centre = Centre(pane);
    const double radius = AmplitudeLimit(RgbToYiq(rgb).first) * PixelsPerUnit(pane);
    std::vector<QRect> taken;
    for (const BarTarget& target : BarTargets())
        taken.push_back(Square(ChromaPixel(pane, target.rgb), TargetHalf));
    taken.push_back(Square(ChromaPixel(pane, rgb), PointHalf));

    std::vector<QRect> places;
    for (const BarTarget& target : BarTargets()) {
        const QRect ink = metrics.boundingRect(QString::fromLatin1(target.label));
        const QPoint box = ChromaPixel(pane, target.rgb);
        const double dx = box.x() - centre.x(), dy = box.y() - centre.y();
        const double length = std::max(1.0, std::hypot(dx, dy));
        // Beside the box a quarter turn either way from the line through the centre, where a
        // full-amplitude colour (further out on that line) does not land; else out or in.
        const double ex = dx / length, ey = dy / length;
        const std::array<std::pair<double, double>, 4> directions{{{ey, -ex}, {-ey, ex}, {ex, ey}, {-ex, -ey}}};
        QRect place;
        for (const auto& [ux, uy] : directions) {
            const double reach =
                TargetHalf + LabelGap + 1 + std::abs(ux) * ink.width() / 2.0 + std::abs(uy) * ink.height() / 2.0;
            const QPoint at(box.x() + static_cast<int>(std::lround(ux * reach)),
                            box.y() + static_cast<int>(std::lround(uy * reach)));
            const QRect candidate(at.x() - ink.width() / 2, at.y() - ink.height() / 2, ink.width(), ink.height());
            if (IsClear(candidate, pane, centre, radius, taken) && NearestTargetIs(target, candidate.center(), pane)) {
                place = candidate;
                break;
            }
        }
        if (!place.isEmpty())
            taken.push_back(place);
        places.push_back(place);
    }
    return places;
}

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
    DrawLimitCircle(dc, pane, AmplitudeLimit(RgbToYiq(rgb).first));
    dc.SelectPen(TargetPen);
    dc.SetTextColor(QColor(0, 0, 0));
    dc.SetBkMode(BackgroundMode::Transparent);
    for (const BarTarget& target : BarTargets())
        Box(dc, ChromaPixel(pane, target.rgb), TargetHalf);
    DrawLabels(dc, pane, rgb);
    dc.FillRect(Square(ChromaPixel(pane, rgb), PointHalf), QColor(0, 0, 0));
}
