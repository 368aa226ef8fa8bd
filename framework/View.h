#pragma once

#include <QAbstractScrollArea>

#include "CmdTarget.h"

class CDocument;
class DeviceContext;
class QMouseEvent;
class QSinglePointEvent;
class QPrinter;
struct CPrintInfo;
using CDC = DeviceContext;

// The buttons and modifier keys held when a mouse message came.
struct MouseFlags {
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// A view: a window onto a document that draws it with OnDraw on the screen, a printer or a
// print preview alike. It never erases its background: OnDraw paints the whole window.
// The mouse reaches it through the On... mouse handlers, with points in drawing units of the
// client rectangle.
// Commands reach the view first, then its document. A view that draws in device pixels gets a
// drawing context, a client rectangle and sizes in the screen's own pixels, so that on a scaled
// desktop a picture still shows one screen pixel per picture pixel.
class CView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(CDocument* document);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called once before the first paint; by default OnUpdate.
    virtual void OnInitialUpdate();
    // Runs OnInitialUpdate unless it has run.
    void EnsureInitialUpdate();
    // The size the view would like for its drawing; empty when it has no preference.
    virtual QSize IdealSize() const { return QSize(); }
    // The document has changed; by default the whole window is repainted.
    virtual void OnUpdate(CView* sender, long hint);
    virtual void OnDraw(CDC* dc) = 0;
    // Sets up the context before OnDraw: a scrolling view moves the origin.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);

    // Shows the print dialog unless the job is direct or a preview; false when cancelled.
    bool DoPreparePrinting(CPrintInfo* info);
    // Prints one page: the screen drawing at its size on screen, reduced to fit the page.
    void PrintTo(QPrinter& printer, CPrintInfo& info);

    // The client rectangle, origin (0, 0), in the units OnDraw draws in.
    QRect GetClientRect() const;
    // A point in the window's own units (a pointer position) in the units OnDraw draws in.
    QPointF ToDrawingPoint(QPointF widget) const { return widget / WidgetUnitsPerDrawingUnit(); }
    // A length in the window's own units (a distance the pointer may be off) in drawing units.
    qreal ToDrawingLength(qreal widget) const { return widget / WidgetUnitsPerDrawingUnit(); }

    bool OnCmdMsg(int id, CmdRequest request, CCmdUI* ui) override;

    void OnDocumentTitleChanged();
    void CloseFrame();

    // Paints now, as a synchronous update of the window does.
    void UpdateWindow();
    // Asks for a repaint of the whole client area.
    void Invalidate();

protected:
    const MessageMap* GetMessageMap() const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void OnFilePrint(int id);
    void OnFilePrintPreview();

    // The mouse over the client area; by default nothing happens.
    virtual void OnMouseMove(MouseFlags flags, QPointF point);
    virtual void OnLButtonDown(MouseFlags flags, QPointF point);
    virtual void OnLButtonUp(MouseFlags flags, QPointF point);
    // A turn of the wheel, delta in eighths of a degree (120 a notch, away from the user
    // positive); true when the view used it, false to let the window scroll as usual.
    virtual bool OnMouseWheel(MouseFlags flags, int delta, QPointF point);
    // The pointer has come into the client area at point, perhaps without a move (a menu that
    // closes over the view); by default nothing happens.
    virtual void OnMouseEnter(QPointF point);
    // The pointer has left the view.
    virtual void OnMouseLeave();

    // The pointer's shape over the client area; Qt::ArrowCursor is the usual one.
    void SetCursorShape(Qt::CursorShape shape);

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The size the drawing takes, for printing: the client area by default.
    virtual QSize DrawingSize() const;
    // Drawing units to the window's own (scaled) units, rounded up: a size for it to take.
    QSize ToWidgetUnits(QSize drawing) const;
    // The window's units to drawing units, rounded up: every device pixel partly covered.
    QSize ToDrawingUnits(QSize widget) const;
    // Window units per drawing unit: the inverse of the device pixel ratio when the drawing is
    // in device pixels, 1 otherwise.
    qreal WidgetUnitsPerDrawingUnit() const;
    // Set by views whose drawing is in device pixels.
    void SetDrawsInDevicePixels(bool on) { m_bDevicePixels = on; }

private:
    // A pointer event's position in drawing units, with the fraction a scaled desktop gives.
    QPointF PointerAt(const QSinglePointEvent& event) const;

    CDocument* m_pDocument;
    bool m_bInitialUpdateDone = false;
    bool m_bDevicePixels = false;
    bool m_bLastPaintReported = false;
};
