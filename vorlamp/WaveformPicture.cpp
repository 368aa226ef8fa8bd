/*
 * Draws a colour's composite line as a trace over ruled levels, either straight into a device
 * context or into a 24-bit image. MakeWaveformPicture sizes the image, then either copies a cached
 * ground and adds the signal, or lets RenderPicture draw everything. Both routes draw the ground
 * first, so the trace lies on top. DrawGround and DrawSignal each ask ScaleFor for their rows, and
 * must give it the same height and showDetails, or the trace would leave its graticule.
 */
#include "WaveformPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QColor>
#include <QString>

#include "CompositeSignal.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "Vectorscope.h"

namespace {

const Pen TracePen{PenStyle::Solid, 4, QColor(0, 0, 0)};
const Pen GraticulePen{PenStyle::Dot, 1, QColor(220, 170, 170)};
const Pen ReferencePen{PenStyle::Solid, 2, QColor(200, 0, 0)};

// Rows of signal levels: S pixels per unit of level, Z the row of level 0.
struct VerticalScale {
    double S;
    int zeroRow;
    double Z;

    int Row(double level) const { return static_cast<int>(Z - level * S); }
};

// The scale puts level 0.5 on the row base. At height 400 with details, S is 200, base 240 and
// zeroRow 240 + 100 = 340, so level 1 falls on row 140. Without details, S is 260 and zeroRow 330:
// the trace grows taller, as no room is kept for text above it.
VerticalScale ScaleFor(int height, bool showDetails)
{
    const double S = height * (showDetails ? 0.5 : 0.65);
    const int base = static_cast<int>(height * (showDetails ? 0.6 : 0.5));
    const int zeroRow = static_cast<int>(base + 0.5 * S);
    return {S, zeroRow, static_cast<double>(zeroRow)};
}

void HorizontalLine(DeviceContext& dc, const QRect& rect, int row)
{
    dc.MoveTo(rect.left(), rect.top() + row);
    // The end is one column past the last; rect.right() would be left + width - 1.
    dc.LineTo(rect.left() + rect.width(), rect.top() + row);
}

// The 15 levels -0.2 to 1.2 in steps of 0.1; k × 0.1 first, as the rows depend on its rounding.
void DrawGraticule(DeviceContext& dc, const QRect& rect, const VerticalScale& scale)
{
    dc.SelectPen(GraticulePen);
    // At height 400 with details, 12 × 0.1 comes out slightly above 1.2 and the row truncates to
    // 99, where the literal 1.2 would give 100.
    for (int k = -2; k <= 12; ++k)
        HorizontalLine(dc, rect, static_cast<int>(scale.Z - (k * 0.1) * scale.S));
}

void DrawReferenceLines(DeviceContext& dc, const QRect& rect, const VerticalScale& scale)
{
    // Levels 0 and 1 share their rows with two dotted lines, so these are drawn after the
    // graticule to cover them.
    dc.SelectPen(ReferencePen);
    HorizontalLine(dc, rect, scale.zeroRow);
    HorizontalLine(dc, rect, static_cast<int>(scale.Z - scale.S));
}

void DrawTrace(DeviceContext& dc, const QRect& rect, const VerticalScale& scale, const std::vector<double>& samples)
{
    // The first sample is read below to place the pen, so an empty list must end here.
    if (samples.empty())
        return;
    dc.SelectPen(TracePen);
    dc.MoveTo(rect.left(), rect.top() + static_cast<int>(scale.Z - scale.S * samples[0]));
    std::vector<QPoint> points;
    points.reserve(samples.size());
    // Sample j belongs to column j, one sample per pixel across.
    for (std::size_t j = 1; j < samples.size(); ++j)
        points.emplace_back(rect.left() + static_cast<int>(j),
                            rect.top() + static_cast<int>(scale.Z - scale.S * samples[j]));
    dc.LinesTo(points);
}

// 0.5 + 255 × c, truncated; a corrected colour a little outside 0 to 1 keeps to a byte.
int SwatchByte(double component)
{
    // Half a component gives 0.5 + 127.5 = 128, and 1 gives 255.5, cut to 255. A component of
    // -0.01 gives -2, which is raised to 0.
    return std::clamp(static_cast<int>(0.5 + 255.0 * component), 0, 255);
}

void DrawDetails(DeviceContext& dc, const QRect& rect, const ColourTriple& rgb)
{
    dc.SetTextColor(Qt::black);
    dc.SetBkColor(Qt::white);
    // The text's white background is painted too, so lines beneath do not run through the letters.
    dc.SetBkMode(BackgroundMode::Opaque);
    dc.DrawText(QString::fromStdString(DetailText(rgb)), rect.adjusted(4, 2, 0, 0), TextLeft | TextTop);

    // The swatch fills the top right corner: in a 400 x 400 picture it is 120 wide and 60 high and
    // starts at column 280.
    const int width = static_cast<int>(0.3 * rect.width());
    const int height = static_cast<int>(0.15 * rect.height());
    const QColor colour(SwatchByte(rgb.first), SwatchByte(rgb.second), SwatchByte(rgb.third));
    dc.FillRect(QRect(rect.left() + rect.width() - width, rect.top(), width, height), colour);
}

} // namespace

