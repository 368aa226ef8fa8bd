#include "TessalyView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "DecimationEngine.h"
#include "picture/DeviceContext.h"
#include "FrameWnd.h"
#include "MdiShellResources.h"
#include "PictureRect.h"
#include "PictureSaveDialog.h"
#include "PixelReadout.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "WaitCursor.h"
#include "WinApp.h"

using namespace TessalyCommands;

namespace {

constexpr double BusyAfterSeconds = 0.1;
// How near the divider, in the window's own units, a press of the left button takes it.
constexpr qreal DividerGrabDistance = 4;

} // namespace

CTessalyView::CTessalyView(CDocument* document) : CPictureView(document, Magnifications) {}

CTessalyDoc* CTessalyView::GetDocument() const
{
    return static_cast<CTessalyDoc*>(CView::GetDocument());
}

const MessageMap* CTessalyView::GetMessageMap() const
{
    static const MessageMap map{
        CPictureView::GetMessageMap(),
        {
            OnCommandRange(Magnifications[0].id, Magnifications[1].id, &CTessalyView::OnMagnification),
            OnCommandRange(Magnifications[2].id, Magnifications[3].id, &CTessalyView::OnMagnification),
            OnUpdateRange(Magnifications[0].id, Magnifications[1].id, &CTessalyView::OnUpdateMagnification),
            OnUpdateRange(Magnifications[2].id, Magnifications[3].id, &CTessalyView::OnUpdateMagnification),
            OnCommandRange(FactorFirst, FactorLast, &CTessalyView::OnFactor),
            OnUpdateRange(FactorFirst, FactorLast, &CTessalyView::OnUpdateFactor),
            OnCommandRange(ChannelFirst, ChannelLast, &CTessalyView::OnChannel),
            OnUpdateRange(ChannelFirst, ChannelLast, &CTessalyView::OnUpdateChannel),
            OnCommand(Increase, &CTessalyView::OnIncrease),
            OnCommand(Decrease, &CTessalyView::OnDecrease),
            OnCommand(Difference, &CTessalyView::OnDifference),
            ::OnUpdate(Difference, &CTessalyView::OnUpdateDifference),
            OnCommandRange(GainFirst, GainLast, &CTessalyView::OnGain),
            OnUpdateRange(GainFirst, GainLast, &CTessalyView::OnUpdateGain),
            OnCommand(Split, &CTessalyView::OnSplit),
            ::OnUpdate(Split, &CTessalyView::OnUpdateSplit),
            ::OnUpdate(PicturePanes::Loss, &CTessalyView::OnUpdateLossPane),
        }};
    return &map;
}

void CTessalyView::UpdateDecimatedImage()
{
    const DibImage& picture = GetDocument()->Picture();
    if (!picture.IsValid() || decimatedImage.IsValid()) {
        DecimateImage(picture, channel, factor, decimatedImage);
        return;
    }
    // A run that could not have its memory was reported once; the paints that follow (the one
    // after the message box closes among them) do not try again until a command changes the
    // picture, and show the grey surround.
    if (m_bRunFailed)
        return;
    ++m_nComputations;
    // A run that takes longer than a tenth of a second shows the busy cursor meanwhile.
    std::optional<CWaitCursor> busy;
    if (EstimatedSeconds(std::int64_t(picture.Width()) * picture.Height(), channel) > BusyAfterSeconds)
        busy.emplace();
    DecimateImageReusing(picture, channel, factor, decimatedImage, m_spare);
    m_bRunFailed = !decimatedImage.IsValid();
    // Measured once per run, never per repaint; the status bar shows it when next updated.
    m_loss = MeasureLoss(picture, decimatedImage);
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->DelayUpdateCommandUI();
}

void CTessalyView::UpdateShownImages()
{
    UpdateDecimatedImage();
    if (!m_bDifference || !m_bDifferenceStale || !decimatedImage.IsValid())
        return;
    // A difference that cannot be made is reported once, by the picture that could not be had,
    // and the grey shows in its place until a command changes what it is made of.
    m_bDifferenceStale = false;
    MakeDifferencePicture(Picture(), decimatedImage, m_nGain, m_difference);
}

QColor CTessalyView::DividerColour()
{
    const QColor surround = SurroundColour();
    return QColor(255 - surround.red(), 255 - surround.green(), 255 - surround.blue());
}

