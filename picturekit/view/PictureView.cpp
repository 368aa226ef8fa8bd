/*
 * Shows a picture document magnified, centred and scrollable, and keeps the status bar's pixel
 * text in step with the pointer. Placement() is worked out anew at each call from the drawing
 * size, the magnification and the shown picture; painting and pointer conversion both go through
 * it, so the readout names the pixel that is drawn there. The mouse handlers keep the pointer's
 * place in m_pointer, which RefreshReadout() reuses when the picture changes or moves beneath it.
 * The text itself waits in m_strPixel until OnUpdatePixelPane() hands it to the pane.
 */
#include "PictureView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <QRegion>

#include "CommandIds.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "FrameWnd.h"
#include "PicturePanes.h"
#include "PictureDoc.h"
#include "PictureRect.h"
#include "PictureSaveDialog.h"
#include "PixelReadout.h"
#include "WinApp.h"

namespace {

// A picture size times the magnification, as a window size: at most what an int holds.
int Magnified(int magnification, int size)
{
    // The product is formed in 64 bits before the limit is applied: 8 times 300,000,000 would
    // overflow an int, and comes out as 2,147,483,647.
    return int(std::min<std::int64_t>(std::int64_t(magnification) * size, std::numeric_limits<int>::max()));
}

QSize SizeOf(const DibImage& picture)
{
    // A default QSize has sides of -1. VisiblePart() then finds no pixels, and OnDraw() paints the
    // whole area grey.
    return picture.IsValid() ? QSize(picture.Width(), picture.Height()) : QSize();
}

} // namespace

CPictureView::CPictureView(CDocument* document, std::span<const MagnificationItem> magnifications)
    : CScrollView(document),
      m_magnifications(magnifications)
{
    // Without tracking, Qt sends move events only while a button is held, and the readout would
    // stand still.
    viewport()->setMouseTracking(true);
}

QColor CPictureView::SurroundColour()
{
    return QColor(192, 192, 192);
}

CPictureDoc* CPictureView::GetDocument() const
{
    // The cast is unchecked: the view must be constructed with a CPictureDoc.
    return static_cast<CPictureDoc*>(CView::GetDocument());
}

const DibImage& CPictureView::Picture() const
{
    return GetDocument()->Picture();
}

const MessageMap* CPictureView::GetMessageMap() const
{
    // Built once and chained to the base class's map. The update entries need the leading ::
    // because the member OnUpdate() hides the free function of that name. The magnification
    // commands have no entry here, so a derived view has to route their ids to OnMagnification()
    // and OnUpdateMagnification().
    static const MessageMap map{CScrollView::GetMessageMap(),
                                {
                                    // Save and Save As both ask for a new name: the opened picture is never written.
                                    OnCommand(CommandIds::FileSave, &CPictureView::OnFileSaveAs),
                                    OnCommand(CommandIds::FileSaveAs, &CPictureView::OnFileSaveAs),
                                    ::OnUpdate(CommandIds::FileSave, &CPictureView::OnUpdateFileSave),
                                    ::OnUpdate(CommandIds::FileSaveAs, &CPictureView::OnUpdateFileSave),
                                    ::OnUpdate(PicturePanes::Pixel, &CPictureView::OnUpdatePixelPane),
                                }};
    return &map;
}

PictureRect CPictureView::Placement() const
{
    return PictureRect(DrawingSize(), m_nMagnification, SizeOf(ShownPicture()));
}

void CPictureView::SetScrollSizesForPicture()
{
    const DibImage& picture = Picture();
    const QSize total = picture.IsValid() ? QSize(Magnified(m_nMagnification, picture.Width()),
                                                  Magnified(m_nMagnification, picture.Height()))
                                          : QSize(1, 1);
    SetScrollSizes(total);
}

void CPictureView::OnUpdate(CView*, long)
{
    SetScrollSizesForPicture();
    Invalidate();
    RefreshReadout();
}

void CPictureView::OnDraw(CDC* dc)
{
    // The paint area is the client rectangle widened to the scrollable size; only what the
    // window (or the page) can show of it is drawn.
    const QRect reach = QRect(QPoint(0, 0), DrawingSize()) & dc->GetClipBox();
    // Starts as everything to be painted and loses the picture's place only once DrawPicturePart()
    // reports success. Each spot is thus painted once, by the picture or by the grey, without the
    // grey flashing beneath the picture.
    QRegion surround(reach);
    const PictureRect::Part part = Placement().VisiblePart(reach);
    if (!part.pixels.isEmpty() && DrawPicturePart(*dc, part.pixels, part.target))
        surround -= part.target & reach;

    // The grey fill, clipped to the outside of the picture. Clip regions are in device pixels:
    // the drawing's own origin places it, on the screen (scrolled) and on paper alike.
    const QRegion clip = surround.translated(dc->GetViewportOrg());
    dc->SelectClipRegion(&clip);
    dc->FillRect(reach, SurroundColour());
    // Lifts the clip again, so that later drawing through the same context is not confined to the
    // surround.
    dc->SelectClipRegion(nullptr);
}

