#include "TessalyView.h"

#include <algorithm>
#include <cmath>

#include <QRegion>

#include "DecimationEngine.h"
#include "DeviceContext.h"
#include "FrameWnd.h"
#include "PrintInfo.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "WinApp.h"

using namespace TessalyCommands;

namespace {

const QColor SurroundGrey(192, 192, 192);

} // namespace

CTessalyView::CTessalyView(CDocument* document) : CScrollView(document) {}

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
        }};
    return &map;
}

void CTessalyView::UpdateDecimatedImage()
{
    const DibImage& picture = GetDocument()->Picture();
    if (picture.IsValid() && !decimatedImage.IsValid())
        ++m_nComputations;
    DecimateImage(picture, channel, factor, decimatedImage);
}

void CTessalyView::SetScrollSizesForPicture()
{
    const DibImage& picture = GetDocument()->Picture();
    const QSize total = picture.IsValid()
                            ? QSize(magnification * picture.Width(), magnification * picture.Height())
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
    // 1. The processed picture, computed only when a command has emptied it.
    UpdateDecimatedImage();

    // 2. The client rectangle, widened to the scrollable size.
    QRect rect = GetClientRect();
    const QSize total = GetTotalSize();
    rect.setWidth(std::max(rect.width(), total.width()));
    rect.setHeight(std::max(rect.height(), total.height()));

    // 3. Centred when the window is larger, at 0 when it is smaller; the fraction dropped.
    const int m = magnification;
    const int w = decimatedImage.Width(), h = decimatedImage.Height();
    const int left = (rect.width() - m * w) / 2;
    const int top = (rect.height() - m * h) / 2;

    // 4. The picture, stretched.
    decimatedImage.Draw(*dc, left, top, m * w, m * h, 0, 0, w, h);

    // 5. The grey surround, clipped to the outside of the picture (a region in device pixels).
    const QPoint scroll = GetDeviceScrollPosition();
    const QRegion surround = QRegion(rect).subtracted(QRegion(left - scroll.x(), top - scroll.y(), m * w, m * h));
    dc->SelectClipRegion(&surround);
    dc->FillRect(rect, SurroundGrey);
    dc->SelectClipRegion(nullptr);
}

bool CTessalyView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

QString CTessalyView::TitleText() const
{
    return QString::asprintf("%s(%1.1f)", Channels[channel].name, std::log(double(factor)) / std::log(2.0));
}

void CTessalyView::Refresh()
{
    decimatedImage.Release();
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