void CTessalyView::OnDraw(CDC* dc)
{
    // The processed picture, computed only when a command has emptied it.
    UpdateShownImages();
    CPictureView::OnDraw(dc);
    if (!m_bSplit)
        return;
    // The divider's line over the surround; DrawPicturePart draws it across the picture, with
    // the picture's rows.
    const int height = DrawingSize().height();
    const int x = DividerX();
    const PictureRect placed = Placement();
    const std::int64_t m = Magnification();
    const bool acrossPicture =
        ProcessedSide().IsValid() && x >= placed.Left() && x < placed.Left() + m * ShownPicture().Width();
    if (!acrossPicture) {
        dc->FillRect(QRect(x, 0, 1, height), DividerColour());
        return;
    }
    const std::int64_t top = std::clamp<std::int64_t>(placed.Top(), 0, height);
    const std::int64_t bottom = std::clamp<std::int64_t>(placed.Top() + m * ShownPicture().Height(), top, height);
    dc->FillRect(QRect(x, 0, 1, int(top)), DividerColour());
    dc->FillRect(QRect(x, int(bottom), 1, int(height - bottom)), DividerColour());
}

const DibImage& CTessalyView::ProcessedSide() const
{
    return m_bDifference ? m_difference : decimatedImage;
}

const DibImage& CTessalyView::ShownPicture() const
{
    return ProcessedSide().IsValid() ? ProcessedSide() : Picture();
}

namespace {

void DrawPiece(const DibImage& picture, CDC& dc, const PictureRect::Part& piece)
{
    picture.Draw(dc, piece.target.x(), piece.target.y(), piece.target.width(), piece.target.height(), piece.pixels.x(),
                 piece.pixels.y(), piece.pixels.width(), piece.pixels.height());
}

} // namespace

bool CTessalyView::DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target)
{
    const DibImage& processed = ProcessedSide();
    if (!processed.IsValid())
        return false;
    const PictureRect::Part part{pixels, target};
    if (!m_bSplit) {
        DrawPiece(processed, dc, part);
        return true;
    }
    // Into a window's image each row in one pass; elsewhere (printing, the plain build) each
    // side in pieces that stop at the divider, and its line after them.
    const int divider = DividerX();
    if (dc.StretchBltSplit(target.x(), target.y(), target.width(), target.height(), *Picture().DrawingContext(),
                           *processed.DrawingContext(), pixels.x(), pixels.y(), pixels.width(), pixels.height(),
                           divider, DividerColour()))
        return true;
    for (const PictureRect::Part& piece : part.Columns(target.left(), divider))
        DrawPiece(Picture(), dc, piece);
    for (const PictureRect::Part& piece : part.Columns(divider + 1, target.left() + target.width()))
        DrawPiece(processed, dc, piece);
    if (divider >= target.left() && divider < target.left() + target.width())
        dc.FillRect(QRect(divider, target.y(), 1, target.height()), DividerColour());
    return true;
}

QString CTessalyView::SuggestedSaveName() const
{
    const QFileInfo opened(GetDocument()->GetPathName());
    QString name =
        QStringLiteral("%1-%2-%3").arg(opened.completeBaseName(), QLatin1String(Channels[channel].name)).arg(factor);
    if (m_bDifference)
        name += QStringLiteral("-diff%1").arg(m_nGain);
    return opened.dir().filePath(name + QStringLiteral(".bmp"));
}

bool CTessalyView::SavePicture(const QString& path)
{
    if (!GetDocument()->Picture().IsValid())
        return false;
    UpdateShownImages();
    return SavePictureFile(ProcessedSide(), path, GetDocument()->GetPathName());
}

QString CTessalyView::TitleText() const
{
    return QString::asprintf("%s(%1.1f)", Channels[channel].name, std::log(double(factor)) / std::log(2.0));
}

void CTessalyView::Repaint()
{
    Invalidate();
    UpdateWindow();
    // After the paint, which made the pictures the readout reads.
    RefreshReadout();
}

void CTessalyView::Refresh()
{
    // The next run writes over this picture's memory rather than asking for fresh pages.
    m_spare.Release();
    m_spare.Swap(decimatedImage);
    m_bRunFailed = false;
    m_bDifferenceStale = true;
    m_loss = PictureLoss();
    Repaint();
    if (QWidget* mainWindow = AfxGetMainWnd()) {
        mainWindow->setWindowTitle(TitleText());
        mainWindow->repaint();
    }
}

QString CTessalyView::DescribePixelAt(QPoint at, QPointF client) const
{
    const bool yiq = Channels[channel].space == ChannelSpace::Yiq;
    const DibImage* processed = decimatedImage.IsValid() ? &decimatedImage : nullptr;
    QString text = m_bDifference && m_difference.IsValid()
                       ? DescribePixel(Picture(), processed, ShownDifference{m_difference, m_nGain}, at, yiq)
                       : DescribePixel(Picture(), processed, at, yiq);
    if (!m_bSplit || text.isEmpty())
        return text;
    const char* side = client.x() < DividerColumn() ? "Source" : m_bDifference ? "Difference" : "Processed";
    return QLatin1String(side) + QStringLiteral(": ") + text;
}

