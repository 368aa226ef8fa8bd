#pragma once

#include <QPointF>

class QSinglePointEvent;
class QWidget;

// Where a pointer event lies in a widget, as precisely as the window system gave it. Qt rounds
// a pointer's position to whole widget units before a widget sees it, so on a desktop scaled to
// twice the size only every other device pixel could be told apart, and half of the positions
// would land a pixel off. The window's own event still has the fraction: it is kept here, and
// used for the widget's event that came of it.
namespace PrecisePointer {

// Begins watching the windows' pointer events, once the application exists: views call it as
// they are made, before the first pointer event reaches them.
void StartWatching();

// The event's position in the widget's units, with the fraction its window had.
QPointF Position(const QWidget& widget, const QSinglePointEvent& event);

} // namespace PrecisePointer
