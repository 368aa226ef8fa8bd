#pragma once

#include <array>
#include <vector>

#include <QPoint>
#include <QRect>

#include "ColourTriple.h"

class DeviceContext;
class QFontMetrics;

// The vectorscope pane: the chroma plane of the composite signal, U across (to the right) and
// V up, as broadcast vectorscopes show it, with the I and Q axes dotted through it. A colour's
// point lies at its (U, V), its distance from the centre being the subcarrier's amplitude.

// One of the six 75 % colour bars the graticule marks with a target box and its label.
struct BarTarget {
    const char* label;
    ColourTriple rgb;
};
const std::array<BarTarget, 6>& BarTargets();

// The pane: a square in the lower right of rect, its side 0.4 of the shorter side of rect;
// empty when that is under 16 pixels, too small to read.
QRect VectorscopePane(const QRect& rect);

// Where a colour's chroma lies in the pane, in pixels (the centre being no chroma).
QPoint ChromaPixel(const QRect& pane, const ColourTriple& rgb);
// How many pixels of the pane one unit of chroma amplitude spans.
double PixelsPerUnit(const QRect& pane);

// The chroma amplitude at which a colour of luminance y leaves -0.2 to 1.2: the nearer of the
// two limits, never below 0. Fix saturation pulls a colour back to it (less its margin).
double AmplitudeLimit(double y);

// Where each target's label goes, in the targets' order: the rectangle its ink fills when drawn
// with the metrics' font, beside its box, inside the pane and clear of every box, the colour's
// point, the limit circle and the other labels; empty for a label that has no such place (a
// small pane), which is then not drawn.
std::vector<QRect> PlaceLabels(const QRect& pane, const ColourTriple& rgb, const QFontMetrics& metrics);

// The pane over whatever rect holds: white ground and frame, axes, the circle of the amplitude
// limit for the colour's luminance, the six targets with their labels and the colour's point,
// in that order.
void DrawVectorscope(DeviceContext& dc, const QRect& rect, const ColourTriple& rgb);
