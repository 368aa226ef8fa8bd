/*
 * Carries out drawing calls by turning logical coordinates into the pixels of a QPainter, which is
 * either borrowed from a window or printer paint or begun on the context's own bottom-up QImage.
 * The pen, colours and background mode are merely stored when set; the line and text calls hand
 * them to the painter inside a save and restore, so the painter's own settings come back
 * afterwards. Block copies read the source context's surface directly and need no painter on that
 * side. Clipping is the exception: a selected region stays on the painter until the next
 * selection.
 */
#include "picture/DeviceContext.h"

#include <QFont>
#include <QPainter>
#include <QVarLengthArray>

#include "picture/RasterBlit.h"

namespace {

QPen ToQPen(const Pen& pen)
{
    if (pen.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen qpen(pen.colour, pen.width, pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
    return qpen;
}

// Left and top are zero bits that cannot be tested, so they are what remains when no other flag is
// set. Centre wins over right, and vertical centre over bottom. For example 0x25 gives
// AlignHCenter, AlignVCenter and TextSingleLine. TextNoClip is not translated here, because
// DrawText acts on it itself.
int ToQtAlignment(unsigned format)
{
    int flags = 0;
    flags |= (format & TextCentre) ? Qt::AlignHCenter : (format & TextRight) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & TextVCentre) ? Qt::AlignVCenter : (format & TextBottom) ? Qt::AlignBottom : Qt::AlignTop;
    if (format & TextSingleLine)
        flags |= Qt::TextSingleLine;
    return flags;
}

} // namespace

DeviceContext::DeviceContext(QPainter& painter) : m_painter(&painter) {}

DeviceContext::DeviceContext(QImage bottomUpSurface) : m_surface(std::move(bottomUpSurface)), m_isMemory(true) {}

// Defined here because the header only declares QPainter, and destroying the owned painter needs
// its full type.
DeviceContext::~DeviceContext() = default;

QPainter* DeviceContext::Painter()
{
    if (m_painter || !m_isMemory)
        return m_painter;
    // The raster engine cannot paint into colour-table pictures.
    if (m_surface.format() == QImage::Format_Indexed8 || m_surface.isNull())
        return nullptr;
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(&m_surface)) {
        // m_painter is still null at this point, so a later call tries again from the start.
        m_ownPainter.reset();
        return nullptr;
    }
    // Picture drawing is aliased, as a memory bitmap's is. The hint alone is not enough: a font
    // engine may still follow fontconfig's antialiasing, so the font itself asks for none.
    m_ownPainter->setRenderHint(QPainter::TextAntialiasing, false);
    QFont font = m_ownPainter->font();
    font.setStyleStrategy(QFont::NoAntialias);
    m_ownPainter->setFont(font);
    m_painter = m_ownPainter.get();
    return m_painter;
}

QImage* DeviceContext::Surface()
{
    return m_isMemory ? &m_surface : nullptr;
}

// Turns an area over by its far edge, so that it covers the same pixels: on a surface 100 rows
// high, y 10 with height 20 becomes y 70, rows 70 to 89.
QRect DeviceContext::DeviceToSurface(const QRect& rect) const
{
    if (!m_isMemory)
        return rect;
    return QRect(rect.x(), m_surface.height() - rect.y() - rect.height(), rect.width(), rect.height());
}

QRect DeviceContext::ToSurface(const QRect& rect) const
{
    return DeviceToSurface(rect.translated(m_origin));
}

QPoint DeviceContext::ToSurface(const QPoint& point) const
{
    const QPoint device = point + m_origin;
    if (!m_isMemory)
        return device;
    // A point names one pixel, hence the extra 1 that the rectangle version lacks: with 100 rows,
    // y 10 becomes 89, and y 99 becomes 0.
    return QPoint(device.x(), m_surface.height() - 1 - device.y());
}

