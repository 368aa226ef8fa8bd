#pragma once

#include <span>

#include <memory>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

class QPainter;

enum class PenStyle { Solid, Dot, Null };

// A pen as a drawing context selects it: style, width in pixels, colour.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    QColor colour = Qt::black;
};

// Whether text and dotted lines fill their background with the background colour.
enum class BackgroundMode { Transparent, Opaque };

// Placement of DrawText within its rectangle; left, top, clipped and wrapped never is the default.
enum TextFormat : unsigned {
    TextLeft = 0x0,
    TextTop = 0x0,
    TextCentre = 0x1,
    TextRight = 0x2,
    TextVCentre = 0x4,
    TextBottom = 0x8,
    TextSingleLine = 0x20,
    TextNoClip = 0x100,
};

// A drawing context: the target of lines, fills, text and block copies, with the current
// position, pen, colours and clip region that each paint sets. It either borrows the painter of
// a window or printer paint, or is a memory context over a picture's own pixel memory.
//
// A memory context's surface holds rows bottom-up (row 0 of the surface is the picture's last
// row). Coordinates are mapped so that drawing comes out upright in the picture: areas (fills,
// copies, text, clipping) map the band [y, y + 1) onto the surface band of the same pixel, and
// the points of lines map onto the centre of the same pixel.
class DeviceContext {
public:
    explicit DeviceContext(QPainter& painter);
    explicit DeviceContext(QImage bottomUpSurface);
    ~DeviceContext();

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Copies the source rectangle of a memory context to the destination rectangle, stretched
    // or shrunk with the nearest pixel and no blending. False when either side cannot take part.
    bool StretchBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight);
    // As StretchBlt, with the source rows of the given parity (0 or 1, counted from the top)
    // black, or colour-table entry 0 for an 8-bit source, as a field of an interlaced display
    // shows them; only where the direct path into a window's image takes the copy. False,
    // having drawn nothing, elsewhere.
    bool StretchBltBlankingRows(int x, int y, int width, int height, const DeviceContext& source, int sourceX,
                                int sourceY, int sourceWidth, int sourceHeight, int parity);
    // As StretchBlt from two memory contexts of one size side by side: the destination columns
    // left of column `divider` from `left`, those right of it from `right`, the divider's own
    // column in `line`; only where the direct path into a window's image takes the copy. False,
    // having drawn nothing, elsewhere.
    bool StretchBltSplit(int x, int y, int width, int height, const DeviceContext& left, const DeviceContext& right,
                         int sourceX, int sourceY, int sourceWidth, int sourceHeight, int divider, const QColor& line);
    bool BitBlt(int x, int y, int width, int height, const DeviceContext& source, int sourceX, int sourceY);

    // Returns the pen that was selected before.
    Pen SelectPen(const Pen& pen);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // A line from the current position to each point in turn, as that many LineTo calls draw
    // it, with the painter set up once.
    void LinesTo(std::span<const QPoint> points);

    void FillRect(const QRect& rect, const QColor& colour);

    void SetTextColor(const QColor& colour);
    void SetBkColor(const QColor& colour);
    void SetBkMode(BackgroundMode mode);
    void DrawText(const QString& text, const QRect& rect, unsigned format = TextLeft | TextTop);

    // Limits all drawing to the region, given in device pixels (not moved by the viewport
    // origin); null removes the limit.
    void SelectClipRegion(const QRegion* region);

    // The logical rectangle that drawing can reach: the window, the printer's page or the
    // picture behind a memory context. A paint needs to build nothing outside it.
    QRect GetClipBox() const;

    // Where logical (0, 0) lands in device pixels; a scrolled view moves it.
    void SetViewportOrg(QPoint origin) { m_origin = origin; }
    QPoint GetViewportOrg() const { return m_origin; }

    // The painter behind the context, begun on first use. Null for a memory context whose
    // surface cannot be painted (8 bits per pixel); such a context still serves as a source.
    QPainter* Painter();

    // The pixel surface of a memory context, null otherwise. Its colour table is the picture's.
    QImage* Surface();

private:
    // Logical coordinates to the painter's: moved by the viewport origin, then turned over
    // for a memory surface. Device-pixel rectangles skip the origin.
    QRect ToSurface(const QRect& rect) const;
    QPoint ToSurface(const QPoint& point) const;
    QRect DeviceToSurface(const QRect& rect) const;

    // The surface outlives the painter that paints on it: members are destroyed in reverse.
    QImage m_surface;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    bool m_isMemory = false;
    Pen m_pen;
    QPoint m_position;
    QPoint m_origin;
    QColor m_textColour = Qt::black;
    QColor m_backgroundColour = Qt::white;
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
};
