/*
 * Moves a picture view one magnification up or down and then scrolls it so that the same picture
 * point stays under the pointer. The point is worked out with the old magnification, the caller's
 * command changes the view, and the scroll position is computed from the new one; that order must
 * be kept.
 */
#include "WheelZoom.h"

#include <algorithm>
#include <cmath>

#include <QScrollBar>
#include <QWheelEvent>

#include "PicturePlacement.h"
#include "ScrollView.h"

using PicturePlacement::Origin;

bool WheelZoom::Handle(CScrollView& view, QWheelEvent& event, std::span<const Step> steps, int current,
                       QSize pictureSize, const std::function<void(int id)>& choose)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    event.accept();
    const int delta = event.angleDelta().y();
    const auto at = std::find_if(steps.begin(), steps.end(), [current](const Step& s) { return s.magnification == current; });
    // The event is already accepted here, so Ctrl + wheel does not scroll the view even when no
    // step can be made.
    if (delta == 0 || at == steps.end() || pictureSize.isEmpty())
        return true;
    // The size of delta does not matter, only its sign, and the ends hold: from the last step
    // forward, next equals at.
    const auto next = delta > 0 ? std::min(at + 1, steps.end() - 1) : std::max(at - 1, steps.begin());
    if (next == at)
        return true;

    // The picture point under the pointer, before.
    const QPointF point = PicturePlacement::PicturePoint(view, event.position(), current, pictureSize);

    choose(next->id);

    // The same point under the pointer, after; the scroll bars hold the position to their range.
    const QRect client = view.GetClientRect();
    const QPointF pointer = PicturePlacement::DevicePointer(view, event.position());
    const double n = next->magnification;
    // For example, picture point 100.25 at 4x lies at 401; with origin 0 and the pointer at 150,
    // the scroll position becomes 251.
    const double x = point.x() * n + Origin(client.width(), n * pictureSize.width()) - pointer.x();
    const double y = point.y() * n + Origin(client.height(), n * pictureSize.height()) - pointer.y();
    view.horizontalScrollBar()->setValue(int(std::lround(x)));
    view.verticalScrollBar()->setValue(int(std::lround(y)));
    return true;
}
