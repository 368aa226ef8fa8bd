#include "PlexwickView.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegion>

#include "CommandIds.h"
#include "DeviceContext.h"
#include "DibImage.h"
#include "FieldPicture.h"
#include "MessageBox.h"
#include "PictureSaveDialog.h"
#include "PlexwickCommands.h"
#include "PlexwickDoc.h"
#include "PixelReadout.h"
#include "WheelZoom.h"
#include "WinApp.h"

using namespace PlexwickCommands;

namespace {

const QColor SurroundGrey(192, 192, 192);

// A product of picture size and magnification as a window size: at most what a window holds.
int Magnified(int magnification, int size)
{
    return int(std::min<std::int64_t>(std::int64_t(magnification) * size, std::numeric_limits<int>::max()));
}

// The picture pixels [first, last) along one direction that fall in [reachFrom, reachTo) of a
// drawing where the picture starts at origin and each pixel is m wide.
struct Span {
    std::int64_t first, last;
    bool Empty() const { return first >= last; }
};

Span VisiblePixels(std::int64_t origin, int m, int size, int reachFrom, int reachTo)
{
    const std::int64_t from = std::max<std::int64_t>(0, (reachFrom - origin) / m);
    const std::int64_t to = std::min<std::int64_t>(size, (reachTo - origin + m - 1) / m);
    return {from, to};
}

} // namespace

CPlexwickView::CPlexwickView(CDocument* document) : CScrollView(document)
{
    viewport()->setMouseTracking(true);
}

CPlexwickDoc* CPlexwickView::GetDocument() const
{
    return static_cast<CPlexwickDoc*>(CView::GetDocument());
}

const DibImage& CPlexwickView::Picture() const
{
    return GetDocument()->Picture();
}

const MessageMap* CPlexwickView::GetMessageMap() const
{
    static const MessageMap map{
        CScrollView::GetMessageMap(),
        {
            OnCommand(Interlace, &CPlexwickView::OnInterlace),
            ::OnUpdate(Interlace, &CPlexwickView::OnUpdateInterlace),
            OnCommand(NextField, &CPlexwickView::OnNextField),
            ::OnUpdate(NextField, &CPlexwickView::OnUpdateNextField),
            OnCommandRange(MagnificationFirst, MagnificationLast, &CPlexwickView::OnMagnification),
            OnUpdateRange(MagnificationFirst, MagnificationLast, &CPlexwickView::OnUpdateMagnification),
            // Save and Save As both ask for a new name: the opened picture is never written.
            OnCommand(CommandIds::FileSave, &CPlexwickView::OnFileSaveAs),
            OnCommand(CommandIds::FileSaveAs, &CPlexwickView::OnFileSaveAs),
            ::OnUpdate(CommandIds::FileSave, &CPlexwickView::OnUpdateFileSave),
            ::OnUpdate(CommandIds::FileSaveAs, &CPlexwickView::OnUpdateFileSave),
        }};
    return &map;
}

void CPlexwickView::SetScrollSizesForPicture()
{
    const DibImage& picture = Picture();
    const QSize total = picture.IsValid() ? QSize(Magnified(m_nMagnification, picture.Width()),
                                                  Magnified(m_nMagnification, picture.Height()))
                                          : QSize(1, 1);
    SetScrollSizes(total);
}

void CPlexwickView::OnUpdate(CView*, long)
{
    SetScrollSizesForPicture();
}

void CPlexwickView::OnDraw(CDC* dc)
{
    // The paint area: the client rectangle, widened to the scrollable size.
    QRect area = GetClientRect();
    const QSize total = GetTotalSize();
    area.setWidth(std::max(area.width(), total.width()));
    area.setHeight(std::max(area.height(), total.height()));
    // Only what the window (or the page) can show is built and painted.
    const QRect reach = area & dc->GetClipBox();

    QRegion surround(reach);
    const DibImage& picture = Picture();
    if (picture.IsValid()) {
        const int w = picture.Width(), h = picture.Height(), m = m_nMagnification;
        // Centred when the window is larger, at the edge when smaller; truncated toward zero.
        const std::int64_t x0 = (area.width() - std::int64_t(m) * w) / 2;
        const std::int64_t y0 = (area.height() - std::int64_t(m) * h) / 2;
        // The picture's rows and columns that show, blanked and stretched into place; the grey
        // is kept off them. A scratch that cannot be made leaves the grey to cover everything.
        const Span columns = VisiblePixels(x0, m, w, reach.left(), reach.right() + 1);
        const Span rows = VisiblePixels(y0, m, h, reach.top(), reach.bottom() + 1);
        if (!columns.Empty() && !rows.Empty()) {
            const QRect part(int(columns.first), int(rows.first), int(columns.last - columns.first),
                             int(rows.last - rows.first));
            const QRect target(int(x0 + m * columns.first), int(y0 + m * rows.first), m * part.width(),
                               m * part.height());
            if (DrawField(*dc, part, target))
                surround -= target & reach;
        }
    }

    // The grey fill, clipped to the outside of the picture (the region in device pixels).
    const QRegion clip = surround.translated(dc->GetViewportOrg());
    dc->SelectClipRegion(&clip);
    dc->FillRect(reach, SurroundGrey);
    dc->SelectClipRegion(nullptr);
}

