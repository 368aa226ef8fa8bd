#include "TessalyView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegion>

#include "CommandIds.h"
#include "DecimationEngine.h"
#include "DeviceContext.h"
#include "FrameWnd.h"
#include "PictureSaveDialog.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "WaitCursor.h"
#include "MdiShellResources.h"
#include "PixelReadout.h"
#include "WheelZoom.h"
#include "WinApp.h"

using namespace TessalyCommands;

namespace {

const QColor SurroundGrey(192, 192, 192);
constexpr double BusyAfterSeconds = 0.1;

// A picture size times the magnification, as a window size: at most what an int holds.
int Magnified(int magnification, int size)
{
    return int(std::min<std::int64_t>(std::int64_t(magnification) * size, std::numeric_limits<int>::max()));
}

} // namespace

CTessalyView::CTessalyView(CDocument* document) : CScrollView(document)
{
    viewport()->setMouseTracking(true);
}

CTessalyDoc* CTessalyView::GetDocument() const
{
    return static_cast<CTessalyDoc*>(CView::GetDocument());
}

const MessageMap* CTessalyView::GetMessageMap() const
{
    static const MessageMap map{
        CScrollView::GetMessageMap(),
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
            // Save and Save As both ask for a new name: the opened picture is never written.
            OnCommand(CommandIds::FileSave, &CTessalyView::OnFileSaveAs),
            OnCommand(CommandIds::FileSaveAs, &CTessalyView::OnFileSaveAs),
            ::OnUpdate(CommandIds::FileSave, &CTessalyView::OnUpdateFileSave),
            ::OnUpdate(CommandIds::FileSaveAs, &CTessalyView::OnUpdateFileSave),
            ::OnUpdate(ShellIds::LossPane, &CTessalyView::OnUpdateLossPane),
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

void CTessalyView::SetScrollSizesForPicture()
{
    const DibImage& picture = GetDocument()->Picture();
    const QSize total = picture.IsValid()
                            ? QSize(Magnified(magnification, picture.Width()), Magnified(magnification, picture.Height()))
                            : QSize(1, 1);
    SetScrollSizes(total);
}

void CTessalyView::OnUpdate(CView*, long)
{
    SetScrollSizesForPicture();
    viewport()->update();
}

void CTessalyView::OnDraw(CDC* dc)
{
    // The processed picture, computed only when a command has emptied it.
    UpdateDecimatedImage();

    // The client rectangle, widened to the scrollable size.
    QRect rect = GetClientRect();
    const QSize total = GetTotalSize();
    rect.setWidth(std::max(rect.width(), total.width()));
    rect.setHeight(std::max(rect.height(), total.height()));

    // Centred when the window is larger, at 0 when it is smaller; the fraction dropped.
    const int m = magnification;
    const int w = decimatedImage.Width(), h = decimatedImage.Height();
    const int mw = Magnified(m, w), mh = Magnified(m, h);
    const int left = int((std::int64_t(rect.width()) - mw) / 2);
    const int top = int((std::int64_t(rect.height()) - mh) / 2);

    // The picture, stretched.
    decimatedImage.Draw(*dc, left, top, mw, mh, 0, 0, w, h);

    // The grey surround, clipped to the outside of the picture. Clip regions are in device
    // pixels: the drawing's own origin places it, on the screen (scrolled) and on paper alike.
    const QRegion surround =
        QRegion(rect).subtracted(QRegion(left, top, mw, mh)).translated(dc->GetViewportOrg());
    dc->SelectClipRegion(&surround);
    dc->FillRect(rect, SurroundGrey);
    dc->SelectClipRegion(nullptr);
}

QString CTessalyView::SuggestedSaveName() const
{
    const QFileInfo opened(GetDocument()->GetPathName());
    const QString name =
        QStringLiteral("%1-%2-%3.bmp").arg(opened.completeBaseName(), QLatin1String(Channels[channel].name)).arg(factor);
    return opened.dir().filePath(name);
}

void CTessalyView::OnUpdateFileSave(CCmdUI& ui)
{
    ui.Enable(GetDocument()->Picture().IsValid());
}

void CTessalyView::OnFileSaveAs()
{
    if (!GetDocument()->Picture().IsValid())
        return;
    const QString path = AskPictureSaveName(AfxGetMainWnd(), SuggestedSaveName(), GetDocument()->GetPathName());
    if (!path.isEmpty())
        SavePicture(path);
}

bool CTessalyView::SavePicture(const QString& path)
{
    if (!GetDocument()->Picture().IsValid())
        return false;
    UpdateDecimatedImage();
    return SavePictureFile(decimatedImage, path, GetDocument()->GetPathName());
}

QString CTessalyView::TitleText() const
{
    return QString::asprintf("%s(%1.1f)", Channels[channel].name, std::log(double(factor)) / std::log(2.0));
}

void CTessalyView::Refresh()
{
    // The next run writes over this picture's memory rather than asking for fresh pages.
    m_spare.Release();
    m_spare.Swap(decimatedImage);
    m_bRunFailed = false;
    m_loss = PictureLoss();
    viewport()->update();
    UpdateWindow();
    if (QWidget* mainWindow = AfxGetMainWnd()) {
        mainWindow->setWindowTitle(TitleText());
        mainWindow->repaint();
    }
}

void CTessalyView::OnMagnification(int id)
{
    const auto found = std::find_if(Magnifications.begin(), Magnifications.end(),
                                    [id](const MagnificationItem& entry) { return entry.id == id; });
    if (found == Magnifications.end())
        return;
    magnification = found->value;
    SetScrollSizesForPicture();
    viewport()->update();
}

void CTessalyView::wheelEvent(QWheelEvent* event)
{
    static constexpr std::array<WheelZoom::Step, Magnifications.size()> Steps = [] {
        std::array<WheelZoom::Step, Magnifications.size()> steps{};
        for (std::size_t i = 0; i < Magnifications.size(); ++i)
            steps[i] = {Magnifications[i].id, Magnifications[i].value};
        return steps;
    }();
    const DibImage& picture = decimatedImage.IsValid() ? decimatedImage : GetDocument()->Picture();
    const QSize size = picture.IsValid() ? QSize(picture.Width(), picture.Height()) : QSize();
    if (!WheelZoom::Handle(*this, *event, Steps, magnification, size, [this](int id) { OnMagnification(id); }))
        CScrollView::wheelEvent(event);
}

void CTessalyView::mouseMoveEvent(QMouseEvent* event)
{
    const bool yiq = Channels[channel].space == ChannelSpace::Yiq;
    ShowPixelUnderPointer(*this, event->position(), magnification, GetDocument()->Picture(),
                          decimatedImage.IsValid() ? &decimatedImage : nullptr, yiq);
    CScrollView::mouseMoveEvent(event);
}

void CTessalyView::leaveEvent(QEvent* event)
{
    ClearPixelPane();
    CScrollView::leaveEvent(event);
}

void CTessalyView::OnUpdateLossPane(CCmdUI& ui)
{
    ui.SetText(QString::fromStdString(m_loss.PaneText()));
}

void CTessalyView::OnUpdateMagnification(CCmdUI& ui)
{
    const auto found = std::find_if(Magnifications.begin(), Magnifications.end(),
                                    [&ui](const MagnificationItem& entry) { return entry.id == ui.m_nID; });
    ui.SetCheck(found != Magnifications.end() && found->value == magnification);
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
