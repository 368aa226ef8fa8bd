#pragma once

#include <QSize>

#include "View.h"

// A view whose drawing can be larger than its window: scroll bars appear as needed, and the
// drawing's origin moves with the scroll position. It draws in device pixels: its sizes, scroll
// positions and client rectangle count the screen's own pixels.
class CScrollView : public CView {
    Q_OBJECT
public:
    explicit CScrollView(CDocument* document);

    // The scrollable size in device pixels, with the default page and line steps.
    void SetScrollSizes(QSize total);
    QSize GetTotalSize() const { return m_totalSize; }
    QPoint GetDeviceScrollPosition() const;
    // Scrolls so that position (device pixels) is at the window's top-left, held to the range.
    void ScrollToPosition(QPoint position);

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // After the drawing has moved under the window (a bar, the wheel, ScrollToPosition).
    virtual void OnScrolled() {}
    QSize IdealSize() const override { return ToWidgetUnits(m_totalSize); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize DrawingSize() const override;

private:
    void UpdateBars();

    QSize m_totalSize{1, 1};
};