void CPictureView::OnMagnification(int id)
{
    const auto found = std::find_if(m_magnifications.begin(), m_magnifications.end(),
                                    [id](const MagnificationItem& entry) { return entry.id == id; });
    if (found == m_magnifications.end())
        return;
    // Must be set before the calls below, which all work from the new magnification. An id outside
    // the table has already returned and changes nothing.
    m_nMagnification = found->value;
    SetScrollSizesForPicture();
    Invalidate();
    RefreshReadout();
}

void CPictureView::OnUpdateMagnification(CCmdUI& ui)
{
    const auto found = std::find_if(m_magnifications.begin(), m_magnifications.end(),
                                    [&ui](const MagnificationItem& entry) { return entry.id == ui.m_nID; });
    // The check goes by value, not by the last command, so it also follows zooming with the wheel.
    // If the table has no entry equal to the starting value of 1, no item is checked until a
    // magnification is chosen.
    ui.SetCheck(found != m_magnifications.end() && found->value == m_nMagnification);
}

void CPictureView::OnUpdateFileSave(CCmdUI& ui)
{
    ui.Enable(Picture().IsValid());
}

void CPictureView::OnFileSaveAs()
{
    if (!Picture().IsValid())
        return;
    const QString path = AskPictureSaveName(AfxGetMainWnd(), SuggestedSaveName(), GetDocument()->GetPathName());
    if (!path.isEmpty())
        SavePicture(path);
}

QPointF CPictureView::PicturePointAt(QPointF pointer) const
{
    return PicturePointAtClient(ToDrawingPoint(pointer));
}

QPointF CPictureView::PicturePointAtClient(QPointF client) const
{
    // The client point becomes a point of the whole drawing by adding the scroll offset, and only
    // then is it converted to picture pixels.
    return Placement().PicturePoint(client + GetDeviceScrollPosition());
}

bool CPictureView::OnMouseWheel(MouseFlags flags, int delta, QPointF point)
{
    // False leaves the plain wheel to scroll. With Ctrl held the result is true even when no step
    // can be taken, so the view does not scroll at the ends of the table.
    if (!(flags.modifiers & Qt::ControlModifier))
        return false;
    const auto at = std::find_if(m_magnifications.begin(), m_magnifications.end(),
                                 [this](const MagnificationItem& s) { return s.value == m_nMagnification; });
    if (delta == 0 || at == m_magnifications.end() || !ShownPicture().IsValid())
        return true;
    const auto next =
        delta > 0 ? std::min(at + 1, m_magnifications.end() - 1) : std::max(at - 1, m_magnifications.begin());
    if (next == at)
        return true;

    // The picture point under the pointer stays under it where the scroll range allows.
    const QPointF picturePoint = PicturePointAtClient(point);
    OnMagnification(next->id);
    const QPointF scroll = Placement().DrawingPoint(picturePoint) - point;
    ScrollToPosition(QPoint(int(std::lround(scroll.x())), int(std::lround(scroll.y()))));
    // Where the range held the picture point back, another pixel is under the pointer now.
    ShowPixelAt(point);
    return true;
}

QString CPictureView::DescribePixelAt(QPoint at, QPointF) const
{
    // The default passes no processed picture and asks for Y U V; the client point is not used.
    return DescribePixel(Picture(), nullptr, at, false);
}

void CPictureView::OnMouseMove(MouseFlags, QPointF point)
{
    m_pointer = point;
    ShowPixelAt(point);
}

void CPictureView::OnMouseEnter(QPointF point)
{
    m_pointer = point;
    ShowPixelAt(point);
}

void CPictureView::OnMouseLeave()
{
    m_pointer.reset();
    ShowPixelText(QString());
}

void CPictureView::OnScrolled()
{
    RefreshReadout();
}

void CPictureView::RefreshReadout()
{
    // With no pointer over the view, the text is cleared rather than left naming an old pixel.
    if (m_pointer)
        ShowPixelAt(*m_pointer);
    else
        ShowPixelText(QString());
}

void CPictureView::ShowPixelAt(QPointF client)
{
    const QPointF picturePoint = PicturePointAtClient(client);
    // floor() rather than a plain cast: a point at -0.5 has to become -1, outside the picture,
    // where a cast would give column 0.
    const QPoint pixel(int(std::floor(picturePoint.x())), int(std::floor(picturePoint.y())));
    ShowPixelText(DescribePixelAt(pixel, client));
}

void CPictureView::ShowPixelText(const QString& text)
{
    // Stored before the panes are updated, because their handler reads it from here. If the main
    // window is not a CFrameWnd, the text is only stored.
    m_strPixel = text;
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->UpdateStatusPanes();
}

void CPictureView::OnUpdatePixelPane(CCmdUI& ui)
{
    ui.SetText(m_strPixel);
}
