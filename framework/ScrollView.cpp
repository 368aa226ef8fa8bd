#include "ScrollView.h"

#include <algorithm>

#include <QScrollBar>

#include "picture/DeviceContext.h"

CScrollView::CScrollView(CDocument* document) : CView(document)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetDrawsInDevicePixels(true);
}

void CScrollView::SetScrollSizes(QSize total)
{
    m_totalSize = total;
    UpdateBars();
}

QPoint CScrollView::GetDeviceScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(QPoint position)
{
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // The printed page starts at the drawing's origin; the screen shows the scrolled part.
    if (!info)
        dc->SetViewportOrg(-GetDeviceScrollPosition());
}

QSize CScrollView::DrawingSize() const
{
    return GetClientRect().size().expandedTo(m_totalSize);
}

void CScrollView::UpdateBars()
{
    // Bars that show take room from the window; they must not keep themselves by that room
    // when the whole drawing fits the window without them.
    QSize visible = GetClientRect().size();
    const QSize whole = ToDrawingUnits(size());
    if (m_totalSize.width() <= whole.width() && m_totalSize.height() <= whole.height())
        visible = whole;
    const auto setUp = [](QScrollBar* bar, int total, int page) {
        bar->setRange(0, std::max(0, total - page));
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(std::max(1, total / 100));
    };
    setUp(horizontalScrollBar(), m_totalSize.width(), visible.width());
    setUp(verticalScrollBar(), m_totalSize.height(), visible.height());
}

void CScrollView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    UpdateBars();
}

void CScrollView::scrollContentsBy(int, int)
{
    viewport()->update();
    OnScrolled();
}