std::string DetailText(const ColourTriple& rgb)
{
    const ColourTriple yiq = RgbToYiq(rgb);
    // The composite signal swings around the luminance by the chroma amplitude. The range is given
    // unclipped, whatever the Clip Voltage switch says.
    const double a = ChromaAmplitude(yiq);
    return "RGB: " + ToText(rgb) + "\n" + "YIQ: " + ToText(yiq) + "\n" +
           "Composite amplitude: " + NumberText(yiq.first - a) + " to " + NumberText(yiq.first + a) + "\n";
}

namespace {

// What lies under the trace: the graticule and the level lines.
void DrawGround(DeviceContext& dc, const QRect& rect, bool showDetails)
{
    // Selecting a pen returns the one before it. TracePen is chosen here just to learn that pen,
    // which is put back at the end; the helpers select their own.
    const Pen previous = dc.SelectPen(TracePen);
    const VerticalScale scale = ScaleFor(rect.height(), showDetails);
    DrawGraticule(dc, rect, scale);
    DrawReferenceLines(dc, rect, scale);
    dc.SelectPen(previous);
}

// The trace and, with details, the text and the swatch.
void DrawSignal(DeviceContext& dc, const QRect& rect, const WaveformSettings& settings)
{
    const ColourTriple yiq = RgbToYiq(settings.colour);
    // Asking for rect.width() samples is what gives DrawTrace one per column.
    const std::vector<double> samples = SampleCompositeLine(yiq, rect.width(), settings.clipVoltage);
    const Pen previous = dc.SelectPen(TracePen);
    DrawTrace(dc, rect, ScaleFor(rect.height(), settings.showDetails), samples);
    if (settings.showDetails)
        DrawDetails(dc, rect, settings.colour);
    if (settings.showVectorscope)
        DrawVectorscope(dc, rect, settings.colour);
    dc.SelectPen(previous);
}

} // namespace

// This does not clear the background; callers that need white paper fill it first, as
// RenderPicture does.
void DrawWaveform(DeviceContext& dc, const QRect& rect, const WaveformSettings& settings)
{
    DrawGround(dc, rect, settings.showDetails);
    DrawSignal(dc, rect, settings);
}

void RenderPicture(DibImage& image, const WaveformSettings& settings)
{
    DeviceContext* dc = image.DrawingContext();
    if (!dc)
        return;
    const QRect rect(0, 0, image.Width(), image.Height());
    dc->FillRect(rect, QColor(255, 255, 255));
    DrawWaveform(*dc, rect, settings);
}

namespace {

bool HasSize(const DibImage& image, int width, int height)
{
    return image.IsValid() && image.Width() == width && image.Height() == height && image.BytesPerPixel() == 3;
}

// A 24-bit picture of the size, its old memory kept when it has the size already.
bool MakeCanvas(DibImage& image, int width, int height)
{
    // New memory is left undefined, so callers must write every pixel, by a white fill or a full
    // copy, before drawing on it.
    return HasSize(image, width, height) || image.Create(width, height, 3, DibImage::InitialBytes::Undefined);
}

} // namespace

bool WaveformGround::CopyInto(DibImage& picture, bool showDetails)
{
    const int width = picture.Width();
    const int height = picture.Height();
    // The ground depends on size and showDetails alone, through ScaleFor. A new colour, clipping
    // or vectorscope setting therefore reuses it.
    if (!HasSize(m_ground, width, height) || m_showDetails != showDetails) {
        if (!MakeCanvas(m_ground, width, height))
            return false;
        const QRect rect(0, 0, width, height);
        m_ground.DrawingContext()->FillRect(rect, QColor(255, 255, 255));
        DrawGround(*m_ground.DrawingContext(), rect, showDetails);
        m_showDetails = showDetails;
    }
    // One block is copied with the ground's stride for both images, which relies on picture having
    // the same width, height and 3 bytes per pixel.
    std::memcpy(picture.Bits(), m_ground.Bits(), std::size_t(m_ground.Stride()) * std::size_t(height));
    return true;
}

bool MakeWaveformPicture(int width, int height, const WaveformSettings& settings, DibImage& image,
                         WaveformGround* ground)
{
    // The order matters: the canvas must exist before CopyInto, which takes its size from it. On
    // any failure the image is released, so no half-made picture is left behind.
    if (width <= 0 || height <= 0 || !MakeCanvas(image, width, height) ||
        (ground && !ground->CopyInto(image, settings.showDetails))) {
        image.Release();
        return false;
    }
    if (ground)
        DrawSignal(*image.DrawingContext(), QRect(0, 0, width, height), settings);
    else
        RenderPicture(image, settings);
    return true;
}
