#include "WheelZoom.h"

#include <algorithm>
#include <cmath>

#include <QScrollBar>
#include <QWheelEvent>

#include "ScrollView.h"

namespace {

// Where the picture starts in the drawing along one direction: centred in a larger window,
// the fraction dropped, or at 0.
double Origin(int client, double magnified)
{
    return client > magnified ? std::floor((client - magnified) / 2) : 0.0;
}

} // namespace

bool WheelZoom::Handle(CScrollView& view, QWheelEvent& event, std::span<const Step> steps, int current,
                       QSize pictureSize, const std::function<void(int id)>& choose)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    event.accept();
    const int delta = event.angleDelta().y();
    const auto at = std::find_if(steps.begin(), steps.end(), [current](const Step& s) { return s.magnification == current; });
    if (delta == 0 || at == steps.end() || pictureSize.isEmpty())
        return true;
    const auto next = delta > 0 ? std::min(at + 1, steps.end() - 1) : std::max(at - 1, steps.begin());
    if (next == at)
        return true;

    // The picture point under the pointer, before.
    const QRect client = view.GetClientRect();
    const QPointF pointer = event.position();
    const QPoint scroll = view.GetDeviceScrollPosition();
    const double m = current, n = next->magnification;
    const double u = (pointer.x() + scroll.x() - Origin(client.width(), m * pictureSize.width())) / m;
    const double v = (pointer.y() + scroll.y() - Origin(client.height(), m * pictureSize.height())) / m;

    choose(next->id);

    // The same point under the pointer, after; the scroll bars hold the position to their range.
    const double x = u * n + Origin(client.width(), n * pictureSize.width()) - pointer.x();
    const double y = v * n + Origin(client.height(), n * pictureSize.height()) - pointer.y();
    view.horizontalScrollBar()->setValue(int(std::lround(x)));
    view.verticalScrollBar()->setValue(int(std::lround(y)));
    return true;
}
