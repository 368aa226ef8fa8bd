#include "TessalyView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "DecimationEngine.h"
#include "FrameWnd.h"
#include "MdiShellResources.h"
#include "PictureSaveDialog.h"
#include "PixelReadout.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "WaitCursor.h"
#include "WinApp.h"

using namespace TessalyCommands;

namespace {

constexpr double BusyAfterSeconds = 0.1;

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

void CTessalyView::OnDraw(CDC* dc)
{
    // The processed picture, computed only when a command has emptied it.
    UpdateDecimatedImage();
    CPictureView::OnDraw(dc);
}

const DibImage& CTessalyView::ShownPicture() const
{
    return decimatedImage.IsValid() ? decimatedImage : Picture();
}

bool CTessalyView::DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target)
{
    if (!decimatedImage.IsValid())
        return false;
    decimatedImage.Draw(dc, target.x(), target.y(), target.width(), target.height(), pixels.x(), pixels.y(),
                        pixels.width(), pixels.height());
    return true;
}

QString CTessalyView::SuggestedSaveName() const
{
    const QFileInfo opened(GetDocument()->GetPathName());
    const QString name =
        QStringLiteral("%1-%2-%3.bmp").arg(opened.completeBaseName(), QLatin1String(Channels[channel].name)).arg(factor);
    return opened.dir().filePath(name);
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
    Invalidate();
    UpdateWindow();
    if (QWidget* mainWindow = AfxGetMainWnd()) {
        mainWindow->setWindowTitle(TitleText());
        mainWindow->repaint();
    }
}

QString CTessalyView::DescribePixelAt(QPoint at) const
{
    const bool yiq = Channels[channel].space == ChannelSpace::Yiq;
    return DescribePixel(Picture(), decimatedImage.IsValid() ? &decimatedImage : nullptr, at, yiq);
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
