/*
 * Draws a document on the screen, on paper and in the print preview through the same OnDraw, and
 * passes pointer events to handlers in the units OnDraw uses. One factor,
 * WidgetUnitsPerDrawingUnit, ties these together: it scales the painter, sizes the client
 * rectangle and converts pointer positions, so they agree on a scaled desktop. The initial update
 * runs before the first paint, and OnPrepareDC comes before OnDraw on each path. Printing and
 * preview both pass through OnPreparePrinting and then PrintTo. The view registers with its
 * document when constructed and withdraws when destroyed.
 */
#include "View.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QEnterEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QWheelEvent>

#include "CommandIds.h"
#include "picture/DeviceContext.h"
#include "Document.h"
#include "FrameWnd.h"
#include "PaintReports.h"
#include "PrecisePointer.h"
#include "PrintInfo.h"
#include "Resources.h"
#include "WinApp.h"

CView::CView(CDocument* document) : m_pDocument(document)
{
    PrecisePointer::StartWatching();
    // OnDraw paints every pixel: no erase, so nothing flickers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // AddView runs while only the CView part of the object exists, so virtual calls made from
    // there cannot reach a derived class's overrides.
    if (m_pDocument)
        m_pDocument->AddView(this);
}

CView::~CView()
{
    // The pointer is used here, so a document must still be alive when its views are destroyed.
    // The derived part of the view is already gone.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

const MessageMap* CView::GetMessageMap() const
{
    // The base class's map is chained in as the parent. Printing is mapped as a range so that
    // OnFilePrint receives the id and can tell the direct command from the one with a dialog.
    static const MessageMap map{
        CCmdTarget::GetMessageMap(),
        {
            OnCommandRange(CommandIds::FilePrint, CommandIds::FilePrintDirect, &CView::OnFilePrint),
            OnCommand(CommandIds::FilePrintPreview, &CView::OnFilePrintPreview),
        }};
    return &map;
}

bool CView::OnCmdMsg(int id, CmdRequest request, CCmdUI* ui)
{
    // The document is asked only when the view's own map does not handle the request.
    return DispatchToOwnMap(id, request, ui) || (m_pDocument && m_pDocument->OnCmdMsg(id, request, ui));
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, long)
{
    viewport()->update();
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

bool CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

qreal CView::WidgetUnitsPerDrawingUnit() const
{
    return m_bDevicePixels ? 1.0 / viewport()->devicePixelRatioF() : 1.0;
}

QSize CView::ToWidgetUnits(QSize drawing) const
{
    // At a device pixel ratio of 1.5, k is 0.667 and a drawing 100 wide takes 66.7 units, rounded
    // up to 67 so that its last column is not cut off.
    const qreal k = WidgetUnitsPerDrawingUnit();
    return QSize(int(std::ceil(drawing.width() * k)), int(std::ceil(drawing.height() * k)));
}

QSize CView::ToDrawingUnits(QSize widget) const
{
    // Both conversions round up, so a round trip can grow: at a ratio of 1.5, 100 drawing units
    // become 67 widget units, which come back as 100.5 and then 101.
    const qreal k = WidgetUnitsPerDrawingUnit();
    return QSize(int(std::ceil(widget.width() / k)), int(std::ceil(widget.height() / k)));
}

QRect CView::GetClientRect() const
{
    return QRect(QPoint(0, 0), ToDrawingUnits(viewport()->size()));
}

QSize CView::DrawingSize() const
{
    return GetClientRect().size();
}

void CView::EnsureInitialUpdate()
{
    if (m_bInitialUpdateDone)
        return;
    // Set before the call, so an OnInitialUpdate that leads back here does not start a second one.
    m_bInitialUpdateDone = true;
    OnInitialUpdate();
}

void CView::showEvent(QShowEvent* event)
{
    EnsureInitialUpdate();
    QAbstractScrollArea::showEvent(event);
}

void CView::paintEvent(QPaintEvent*)
{
    // Outlives the painter: a message that the drawing reports is shown after both are gone.
    const PaintReportScope reports(m_bLastPaintReported);
    QPainter painter(viewport());
    if (m_bDevicePixels) {
        // Qt already scales a viewport painter by the device pixel ratio; this cancels it. At a
        // ratio of 2, k is 0.5 and one drawing unit covers one device pixel.
        const qreal k = WidgetUnitsPerDrawingUnit();
        painter.scale(k, k);
    }
    CDC dc(painter);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::UpdateWindow()
{
    viewport()->repaint();
}

void CView::Invalidate()
{
    viewport()->update();
}

void CView::OnDocumentTitleChanged()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->setWindowTitle(m_pDocument->GetTitle());
}

void CView::CloseFrame()
{
    // A view inside a frame closes the frame around it; one without a parent closes itself.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    frame->close();
}

bool CView::DoPreparePrinting(CPrintInfo* info)
{
    // Set before the early return, as direct and preview jobs need the printer too although they
    // show no dialog.
    info->m_pPrinter = AfxGetApp()->Printer();
    if (info->m_bDirect || info->m_bPreview)
        return true;
    QPrintDialog dialog(info->m_pPrinter, AfxGetMainWnd());
    return dialog.exec() == QDialog::Accepted;
}

void CView::PrintTo(QPrinter& printer, CPrintInfo& info)
{
    // Begun separately so that failure can be tested: then no printing hook runs, and
    // OnEndPrinting never comes without OnBeginPrinting.
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // A JPEG in the PDF would add the very artefacts that the programs exist to show.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The screen drawing at the size it has on screen, reduced to fit the page when larger.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = DrawingSize();
    // At 600 dpi on paper and 96 on screen the scale is 6.25. A drawing 1000 wide would need 6250
    // pixels, so a page 4800 wide lowers it to 4.8. Taking the smallest value keeps the
    // proportions and never enlarges; an empty drawing skips the divisions.
    double scale = double(printer.resolution()) / std::max(1, logicalDpiX()) * WidgetUnitsPerDrawingUnit();
    if (size.width() > 0 && size.height() > 0)
        scale = std::min({scale, double(page.width()) / size.width(), double(page.height()) / size.height()});
    painter.scale(scale, scale);
    // Filled in before the hooks run, so they can read the area, which is in drawing units because
    // the painter is already scaled.
    info.m_rectDraw = QRect(QPoint(0, 0), size);
    CDC dc(painter);
    OnBeginPrinting(&dc, &info);
    OnPrepareDC(&dc, &info);
    OnDraw(&dc);
    OnEndPrinting(&dc, &info);
}

void CView::OnFilePrint(int id)
{
    CPrintInfo info;
    info.m_bDirect = id == CommandIds::FilePrintDirect;
    // An override of OnPreparePrinting may return true without choosing a printer, hence the
    // second test.
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    PrintTo(*info.m_pPrinter, info);
}

namespace {

// The preview's toolbar ends with the standard Close button, which leaves the preview.
void AddCloseButton(QPrintPreviewDialog& preview)
{
    auto* toolBar = preview.findChild<QToolBar*>();
    if (!toolBar)
        return;
    const ResourceSet& resources = AfxGetApp()->Resources();
    toolBar->addSeparator();
    QAction* close = toolBar->addAction(QStringLiteral("&Close"), &preview, &QDialog::reject);
    close->setStatusTip(resources.Prompt(CommandIds::PreviewClose));
    close->setToolTip(resources.Tooltip(CommandIds::PreviewClose));
}

} // namespace

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = true;
    if (!OnPreparePrinting(&info) || !info.m_pPrinter)
        return;
    QPrintPreviewDialog preview(info.m_pPrinter, AfxGetMainWnd());
    // The preview can ask for its pages repeatedly, and each request runs PrintTo with all its
    // hooks. The lambda holds info by reference, which works because exec returns before info goes
    // out of scope.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &info](QPrinter* printer) { PrintTo(*printer, info); });
    AddCloseButton(preview);
    preview.exec();
}

void CView::OnMouseMove(MouseFlags, QPointF) {}

void CView::OnLButtonDown(MouseFlags, QPointF) {}

void CView::OnLButtonUp(MouseFlags, QPointF) {}

bool CView::OnMouseWheel(MouseFlags, int, QPointF)
{
    return false;
}

void CView::OnMouseEnter(QPointF) {}

void CView::OnMouseLeave() {}

void CView::SetCursorShape(Qt::CursorShape shape)
{
    // Unsetting, rather than setting an arrow, lets the viewport take its parent's cursor again.
    if (shape == Qt::ArrowCursor)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(shape);
}

namespace {

MouseFlags FlagsOf(const QSinglePointEvent& event)
{
    return MouseFlags{event.buttons(), event.modifiers()};
}

} // namespace

// The handlers run, and the event goes on as Qt's scroll area leaves it: ignored, for the
// windows around the view to see.
void CView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(FlagsOf(*event), PointerAt(*event));
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(FlagsOf(*event), PointerAt(*event));
    QAbstractScrollArea::mousePressEvent(event);
}

void CView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(FlagsOf(*event), PointerAt(*event));
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CView::wheelEvent(QWheelEvent* event)
{
    // Accepting the event keeps it from the windows around the view. Only the vertical turn is
    // passed on, so a purely horizontal one arrives as a delta of 0.
    if (OnMouseWheel(FlagsOf(*event), event->angleDelta().y(), PointerAt(*event)))
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

QPointF CView::PointerAt(const QSinglePointEvent& event) const
{
    return ToDrawingPoint(PrecisePointer::Position(*viewport(), event));
}

void CView::enterEvent(QEnterEvent* event)
{
    // A pointer can come back without moving (a menu closing over the view).
    const QPointF inViewport = viewport()->mapFrom(this, event->position());
    // The view can be larger than its viewport, for instance where a derived class shows scroll
    // bars; entering there is not reported.
    if (viewport()->rect().contains(inViewport.toPoint()))
        OnMouseEnter(ToDrawingPoint(inViewport));
    QAbstractScrollArea::enterEvent(event);
}

void CView::leaveEvent(QEvent* event)
{
    // Sent without the viewport test made on entry, so a handler can get a leave with no enter
    // before it.
    OnMouseLeave();
    QAbstractScrollArea::leaveEvent(event);
}