void CTessalyView::OnUpdateLossPane(CCmdUI& ui)
{
    ui.SetText(QString::fromStdString(m_loss.PaneText()));
}

void CTessalyView::OnFactor(int id)
{
    factor = FactorTable[id - FactorFirst];
    Refresh();
}

void CTessalyView::OnUpdateFactor(CCmdUI& ui)
{
    ui.SetCheck(FactorTable[ui.m_nID - FactorFirst] == factor);
}

void CTessalyView::OnChannel(int id)
{
    channel = id - ChannelFirst;
    Refresh();
}

void CTessalyView::OnUpdateChannel(CCmdUI& ui)
{
    ui.SetCheck(ui.m_nID - ChannelFirst == channel);
}

void CTessalyView::StepFactor(int step)
{
    const auto found = std::find(FactorTable.begin(), FactorTable.end(), factor);
    if (found == FactorTable.end())
        return;
    const auto index = (found - FactorTable.begin()) + step;
    if (index < 0 || index >= std::ssize(FactorTable))
        return;
    factor = FactorTable[index];
    Refresh();
}

void CTessalyView::OnIncrease()
{
    StepFactor(+1);
}

void CTessalyView::OnDecrease()
{
    StepFactor(-1);
}

void CTessalyView::OnDifference()
{
    m_bDifference = !m_bDifference;
    // Off, it holds no memory; on again, the next paint makes it anew.
    if (!m_bDifference)
        m_difference.Release();
    m_bDifferenceStale = true;
    Repaint();
}

void CTessalyView::OnUpdateDifference(CCmdUI& ui)
{
    ui.SetCheck(m_bDifference);
}

void CTessalyView::OnGain(int id)
{
    m_nGain = DifferenceGains[id - GainFirst];
    m_bDifferenceStale = true;
    Repaint();
}

void CTessalyView::OnUpdateGain(CCmdUI& ui)
{
    ui.Enable(m_bDifference);
    ui.SetCheck(DifferenceGains[ui.m_nID - GainFirst] == m_nGain);
}

void CTessalyView::OnSplit()
{
    m_bSplit = !m_bSplit;
    m_bDragging = false;
    SetCursorShape(Qt::ArrowCursor);
    Repaint();
}

void CTessalyView::OnUpdateSplit(CCmdUI& ui)
{
    ui.SetCheck(m_bSplit);
}

CTessalyView::ColumnSpan CTessalyView::DividerSpan() const
{
    const int width = std::max(1, GetClientRect().width());
    const std::int64_t left = Placement().Left() - GetDeviceScrollPosition().x();
    const std::int64_t right = left + std::int64_t(Magnification()) * ShownPicture().Width();
    const int from = int(std::clamp<std::int64_t>(left, 0, width));
    const int to = int(std::clamp<std::int64_t>(right, from, width));
    if (to == from)
        return {0, width};
    return {from, to};
}

int CTessalyView::DividerColumn() const
{
    const ColumnSpan span = DividerSpan();
    return std::clamp(span.from + int(std::floor(m_dDivider * (span.to - span.from))), span.from, span.to - 1);
}

int CTessalyView::DividerX() const
{
    return GetDeviceScrollPosition().x() + DividerColumn();
}

bool CTessalyView::NearDivider(QPointF point) const
{
    return std::abs(point.x() - (DividerColumn() + 0.5)) <= 0.5 + ToDrawingLength(DividerGrabDistance);
}

void CTessalyView::MoveDivider(qreal x)
{
    const ColumnSpan span = DividerSpan();
    const int column = std::clamp(int(std::floor(x)), span.from, span.to - 1);
    if (column == DividerColumn())
        return;
    // The middle of the column, so that the same column comes back for this span.
    m_dDivider = (column - span.from + 0.5) / (span.to - span.from);
    Invalidate();
    RefreshReadout();
}

void CTessalyView::OnLButtonDown(MouseFlags flags, QPointF point)
{
    m_bDragging = m_bSplit && NearDivider(point);
    CPictureView::OnLButtonDown(flags, point);
}

void CTessalyView::OnMouseMove(MouseFlags flags, QPointF point)
{
    if (m_bDragging && (flags.buttons & Qt::LeftButton))
        MoveDivider(point.x());
    SetCursorShape(m_bDragging || (m_bSplit && NearDivider(point)) ? Qt::SplitHCursor : Qt::ArrowCursor);
    CPictureView::OnMouseMove(flags, point);
}

void CTessalyView::OnLButtonUp(MouseFlags flags, QPointF point)
{
    if (m_bDragging)
        MoveDivider(point.x());
    m_bDragging = false;
    CPictureView::OnLButtonUp(flags, point);
}