bool DeviceContext::StretchBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX,
                               int sourceY, int sourceWidth, int sourceHeight)
{
    QPainter* painter = Painter();
    if (!painter || !source.m_isMemory || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const QRect target = ToSurface(QRect(x, y, width, height));
    const QRect from = source.ToSurface(QRect(sourceX, sourceY, sourceWidth, sourceHeight));
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Window repaints of a picture at a whole-number magnification take the direct path.
    const QRect pictureRect = QRect(sourceX, sourceY, sourceWidth, sourceHeight).translated(source.m_origin);
    if (!m_isMemory && source.m_isMemory && RasterBlit(*painter, target, source.m_surface, pictureRect)) {
        painter->restore();
        return true;
    }
    // A bottom-up source onto an upright target (or the reverse) is turned over in place.
    if (m_isMemory != source.m_isMemory) {
        // Together these map y to 2 * top + height - y, which mirrors the target onto itself: with
        // top 40 and height 10, y 40 goes to 50 and 50 to 40. The image therefore stays in place
        // while its rows are reversed. Between two memory contexts both sides are bottom-up, and
        // no turn is needed.
        painter->translate(0, 2 * target.y() + target.height());
        painter->scale(1, -1);
    }
    painter->drawImage(target, source.m_surface, from);
    painter->restore();
    return true;
}

bool DeviceContext::StretchBltBlankingRows(int x, int y, int width, int height, const DeviceContext& source,
                                           int sourceX, int sourceY, int sourceWidth, int sourceHeight, int parity)
{
    QPainter* painter = Painter();
    if (!painter || m_isMemory || !source.m_isMemory || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0)
        return false;
    const QRect target = ToSurface(QRect(x, y, width, height));
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    const QRect pictureRect = QRect(sourceX, sourceY, sourceWidth, sourceHeight).translated(source.m_origin);
    const bool drawn = RasterBlit(*painter, target, source.m_surface, pictureRect, parity);
    painter->restore();
    return drawn;
}

bool DeviceContext::StretchBltSplit(int x, int y, int width, int height, const DeviceContext& left,
                                    const DeviceContext& right, int sourceX, int sourceY, int sourceWidth,
                                    int sourceHeight, int divider, const QColor& line)
{
    // One picture rectangle serves both sources, so their origins must be equal. There is no
    // drawImage fallback: the result is whatever RasterBlitSplit reports, and a caller has to be
    // ready for false.
    QPainter* painter = Painter();
    if (!painter || m_isMemory || !left.m_isMemory || !right.m_isMemory || left.m_origin != right.m_origin ||
        width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const QRect target = ToSurface(QRect(x, y, width, height));
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    const QRect pictureRect = QRect(sourceX, sourceY, sourceWidth, sourceHeight).translated(left.m_origin);
    const bool drawn = RasterBlitSplit(*painter, target, left.m_surface, right.m_surface, pictureRect,
                                       ToSurface(QPoint(divider, y)).x(), line.rgb());
    painter->restore();
    return drawn;
}

bool DeviceContext::BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY)
{
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height);
}

Pen DeviceContext::SelectPen(const Pen& pen)
{
    Pen previous = m_pen;
    m_pen = pen;
    return previous;
}

void DeviceContext::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void DeviceContext::LineTo(int x, int y)
{
    const QPoint to(x, y);
    LinesTo({&to, 1});
}

void DeviceContext::LinesTo(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    QPainter* painter = Painter();
    if (!painter) {
        // The position moves on even when nothing can be drawn, so the next line starts where it
        // would have started otherwise.
        m_position = points.back();
        return;
    }
    // Each line is stroked on its own, caps and all, in the one solid colour: drawn in one call
    // they cover the pixels that separate calls cover.
    QVarLengthArray<QLine, 256> lines;
    for (const QPoint& point : points) {
        // The position is kept in logical coordinates and mapped for each segment: from (0, 0),
        // the points (5, 0) and (5, 5) give two lines that share the corner (5, 0).
        lines.append(QLine(ToSurface(m_position), ToSurface(point)));
        m_position = point;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(ToQPen(m_pen));
    painter->setBackgroundMode(m_backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->setBackground(m_backgroundColour);
    painter->drawLines(lines.constData(), int(lines.size()));
    painter->restore();
}

void DeviceContext::FillRect(const QRect& rect, const QColor& colour)
{
    if (QPainter* painter = Painter())
        painter->fillRect(ToSurface(rect), colour);
}

void DeviceContext::SetTextColor(const QColor& colour)
{
    m_textColour = colour;
}

void DeviceContext::SetBkColor(const QColor& colour)
{
    m_backgroundColour = colour;
}

void DeviceContext::SetBkMode(BackgroundMode mode)
{
    m_backgroundMode = mode;
}

void DeviceContext::DrawText(const QString& text, const QRect& rect, unsigned format)
{
    QPainter* painter = Painter();
    if (!painter)
        return;
    painter->save();
    if (m_isMemory) {
        // Glyphs are areas: turn the whole drawing over so they land upright in the picture.
        painter->translate(0, m_surface.height());
        painter->scale(1, -1);
    }
    // Only the origin is added, since the painter's transform already does the turning for a
    // memory context; ToSurface here would turn the rectangle over twice.
    const QRect target = rect.translated(m_origin);
    // Intersecting keeps a region set by SelectClipRegion in force, and the restore below removes
    // just this extra limit.
    if (!(format & TextNoClip))
        painter->setClipRect(target, Qt::IntersectClip);
    painter->setPen(m_textColour);
    painter->setBackgroundMode(m_backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->setBackground(m_backgroundColour);
    painter->drawText(target, ToQtAlignment(format), text);
    painter->restore();
}

// Works without starting a painter. Subtracting the origin gives logical coordinates: an 800 by
// 600 window with origin (-50, -20) yields a box starting at (50, 20). A selected clip region does
// not narrow the result.
QRect DeviceContext::GetClipBox() const
{
    QRect reach;
    if (m_isMemory) {
        reach = m_surface.rect(); // the same band turned over
    } else if (m_painter && m_painter->device()) {
        const QPaintDevice* device = m_painter->device();
        // A printed page is scaled: its pixels back into the drawing's units.
        reach = m_painter->worldTransform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    }
    return reach.translated(-m_origin);
}

void DeviceContext::SelectClipRegion(const QRegion* region)
{
    QPainter* painter = Painter();
    if (!painter)
        return;
    if (!region) {
        painter->setClipping(false);
        return;
    }
    QRegion mapped;
    // Each rectangle is turned over separately, without the origin, because the region is already
    // in device pixels. An empty region is not the same as null: it shuts out all drawing, while
    // null lifts the limit.
    for (const QRect& rect : *region)
        mapped += DeviceToSurface(rect);
    painter->setClipRegion(mapped);
}
