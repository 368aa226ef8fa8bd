#include "StatusPanes.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int Spacing = 2;
constexpr int PanePadding = 12;

// A label that never asks for the width of its text and ends a text too long for it with an
// ellipsis.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const int indent = frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const QRect room = contentsRect().adjusted(indent, 0, -indent, 0);
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

// A line of text in the label's font within its frame and margins. An empty label asks for a
// pixel less than one with text, so the bar would grow when a pane first shows something (the
// PSNR after the first paint) and leave the area a pixel shorter than a new window was fitted to.
int LineHeight(const QLabel& label)
{
    return label.fontMetrics().height() + 2 * label.margin() + label.height() - label.contentsRect().height();
}

} // namespace

StatusPanes::StatusPanes(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QLabel* StatusPanes::AddMessagePane(const QString& idleText)
{
    m_message = new ElidedLabel(idleText, this);
    m_messageReserve = m_message->fontMetrics().horizontalAdvance(idleText) + PanePadding;
    updateGeometry();
    return m_message;
}

QLabel* StatusPanes::AddFixedPane(const QString& sample)
{
    auto* pane = new ElidedLabel(this);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(sample) + PanePadding);
    m_fixed.push_back(pane);
    updateGeometry();
    return pane;
}

int StatusPanes::PaneHeight() const
{
    int height = m_message ? LineHeight(*m_message) : 0;
    for (const QLabel* pane : m_fixed)
        height = std::max(height, LineHeight(*pane));
    return height;
}

QSize StatusPanes::sizeHint() const
{
    int width = m_message ? m_message->sizeHint().width() : 0;
    for (const QLabel* pane : m_fixed)
        width += Spacing + pane->width();
    return QSize(width, PaneHeight());
}

QSize StatusPanes::minimumSizeHint() const
{
    return QSize(0, PaneHeight());
}

void StatusPanes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

bool StatusPanes::event(QEvent* event)
{
    // A pane's new text asks its parent for a new layout: a longer message may want the room
    // of an empty pane, and a pane that fills again takes its room back.
    if (event->type() == QEvent::LayoutRequest)
        Arrange();
    return QWidget::event(event);
}

void StatusPanes::Arrange()
{
    int fixedWidth = 0;
    for (const QLabel* pane : m_fixed)
        fixedWidth += Spacing + pane->width();
    // The panes nearest the message pane give way first: any pane to leave room for the
    // resting text, and an empty one also to a longer message (a reason an open was refused).
    std::size_t first = 0;
    const auto giveWay = [&] {
        fixedWidth -= Spacing + m_fixed[first]->width();
        ++first;
    };
    while (first < m_fixed.size() && width() - fixedWidth < m_messageReserve)
        giveWay();
    const int messageWidth =
        m_message ? m_message->fontMetrics().horizontalAdvance(m_message->text()) + PanePadding : 0;
    while (first < m_fixed.size() && m_fixed[first]->text().isEmpty() && width() - fixedWidth < messageWidth)
        giveWay();
    int right = width();
    for (std::size_t i = m_fixed.size(); i-- > 0;) {
        QLabel* pane = m_fixed[i];
        pane->setVisible(i >= first);
        if (i < first)
            continue;
        right -= pane->width();
        pane->setGeometry(right, 0, pane->width(), height());
        right -= Spacing;
    }
    if (m_message)
        m_message->setGeometry(0, 0, std::max(0, right), height());
}
