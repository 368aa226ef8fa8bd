#pragma once

#include <QPointF>
#include <QSize>

class CScrollView;

// Where the MDI programs' views draw their picture: centred when the window is larger than the
// magnified picture (the fraction dropped), at the drawing's origin when it is smaller. The
// views count device pixels.
namespace PicturePlacement {

// The picture's start along one direction of the drawing.
double Origin(int client, double magnified);

// The picture point, in picture pixels and fractions of them, under a pointer position given
// in the viewport's own units.
QPointF PicturePoint(const CScrollView& view, QPointF pointer, int magnification, QSize pictureSize);

// The pointer position in device pixels.
QPointF DevicePointer(const CScrollView& view, QPointF pointer);

} // namespace PicturePlacement