bool CPlexwickView::DrawField(CDC& dc, const QRect& part, const QRect& target) const
{
    // Straight from the picture where the window's direct path can blank the rows itself, or
    // nothing is blanked; through a blanked copy of the part elsewhere (printing, say).
    const DibImage& picture = Picture();
    if (!m_bInterlace) {
        picture.Draw(dc, target.x(), target.y(), target.width(), target.height(), part.x(), part.y(), part.width(),
                     part.height());
        return true;
    }
    if (picture.DrawBlankingRows(dc, target.x(), target.y(), target.width(), target.height(), part.x(), part.y(),
                                 part.width(), part.height(), m_nField))
        return true;
    DibImage scratch;
    if (!MakeFieldPicture(Picture(), m_bInterlace, m_nField, part, scratch))
        return false;
    scratch.Draw(dc, target.x(), target.y(), target.width(), target.height(), 0, 0, part.width(), part.height());
    return true;  // the scratch goes here, before the paint ends
}

void CPlexwickView::OnInterlace()
{
    m_bInterlace = !m_bInterlace;
    viewport()->update();
}

void CPlexwickView::OnUpdateInterlace(CCmdUI& ui)
{
    ui.SetCheck(m_bInterlace);
}

void CPlexwickView::OnNextField()
{
    m_nField = (m_nField - 1) & 1;
    viewport()->update();
}

void CPlexwickView::OnUpdateNextField(CCmdUI& ui)
{
    ui.Enable(m_bInterlace);
}

void CPlexwickView::OnMagnification(int id)
{
    m_nMagnification = 1 << (id - MagnificationFirst);
    SetScrollSizesForPicture();
    viewport()->update();
}

void CPlexwickView::wheelEvent(QWheelEvent* event)
{
    static constexpr std::array<WheelZoom::Step, MagnificationLast - MagnificationFirst + 1> Steps = [] {
        std::array<WheelZoom::Step, MagnificationLast - MagnificationFirst + 1> steps{};
        for (int i = 0; i < int(steps.size()); ++i)
            steps[i] = {MagnificationFirst + i, 1 << i};
        return steps;
    }();
    const DibImage& picture = Picture();
    const QSize size = picture.IsValid() ? QSize(picture.Width(), picture.Height()) : QSize();
    if (!WheelZoom::Handle(*this, *event, Steps, m_nMagnification, size, [this](int id) { OnMagnification(id); }))
        CScrollView::wheelEvent(event);
}

void CPlexwickView::mouseMoveEvent(QMouseEvent* event)
{
    ShowPixelUnderPointer(*this, event->position(), m_nMagnification, Picture(), nullptr, false);
    CScrollView::mouseMoveEvent(event);
}

void CPlexwickView::leaveEvent(QEvent* event)
{
    ClearPixelPane();
    CScrollView::leaveEvent(event);
}

void CPlexwickView::OnUpdateMagnification(CCmdUI& ui)
{
    const int halvings = std::countr_zero(unsigned(m_nMagnification));
    ui.SetCheck(ui.m_nID == MagnificationFirst + halvings);
}

QString CPlexwickView::SuggestedSaveName() const
{
    const QFileInfo opened(GetDocument()->GetPathName());
    const QString field = m_bInterlace ? QStringLiteral("-field%1").arg(m_nField) : QString();
    const QString name = QStringLiteral("%1%2-%3x.bmp").arg(opened.completeBaseName(), field).arg(m_nMagnification);
    return opened.dir().filePath(name);
}

void CPlexwickView::OnUpdateFileSave(CCmdUI& ui)
{
    ui.Enable(Picture().IsValid());
}

void CPlexwickView::OnFileSaveAs()
{
    if (!Picture().IsValid())
        return;
    const QString path = AskPictureSaveName(AfxGetMainWnd(), SuggestedSaveName(), GetDocument()->GetPathName());
    if (!path.isEmpty())
        SavePicture(path);
}

bool CPlexwickView::SavePicture(const QString& path)
{
    if (!ShownPictureFitsBmp(Picture(), m_nMagnification)) {
        AfxMessageBox(QStringLiteral("The picture at %1x is too large to save.").arg(m_nMagnification));
        return false;
    }
    return SavePictureFile(ShownPictureRows(Picture(), m_bInterlace, m_nField, m_nMagnification), path,
                           GetDocument()->GetPathName());
}
