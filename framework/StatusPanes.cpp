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

QLabel* StatusPanes::AddPane(int widest, int narrowest, bool elastic)
{
    auto* pane = new ElidedLabel(this);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->resize(widest, pane->height());
    m_panes.push_back({pane, widest, narrowest, elastic});
    updateGeometry();
    return pane;
}

QLabel* StatusPanes::AddFixedPane(const QString& sample)
{
    const int width = fontMetrics().horizontalAdvance(sample) + PanePadding;
    return AddPane(width, width, false);
}

QLabel* StatusPanes::AddElasticPane(const QString& longest, const QString& shortest)
{
    return AddPane(fontMetrics().horizontalAdvance(longest) + PanePadding,
                   fontMetrics().horizontalAdvance(shortest) + PanePadding, true);
}

int StatusPanes::PaneHeight() const
{
    int height = m_message ? LineHeight(*m_message) : 0;
    for (const Pane& pane : m_panes)
        height = std::max(height, LineHeight(*pane.label));
    return height;
}

QSize StatusPanes::sizeHint() const
{
    int width = m_message ? m_message->sizeHint().width() : 0;
    for (const Pane& pane : m_panes)
        width += Spacing + pane.widest;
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
    const std::size_t count = m_panes.size();
    std::vector<int> widths(count);
    std::vector<bool> shown(count, true);
    for (std::size_t i = 0; i < count; ++i)
        widths[i] = m_panes[i].widest;
    const auto used = [&] {
        int sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += shown[i] ? Spacing + widths[i] : 0;
        return sum;
    };
    // The elastic panes narrow until the panes fit in room, none below `floor` of its own.
    const auto narrow = [&](int room, auto floor) {
        for (std::size_t i = 0; i < count && used() > room; ++i) {
            if (shown[i] && m_panes[i].elastic)
                widths[i] = std::max(floor(m_panes[i]), widths[i] - (used() - room));
        }
    };
    const int room = width() - m_messageReserve;
    narrow(room, [](const Pane& pane) { return pane.narrowest; });
    for (std::size_t i = 0; i < count && used() > room; ++i)
        shown[i] = m_panes[i].elastic;
    narrow(width(), [](const Pane&) { return 0; });
    // An empty pane also gives way to a longer message (a reason an open was refused), those
    // nearest the message pane first.
    const int messageWidth =
        m_message ? m_message->fontMetrics().horizontalAdvance(m_message->text()) + PanePadding : 0;
    for (std::size_t i = 0; i < count && width() - used() < messageWidth; ++i) {
        if (!shown[i])
            continue;
        if (!m_panes[i].label->text().isEmpty())
            break;
        shown[i] = false;
    }
    int right = width();
    for (std::size_t i = count; i-- > 0;) {
        QLabel* pane = m_panes[i].label;
        pane->setVisible(shown[i] && widths[i] > 0);
        if (!shown[i] || widths[i] <= 0)
            continue;
        right -= widths[i];
        pane->setGeometry(right, 0, widths[i], height());
        right -= Spacing;
    }
    if (m_message)
        m_message->setGeometry(0, 0, std::max(0, right), height());
}
