#include "PrecisePointer.h"

#include <QCoreApplication>
#include <QSinglePointEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the pointer events that reach windows, before Qt hands them on to widgets.
class WindowPointerWatch : public QObject {
public:
    WindowPointerWatch() { QCoreApplication::instance()->installEventFilter(this); }

    // The window's position for a widget's event, if the last window event is the one it came of.
    bool Find(const QSinglePointEvent& event, QPointF& global) const
    {
        // Rounded to whole units, the widget's position is at most half a unit from the window's.
        const QPointF apart = event.globalPosition() - m_global;
        if (!m_seen || event.timestamp() != m_timestamp || qAbs(apart.x()) > 0.5 || qAbs(apart.y()) > 0.5)
            return false;
        global = m_global;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            if (watched->isWindowType()) {
                const auto* pointer = static_cast<const QSinglePointEvent*>(event);
                m_global = pointer->globalPosition();
                m_timestamp = pointer->timestamp();
                m_seen = true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointF m_global;
    quint64 m_timestamp = 0;
    bool m_seen = false;
};

WindowPointerWatch& Watch()
{
    static WindowPointerWatch watch;
    return watch;
}

} // namespace

void PrecisePointer::StartWatching()
{
    Watch();
}

QPointF PrecisePointer::Position(const QWidget& widget, const QSinglePointEvent& event)
{
    // The widget's origin is a whole number of units from the screen's: adding the fraction there
    // keeps it (Qt's own mapping from the screen would round it again).
    QPointF global;
    if (!Watch().Find(event, global))
        return event.position();
    return global - QPointF(widget.mapToGlobal(QPoint(0, 0)));
}
