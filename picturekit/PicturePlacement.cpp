/*
 * Turns a pointer position into a picture point: scale to device pixels, add the scroll position,
 * take off the centring margin, divide by the magnification.
 */
#include "PicturePlacement.h"

#include <cmath>

#include <QWidget>

#include "ScrollView.h"

namespace PicturePlacement {

double Origin(int client, double magnified)
{
    // A client of 101 and a picture of 50 give floor(25.5) = 25.
    return client > magnified ? std::floor((client - magnified) / 2) : 0.0;
}

QPointF DevicePointer(const CScrollView& view, QPointF pointer)
{
    // A scrolling view counts device pixels; pointer positions come in Qt's scaled units.
    return pointer * view.viewport()->devicePixelRatioF();
}

QPointF PicturePoint(const CScrollView& view, QPointF pointer, int magnification, QSize pictureSize)
{
    const QRect client = view.GetClientRect();
    // Scaled before the scroll position is added, because that already counts device pixels.
    const QPointF device = DevicePointer(view, pointer);
    const QPoint scroll = view.GetDeviceScrollPosition();
    const double m = magnification;
    return {(device.x() + scroll.x() - Origin(client.width(), m * pictureSize.width())) / m,
            (device.y() + scroll.y() - Origin(client.height(), m * pictureSize.height())) / m};
}

} // namespace PicturePlacement
